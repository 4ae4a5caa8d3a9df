/*
 * Shows an insect case for sale and, after a purchase, plays the reveal of what it contained.
 * Outside buy mode a tap opens a confirmation holding a second tile in buy mode, and a tap on that
 * one makes the purchase. The reveal is a chain of callbacks: the parent darkens, its children
 * shrink away, the received insects get their grid places and appear, and an exit button ends it.
 * The chain plays in the tile's parent, so the tile must be attached to one; recieved_ carries the
 * result from the purchase to the placing step.
 */
#include "game/ui/widgets/CaseWidget.h"

#include <algorithm>
#include <cctype>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/data/records/InsectsSettings.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmBuyInsectsLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/InsectSummaryGrid.h"
#include "game/ui/widgets/InsectSummaryNode.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"

namespace {

// Multiplied by the resolution factor to give the tile's scale. Sizes in buildLooks are divided by
// that factor, so it cancels out: the title's 70 / r comes to 70 * 0.152768, about 10.7 design
// units, at any resolution.
constexpr float kTileScale = 0.152768f;
// The widest a tile's title may be, in design units.
constexpr float kTitleWidth = 44;
// The shrinking starts when this fade ends, so the insects are placed about 0.6 s after the
// purchase.
constexpr float kBlackoutFade = 0.5f;
constexpr float kShrink = 0.1f;
// The one-by-one reveal.

const char* casePicture(const std::string& type) {
    if (type == "Box") {
        return Textures::CASE_BOX;
    }
    if (type == "Bank") {
        return Textures::CASE_BANK;
    }
    if (type == "Suitcase") {
        return Textures::CASE_SUITCASE;
    }
    // Any other type, an unknown one included, gets this picture, so init always has one to load.
    return Textures::CASE_HANDFULL;
}

// Null when there is no pop-up stack, so callers check the result before using it.
VelmoraButton* sharedReturnButton() {
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    return stack != nullptr ? stack->getPauseButton() : nullptr;
}

ve::EventDispatcher* dispatcher() {
    return ve::Director::getInstance()->getEventDispatcher();
}

}  // namespace

