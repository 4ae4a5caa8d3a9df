/*
 * Spreads the achievements over swipeable pages of nine tiles and switches the tiles between a
 * normal and a held state. A pressed achievement button arrives as an event, and `holdTiles` then
 * disables all tiles; the next touch that reaches the layer enables them again in `onTouchBegan`.
 * Both steps, like the data refresh on showing, run over `tiles_`, which `buildPages` fills once.
 */
#include "game/ui/screens/UIAchievementsLayer.h"

#include "engine/base/Create.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/GlobalZOrder.h"
#include "game/data/Settings.h"
#include "game/player/achievements/Achievement.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/widgets/AchievementWidget.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

// Three columns by three rows; the position sums in `buildPages` rely on the same 3.
constexpr size_t kTilesPerPage = 9;
// A held tile gets the lower order, so its neighbours are drawn over it.
constexpr int kShownZ = 2;
constexpr int kHeldZ = 1;

}  // namespace

UIAchievementsLayer* UIAchievementsLayer::create() {
    return ve::createAutoreleased<UIAchievementsLayer>();
}

bool UIAchievementsLayer::init() {
    if (!VelmoraUILayer::init()) {
        return false;
    }
    // May be null, in which case `buildPages` leaves the page view empty.
    achievements_ = AchievementsManager::getInstance();
    setName("Achievementsui: ");
    setAnchorPoint({0, 0});
    setGlobalZOrder(Data::GlobalZOrder::uiLayer);
    addChild(createScreenBlackout(), kShownZ);
    title_ = UiParts::createText(UiParts::string("Achievements"), 14, Colors::MONEY_GREEN,
                                 Colors::DARK_GREEN, 1);
    title_->setPosition(100, 0.95f * 320 + Settings::offsetY);
    addChild(title_);
    title_->setZOrder(kShownZ);
    buildPages();
    VelmoraButton* exit = UiParts::createExitButton();
    addChild(exit, kShownZ);

    events_.addCustomEventListener(Events::ACHIEVEMENT_BUTTON_PRESSED,
                                   [this](ve::EventCustom* event) { holdTiles(event); });
    auto* touch = ve::EventListenerTouchOneByOne::create();
    // The layer only watches: the touches must still reach the tiles and the page view, and
    // swallowing them would stop both from working.
    touch->setSwallowTouches(false);
    touch->onTouchBegan = [this](ve::Touch* t, ve::Event* e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](ve::Touch* t, ve::Event* e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](ve::Touch* t, ve::Event* e) { onTouchEnded(t, e); };
    touch->onTouchCancelled = [this](ve::Touch* t, ve::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
    scheduleUpdate();
    // The base call is enough here, as there is no showing yet for which the tiles would need
    // fresh data.
    ve::Layer::setVisible(false);
    return true;
}

void UIAchievementsLayer::buildPages() {
    pages_ = ve::ui::PageView::create();
    pages_->setContentSize({200, 500});
    pages_->setAnchorPoint({0, 0});
    pages_->setPosition({0, 0.05f * 320 + Settings::offsetY});
    addChild(pages_, kShownZ);
    if (achievements_ == nullptr) {
        return;
    }
    const auto& all = achievements_->getAchievementsConst();
    ve::ui::Layout* page = nullptr;
    // A new page begins whenever `place` returns to 0. Achievement 13, counted from 0, has place
    // 13 % 9 = 4 on the second page: column 1 and row 1, so x = 40 + 60 = 100 and y = 233.6 - 74.4
    // = 159.2.
    for (size_t i = 0; i < all.size(); ++i) {
        const size_t place = i % kTilesPerPage;
        if (place == 0) {
            page = ve::ui::Layout::create();
            page->setContentSize({200, 500});
            pages_->addPage(page);
        }
        AchievementWidget* tile = AchievementWidget::create(all[i].get(), false);
        // A tile that cannot be made leaves a gap, since the places follow the achievement's index
        // and not the number of tiles.
        if (tile == nullptr) {
            continue;
        }
        // Stores the place within the page, 0 to 8, and not the index of the page.
        tile->setPageNumber(static_cast<unsigned short>(place));
        tile->setPosition(40 + 60 * static_cast<float>(place % 3),
                          233.6f - 74.4f * static_cast<float>(place / 3));
        page->addChild(tile, kShownZ);
        tiles_.emplace_back(tile);
    }
}

void UIAchievementsLayer::setVisible(bool visible) {
    // Read before the base call changes it, so the tiles are refreshed only on a change from
    // hidden to shown.
    const bool appearing = visible && !isVisible();
    ve::Layer::setVisible(visible);
    if (appearing) {
        for (const auto& tile : tiles_) {
            tile->updateData();
        }
    }
}

void UIAchievementsLayer::update(float) {}

// Leaves one place enabled. Places repeat from page to page, so the tile at that place stays
// enabled on each page that has one.
void UIAchievementsLayer::disableAchievementsTouch(unsigned short place) {
    for (const auto& tile : tiles_) {
        tile->setEnabled(tile->getPageNumber() == place);
    }
}

void UIAchievementsLayer::enableAchievementsTouch() {
    for (const auto& tile : tiles_) {
        tile->setEnabled(true);
    }
}

// The named tile's detail card is left alone: the tile offers none through the held path.
void UIAchievementsLayer::holdTiles(ve::EventCustom* event) {
    const auto* data =
        static_cast<const Events::AchievementButtonPressedData*>(event->getUserData());
    if (data == nullptr) {
        return;
    }
    // All tiles are disabled, whether or not one bears the name; the name only decides which tile
    // is lowered.
    for (const auto& tile : tiles_) {
        if (tile->getAchievement()->getName() == data->name) {
            tile->setLocalZOrder(kHeldZ);
        }
        tile->setEnabled(false);
    }
    held_ = true;
}

// Any touch ends the held state, wherever it lands. Returning true is what makes the later move,
// end and cancel calls of this touch arrive.
bool UIAchievementsLayer::onTouchBegan(ve::Touch* touch, ve::Event*) {
    touching_ = true;
    lastTouch_ = touch->getLocation();
    if (held_) {
        for (const auto& tile : tiles_) {
            tile->setLocalZOrder(kShownZ);
            tile->setEnabled(true);
        }
        held_ = false;
    }
    return true;
}

void UIAchievementsLayer::onTouchMoved(ve::Touch* touch, ve::Event*) {
    lastTouch_ = touch->getLocation();
}

void UIAchievementsLayer::onTouchEnded(ve::Touch*, ve::Event*) {
    touching_ = false;
}

// A cancelled touch gets no end call, so the flag has to be cleared here as well.
void UIAchievementsLayer::onTouchCancelled(ve::Touch*, ve::Event*) {
    touching_ = false;
}
