/*
 * Builds the insect collection from the insect settings and switches it between browsing and
 * holding one icon in front. A pressed icon arrives as a custom event in hideIconsAndTitle, which
 * disables the icons and lowers all but the pressed one. The next touch goes to onTouchBegan,
 * which closes the icon's card and puts everything back. held_ and heldIcon_ carry the state
 * between the two.
 */
#include "game/ui/screens/CollectionLayer.h"

#include "engine/base/Create.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/GlobalZOrder.h"
#include "game/data/Settings.h"
#include "game/data/records/InsectsSettings.h"
#include "game/ui/popups/SplashInsectLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/InsectIcon.h"
#include "game/ui/widgets/InsectSummaryGrid.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

constexpr int kShownZ = 2;
// The blackout stands at z order 2, so an icon lowered to 1 falls behind it and looks dimmed.
constexpr int kHeldZ = 1;

}  // namespace

CollectionLayer* CollectionLayer::create() {
    return ve::createAutoreleased<CollectionLayer>();
}

bool CollectionLayer::init() {
    if (!VelmoraUILayer::init()) {
        return false;
    }
    setGlobalZOrder(Data::GlobalZOrder::uiLayer + 1);
    addChild(createScreenBlackout(), kShownZ);
    title_ = UiParts::createText(UiParts::string("Collection"), 14, Colors::MONEY_GREEN,
                                 Colors::DARK_GREEN, 1);
    title_->setPosition(100, 0.95f * 320 + Settings::offsetY);
    addChild(title_);
    title_->setZOrder(kShownZ);

    // Without the settings the screen still opens, with its title and exit button but no icons.
    if (const InsectsSettings* insects = Cache::getInsectsSettings()) {
        const auto& usual = insects->getInsectsNames(InsectType::Usual);
        for (size_t i = 0; i < usual.size(); ++i) {
            const ve::Vec2 place = InsectSummaryGrid::usualPlace(i, usual.size());
            addIcon(usual[i], true, place.x, place.y);
        }
        const ve::Vec2 wasp = InsectSummaryGrid::collectionWaspPlace();
        addIcon("Wasp", true, wasp.x, wasp.y);
        const ve::Vec2 safeWasp = InsectSummaryGrid::collectionSafeWaspPlace();
        addIcon("safe_wasp", true, safeWasp.x, safeWasp.y);
        const auto& bonuses = insects->getInsectsNames(InsectType::FreeBonus);
        for (size_t i = 0; i < bonuses.size(); ++i) {
            const ve::Vec2 place = InsectSummaryGrid::bonusPlace(i);
            addIcon(bonuses[i], false, place.x, place.y);
        }
    }
    VelmoraButton* exit = UiParts::createExitButton();
    addChild(exit, kShownZ);

    events_.addCustomEventListener(Events::INSECT_ICON_PRESSED,
                                   [this](ve::EventCustom* event) { hideIconsAndTitle(event); });
    auto* touch = ve::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](ve::Touch* began, ve::Event* event) {
        return onTouchBegan(began, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    // The screen starts hidden, so the first setVisible(true) counts as an appearance and
    // refreshes the icons.
    ve::Layer::setVisible(false);
    return true;
}

void CollectionLayer::addIcon(const std::string& name, bool withoutAmount, float x, float y) {
    InsectIcon* icon = InsectIcon::create(name, withoutAmount);
    // An insect without an icon is left out of the map too, so the loops over icons_ need no null
    // check and getIcon gives null for it.
    if (icon == nullptr) {
        return;
    }
    icon->setPosition(x, y);
    addChild(icon, kShownZ);
    icons_[name] = icon;
}

InsectIcon* CollectionLayer::getIcon(const std::string& name) const {
    const auto found = icons_.find(name);
    return found == icons_.end() ? nullptr : found->second;
}

void CollectionLayer::setVisible(bool visible) {
    // Must be read before the visibility changes. Showing a screen that is already visible
    // refreshes nothing.
    const bool appearing = visible && !isVisible();
    ve::Layer::setVisible(visible);
    if (appearing) {
        updateCollection();
    }
}

void CollectionLayer::updateCollection() {
    for (const auto& [name, icon] : icons_) {
        icon->updateData();
    }
}

void CollectionLayer::hideIconsAndTitle(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::InsectIconPressedData*>(event->getUserData());
    if (data == nullptr) {
        return;
    }
    held_ = true;
    heldIcon_ = data->name;
    for (const auto& [name, icon] : icons_) {
        // The pressed icon is disabled as well, so no further card can be opened until the next
        // touch has ended the hold.
        icon->setEnabled(false);
        if (name != data->name) {
            icon->setLocalZOrder(kHeldZ);
        }
    }
}

bool CollectionLayer::onTouchBegan(ve::Touch*, ve::Event*) {
    if (!held_) {
        return true;
    }
    // The card of the icon left in front closes through the stack, which keeps its own count.
    if (InsectIcon* front = getIcon(heldIcon_)) {
        SplashLayersManager* stack = SplashLayersManager::getInstance();
        // The card is closed only while it is the top pop-up; otherwise popLastLayer would close
        // whatever lies over it. Should both sides be null, the stack is empty and the pop does
        // nothing.
        if (stack != nullptr && stack->getLastLayer() == front->getDialog()) {
            stack->popLastLayer();
        }
    }
    // Runs even if no card was closed, so the icons cannot stay disabled after the hold ends.
    for (const auto& [name, icon] : icons_) {
        icon->setEnabled(true);
        icon->setLocalZOrder(kShownZ);
    }
    held_ = false;
    return true;
}
