/*
 * Keeps the open pop-ups as a stack on one layer and gives input to the top one. A push, or a pop
 * that leaves something open, ends in updateLastLayer, which reroutes the touch listeners and sets
 * the shared return button, nectar counter and ad button from the top pop-up's flags. The pop that
 * empties the stack ends in disable, which hands input back to the scene. stack_ holds plain
 * pointers in the order of pushing, so an entry has to leave it together with the pop-up's removal
 * from the layer.
 */
#include "game/ui/popups/SplashLayersManager.h"

#include <algorithm>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/NectarCounter.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {
constexpr const char* kTag = "SplashLayers";

// The rectangle of a node's content in world space (axis-aligned after rotation).
ve::Rect worldBoundingBox(const ve::Node& node) {
    // A bounding box is given in the parent's space, so the parent's transform, not the node's
    // own, takes it to world space. A node without a parent keeps its box as it is.
    const ve::Node* parent = node.getParent();
    const ve::Rect box = node.getBoundingBox();
    return parent != nullptr ? parent->getNodeToWorldTransform().applyToRect(box) : box;
}
}  // namespace

SplashLayersManager* SplashLayersManager::create() {
    auto* manager = new SplashLayersManager();
    // The slot is filled before init runs, so getInstance already finds the manager during init.
    // When init fails, the reset drops that one reference and with it the manager.
    Slot::set(manager);
    manager->release();  // the slot holds the one reference
    if (!manager->init()) {
        Slot::reset();
        return nullptr;
    }
    return manager;
}

SplashLayersManager* SplashLayersManager::getInstance() {
    return Slot::get();
}

void SplashLayersManager::resetInstance() {
    Slot::reset();
}

SplashLayersManager::~SplashLayersManager() {
    // The layer's touch listener captures this manager, so the layer must leave its parent when
    // the manager goes. The pointer is null if init could not make the layer.
    if (mainLayer_ != nullptr) {
        mainLayer_->removeFromParent();
    }
}

bool SplashLayersManager::init() {
    mainLayer_ = ve::Layer::create();
    if (mainLayer_ == nullptr) {
        return false;
    }
    mainLayer_->setVisible(false);
    mainLayer_->setDrawGroup(kDrawGroup);
    eventDispatcher_ = ve::Director::getInstance()->getEventDispatcher();

    auto* touch = ve::EventListenerTouchOneByOne::create();
    // A tap for which onTouchBegan returns true stops here; one for which it returns false goes on
    // to the other listeners.
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](ve::Touch* touch, ve::Event*) { return onTouchBegan(touch); };
    eventDispatcher_->addEventListenerWithSceneGraphPriority(touch, mainLayer_.get());

    returnButton_ =
        VelmoraButton::create(Textures::BUTTON_EXIT, "", "", VelmoraButton::TextureResType::PLIST);
    returnButton_->setPosition(32, Settings::offsetY + 23);
    // The plain action: it closes whichever pop-up is on top at the moment of the tap.
    returnButton_->addOnTouchBeganEventListener([this] { popLastLayer(); });
    returnButton_->setVisible(false);
    mainLayer_->addChild(returnButton_);

    nectarCounter_ = NectarCounter::create();
    nectarCounter_->setAnchorPoint({1, 0.5f});
    nectarCounter_->setPosition(160, Settings::VirtualScreenHeight - 28 + Settings::offsetY);
    nectarCounter_->setVisible(false);
    mainLayer_->addChild(nectarCounter_);

    adsButton_ = AdsButton::create();
    adsButton_->setVisible(false);
    mainLayer_->addChild(adsButton_);
    return true;
}

SplashLayer* SplashLayersManager::getLastLayer() const {
    return stack_.empty() ? nullptr : stack_.back();
}

void SplashLayersManager::pushLayer(SplashLayer* layer) {
    if (layer == nullptr) {
        return;
    }
    // A second entry for the same pop-up would stay in the stack as a stale pointer once the first
    // one was popped.
    if (std::find(stack_.begin(), stack_.end(), layer) != stack_.end()) {
        ve::Log::warning(kTag, "A pop-up already on the stack is not pushed again");
        return;
    }
    mainLayer_->setVisible(true);
    // The first pop-up gets z order 1, the second 2. Shared widgets that the top one shows are put
    // one higher by updateLastLayer: at 3 while two are open.
    mainLayer_->addChild(layer, static_cast<int>(stack_.size()) + 1);
    stack_.push_back(layer);
    updateLastLayer();
    if (stack_.size() == 1) {
        eventDispatcher_->dispatchCustomEvent(Events::SPLASH_LAYER_APPEARED);
    }
}

void SplashLayersManager::popLastLayer() {
    if (stack_.empty()) {
        return;
    }
    // The pop-up's close and its removal may release it; it stays alive until the pop is done.
    const ve::RefPtr<SplashLayer> top = stack_.back();
    // close runs while the pop-up is still the top entry. The entry is gone before the event is
    // sent, so listeners already see the new count.
    top->close();
    stack_.pop_back();
    mainLayer_->removeChild(top.get(), top->isRemoveWithCleanup());
    eventDispatcher_->dispatchCustomEvent(Events::SPLASH_TOP_LAYER_DISAPPEARED);
    // Read after the event, so a pop-up pushed while the event is handled counts here and keeps
    // the scene paused.
    if (stack_.empty()) {
        disable();
    } else {
        updateLastLayer();
    }
}