CaseWidget* CaseWidget::create(const InsectsCaseData& caseData, bool showTitle, bool buyMode,
                               bool third) {
    auto* tile = new CaseWidget();
    if (!tile->init(caseData, showTitle, buyMode, third)) {
        tile->release();
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

bool CaseWidget::init(const InsectsCaseData& caseData, bool showTitle, bool buyMode, bool third) {
    if (!VelmoraButton::init(casePicture(caseData.type), "", "", TextureResType::PLIST)) {
        return false;
    }
    caseData_ = caseData;
    buyMode_ = buyMode;
    third_ = third;
    // The scale must be set before buildLooks, which reads it to turn the title's width limit into
    // local units.
    setScale(Settings::resFactor * kTileScale);
    setSwallowTouches(true);
    buildLooks(showTitle);
    // The blackout is only created here. It joins the parent when a reveal starts, because it has
    // to cover the tile's siblings as well.
    blackout_ = createScreenBlackout();
    blackout_->setVisible(false);
    blackout_->setGlobalZOrder(2);
    addOnTouchBeganEventListener([this] { buy(); });
    return true;
}

void CaseWidget::buildLooks(bool showTitle) {
    const float r = Settings::resFactor;
    const ve::Size size = getContentSize();
    if (showTitle) {
        title_ = UiParts::createText(UiParts::string(caseData_.type), 70 / r, Colors::BRIGHT_GREEN);
        // The shop sets its four tiles 46 units apart: a long name keeps clear of the next one.
        UiParts::fitToWidth(*title_, kTitleWidth / getScale());
        title_->setAnchorPoint({0.5f, 0});
        title_->setPosition(size.width / 2, size.height + 55 / r);
        addChild(title_);
    }
    bonusIcon_ = UiParts::createSprite(Textures::BONUS_ICON, 1 / r);
    bonusIcon_->setAnchorPoint({0, 0});
    // The icon starts at the tile's middle and the count ends there, so a longer number grows to
    // the left and never runs under the icon.
    bonusIcon_->setPosition(size.width / 2, size.height - 40 / r);
    addChild(bonusIcon_);

    bonusCount_ = UiParts::createText("+" + StringManager::toString(caseData_.size), 68 / r,
                                      Colors::GREEN_BRIGHT_SALAD, Colors::DARK_GREEN,
                                      static_cast<int>(6 / r));
    bonusCount_->setAnchorPoint({1, 0});
    bonusCount_->setPosition(size.width / 2, size.height - 40 / r);
    addChild(bonusCount_);

    // The outline width is cut to a whole number: 8 / r gives 2 at a factor of 3.
    cost_ = UiParts::createText(StringManager::toString(caseData_.cost), 95 / r, Colors::YELLOW,
                                Colors::DARK_GREEN, static_cast<int>(8 / r));
    cost_->setAnchorPoint({0.5f, 0.5f});
    cost_->setPosition(size.width / 1.8f, 0.15f * size.height);
    addChild(cost_);

    nectarDrop_ = UiParts::createSprite(Textures::NECTAR_SMALL_DROP, 1);
    nectarDrop_->setAnchorPoint({0, 0.5f});
    // Placed from the right edge of the cost text, so the drop follows the price however many
    // digits it has. This needs cost_ to be finished first.
    nectarDrop_->setPosition(cost_->getPositionX() + shownWidth(*cost_) / 2 - 24 / r,
                             0.12f * size.height);
    addChild(nectarDrop_);
}

// Bought is the one outcome that leaves the switch and goes on to the reveal. A lack of nectar
// leads to the nectar offer, and the other two end the tap without any display.
void CaseWidget::buy() {
    if (!buyMode_) {
        openConfirmation();
        return;
    }
    PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return;
    }
    const CaseDraw::Purchase purchase = CaseDraw::buyFromTile(caseData_, *player);
    switch (purchase.outcome) {
        case CaseDraw::Outcome::NotEnoughNectar:
            openBuyNectar();
            return;
        case CaseDraw::Outcome::NotSold:
        case CaseDraw::Outcome::NothingReceived:
            return;
        case CaseDraw::Outcome::Bought:
            break;
    }
    takeReceived(purchase.received);
    player->enableBonuses();
    startReveal();
}

void CaseWidget::takeReceived(const CaseDraw::ReceivedInsects& received) {
    // Clearing first keeps insects from an earlier purchase out of this reveal. The coordinates
    // stay 0 until prepareShowRecivedInsects sets them.
    recieved_.clear();
    for (const auto& [name, what] : received) {
        recieved_[name] = InsectRecieved{name, what.gradeUps, what.bonuses, 0, 0};
    }
}

void CaseWidget::startReveal() {
    if (ve::Node* parent = getParent()) {
        // The order matters: the pause covers the parent's whole subtree, this tile included, so
        // the tile's own listeners are resumed afterwards.
        dispatcher()->pauseEventListenersForTarget(parent, true);
        dispatcher()->resumeEventListenersForTarget(this, true);
    }
    startOpenAnimation();
}

void CaseWidget::startOpenAnimation() {
    ve::Node* parent = getParent();
    if (parent == nullptr) {
        return;
    }
    // The tile holds its own reference to the blackout, so it survives being taken off a former
    // parent.
    if (blackout_->getParent() != parent) {
        blackout_->removeFromParent();
        parent->addChild(blackout_.get());
    }
    blackout_->setVisible(true);
    // The fade needs a transparent start, also when the blackout is still opaque from an earlier
    // reveal.
    blackout_->setOpacity(0);
    if (VelmoraButton* shared = sharedReturnButton()) {
        shared->setTouchEnabled(false);
    }
    // Keeps a second tap from buying again while the reveal plays.
    setTouchEnabled(false);
    blackout_->runAction(ve::Sequence::create(
        ve::FadeIn::create(kBlackoutFade), ve::CallFunc::create([this] { fadeOutInterface(); })));
}

// Shrinks the parent's children, this tile among them, and hides them. Exactly one child's
// sequence carries the call to the next step, so the insects are placed once however many children
// there are.
void CaseWidget::fadeOutInterface() {
    ve::Node* parent = getParent();
    if (parent == nullptr) {
        return;
    }
    bool first = true;
    const std::vector<ve::Node*> children = parent->getChildren();
    for (ve::Node* child : children) {
        // The blackout has to stay. A child with different x and y scales is left alone, since the
        // single scale saved below could not restore its proportions.
        if (child == blackout_.get() || child->getScaleX() != child->getScaleY()) {
            continue;
        }
        const float scale = child->getScale();
        // A child at scale 0.5 shrinks to 0 and then gets 0.5 back while being hidden, so making
        // it visible later is enough to show it at its proper size.
        auto* restore = ve::CallFunc::create([child, scale] {
            child->setScale(scale);
            child->setVisible(false);
        });
        if (first) {
            first = false;
            child->runAction(ve::Sequence::create(
                ve::ScaleTo::create(kShrink, 0), restore,
                ve::CallFunc::create([this] { prepareShowRecivedInsects(); })));
        } else {
            child->runAction(ve::Sequence::create(ve::ScaleTo::create(kShrink, 0), restore));
        }
    }
    // With no child to shrink, nothing would carry the call, so the chain goes on directly.
    if (first) {
        prepareShowRecivedInsects();
    }
}

// Places follow an insect's index in the full list, not in the received set: if only the first and
// fourth usual insects came, they take places 0 and 3 and the gap stays. A received name that is
// neither in the two lists nor the wasp is not shown.
void CaseWidget::prepareShowRecivedInsects() {
    std::list<InsectRecieved> placed;
    const InsectsSettings* insects = Cache::getInsectsSettings();
    if (insects == nullptr) {
        // Without settings there are no places, but the chain still moves on with an empty list.
        showInsectInRow(placed);
        return;
    }
    auto place = [&](const std::string& name, ve::Vec2 position) {
        const auto found = recieved_.find(name);
        if (found == recieved_.end()) {
            return;
        }
        // The position is written before the entry is copied into the list, as the copy is what
        // gets shown.
        found->second.x = position.x;
        found->second.y = position.y;
        placed.push_back(found->second);
    };
    const std::vector<std::string>& usual = insects->getInsectsNames(InsectType::Usual);
    for (size_t i = 0; i < usual.size(); ++i) {
        place(usual[i], InsectSummaryGrid::usualPlace(i, usual.size()));
    }
    place("Wasp", InsectSummaryGrid::revealWaspPlace(usual.size()));
    const std::vector<std::string>& bonuses = insects->getInsectsNames(InsectType::FreeBonus);
    for (size_t i = 0; i < bonuses.size(); ++i) {
        place(bonuses[i], InsectSummaryGrid::bonusPlace(i));
    }
    showInsectInRow(placed);
}

void CaseWidget::showInsectInRow(std::list<InsectRecieved> insects) {
    ve::Node* parent = getParent();
    if (parent == nullptr) {
        showReturnButton();
        return;
    }
    std::vector<InsectSummaryNode::Entry> entries;
    for (const InsectRecieved& insect : insects) {
        entries.push_back(
            {insect.name, insect.gradeUps, insect.bonusesReceived, {insect.x, insect.y}});
    }
    // The nodes made for the reveal are collected in shownNodes_, which the exit button uses to
    // remove them. The callback brings up that button.
    InsectSummaryNode::showInRows(*parent, std::move(entries), UiParts::kSpriteScale, shownNodes_,
                                  [this] { showReturnButton(); });
}

void CaseWidget::showReturnButton() {
    ve::Node* parent = getParent();
    if (parent == nullptr) {
        return;
    }
    // The shared return button has been off since the start of the reveal, so this one stands in
    // for it and turns it back on when tapped.
    VelmoraButton* exit = UiParts::createButton(Textures::BUTTON_EXIT);
    exit->setPosition(32, 23 + Settings::offsetY);
    // Above the blackout, which sits at 2.
    exit->setGlobalZOrder(3);
    exit->setVisible(true);
    exit->setTouchEnabled(true);
    exit->addOnTouchBeganEventListener([this] {
        // Closing the pop-up, or a listener of the bought bonuses, may release the tile.
        const ve::RefPtr<CaseWidget> keep(this);
        for (ve::Node* node : shownNodes_) {
            node->removeFromParent();
        }
        shownNodes_.clear();
        if (VelmoraButton* shared = sharedReturnButton()) {
            shared->setTouchEnabled(true);
        }
        // The pop-up is closed last: the nodes, the shared button and the event are dealt with
        // while the layer is still in place.
        dispatcher()->dispatchCustomEvent(Events::BOUGHT_BONUSES);
        if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
            stack->popLastLayer();
        }
    });
    parent->addChild(exit);
}

// The inner tile is created in buy mode and without a title, so a tap on it buys the same case
// instead of opening another confirmation.
void CaseWidget::openConfirmation() {
    UiParts::push(SplashConfirmBuyInsectsLayer::create(
        CaseWidget::create(caseData_, false, true, false), caseData_));
}

void CaseWidget::openBuyNectar() {
    UiParts::push(SplashBuyNectar::create(false));
}