void SplashLayersManager::popPreLastLayer() {
    if (stack_.size() < 2) {
        ve::Log::warning(kTag, "No pop-up lies beneath the top one: nothing is closed");
        return;
    }
    // Of three pop-ups this is index 3 - 2 = 1, the middle one. The top one stays on top with its
    // flags unchanged, so the shared widgets need no update.
    const ve::RefPtr<SplashLayer> beneath = stack_[stack_.size() - 2];
    beneath->close();
    stack_.erase(stack_.end() - 2);
    mainLayer_->removeChild(beneath.get(), true);
}

void SplashLayersManager::updateLastLayer() {
    if (stack_.empty()) {
        return;
    }
    const SplashLayer* top = stack_.back();
    routeInputToTop();
    // Both flags are taken afresh from the top pop-up, so a blockReturn() call holds only until
    // the next update.
    hideReturn_ = !top->isShowReturnButton();
    blockReturn_ = top->isBlockedReturnByTouch();
    const size_t size = stack_.size();
    showReturnButton(size, top->isShowReturnButton());
    showSharedWidget(nectarCounter_, size, top->isShowNectar());
    showSharedWidget(adsButton_, size, top->isShowAdsButton());
    if (top->isShowAdsButton()) {
        adsButton_->setOwnerTouchEnabled(true);
    }
}

void SplashLayersManager::routeInputToTop() {
    if (ve::Scene* scene = ve::Director::getInstance()->getRunningScene()) {
        // The pause comes first because the resumes below are exceptions to it; done last, it
        // could silence the top pop-up as well.
        eventDispatcher_->pauseEventListenersForTarget(scene, true);
    }
    SplashLayer* top = stack_.back();
    eventDispatcher_->resumeEventListenersForTarget(top, true);
    // Resumed without its children: the layer hears taps outside the pop-up, while the pop-ups
    // beneath stay paused.
    eventDispatcher_->resumeEventListenersForTarget(mainLayer_.get(), false);
    // A blocked pop-up without a return button must be answered: the return button left visible
    // by the pop-up beneath would otherwise dismiss it.
    if (top->isShowReturnButton() || !top->isBlockedReturnByTouch()) {
        eventDispatcher_->resumeEventListenersForTarget(returnButton_, false);
    }
}

void SplashLayersManager::showReturnButton(size_t stackSize, bool shownByTop) {
    if (shownByTop) {
        returnButton_->setVisible(true);
        returnButton_->setLocalZOrder(static_cast<int>(stackSize) + 1);
        returnButton_->setTouchEnabled(true);
    } else if (stackSize == 1) {
        returnButton_->setVisible(false);
    }
}

void SplashLayersManager::showSharedWidget(ve::Node* widget, size_t stackSize, bool shownByTop) {
    if (shownByTop) {
        widget->setVisible(true);
        widget->setLocalZOrder(static_cast<int>(stackSize) + 1);
        return;
    }
    if (stackSize == 1) {
        widget->setVisible(false);
    }
    // A widget that the top pop-up does not show gets one less than a shown one: with two pop-ups
    // open 2 instead of 3.
    widget->setLocalZOrder(static_cast<int>(stackSize));
}

void SplashLayersManager::disable() {
    if (ve::Scene* scene = ve::Director::getInstance()->getRunningScene()) {
        eventDispatcher_->resumeEventListenersForTarget(scene, true);
    }
    // Paused after the scene is resumed, so that the layer's own listeners end up silent even if
    // that resume reached them.
    eventDispatcher_->pauseEventListenersForTarget(mainLayer_.get(), true);
    nectarCounter_->setVisible(false);
    returnButton_->setVisible(false);
    adsButton_->setVisible(false);
    eventDispatcher_->dispatchCustomEvent(Events::SPLASH_LAYER_DISAPPEARED);
}

bool SplashLayersManager::onTouchBegan(ve::Touch* touch) {
    if (stack_.empty()) {
        return false;
    }
    const ve::Vec2 point = touch->getLocation();
    // Tried before the return rules, so the ad button also answers on a pop-up that blocks closing
    // by touch.
    if (stack_.back()->isShowAdsButton() && touchesAdsButton(point)) {
        adsButton_->show();
        return true;
    }
    // A tap outside closes the top pop-up only when that pop-up has no return button and does not
    // block closing.
    if (!hideReturn_ || blockReturn_) {
        return false;
    }
    if (touchesTopContent(point)) {
        return false;
    }
    popLastLayer();
    return true;
}

bool SplashLayersManager::touchesAdsButton(const ve::Vec2& worldPoint) const {
    const ve::Node* image = adsButton_->getInnerButton();
    // The picture's position is in the ad button's space and is taken as the centre of the area: a
    // picture 40 wide at scale 0.5 reaches 10 to each side.
    const ve::Vec2 centre = adsButton_->convertToWorldSpace(image->getPosition());
    const float width = image->getContentSize().width * image->getScaleX();
    const float height = image->getContentSize().height * image->getScaleY();
    return ve::Rect(centre.x - width / 2, centre.y - height / 2, width, height)
        .containsPoint(worldPoint);
}

bool SplashLayersManager::touchesTopContent(const ve::Vec2& worldPoint) const {
    const SplashLayer* top = stack_.back();
    // The body's direct children are tested one by one, so a tap in a gap between them counts as
    // outside. The text label is tested on its own and may be null.
    for (const ve::Node* child : top->getBody()->getChildren()) {
        if (worldBoundingBox(*child).containsPoint(worldPoint)) {
            return true;
        }
    }
    const RText* text = top->getTextLabel();
    return text != nullptr && worldBoundingBox(*text).containsPoint(worldPoint);
}
