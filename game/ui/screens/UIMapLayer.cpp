/*
 * Builds the level map from the cached map data: a scrolling strip of blocks, a second scroll view
 * with a plain grid of levels, and the buttons over them. setVisible brings the map up to date
 * when it goes from hidden to shown, first refreshing the blocks and then scrolling to the last
 * played level. MapLayout supplies the geometry for both placing and scrolling, so the two agree.
 * requestFBData runs apart from this and refreshes the blocks once the friends' results are
 * merged.
 */
#include "game/ui/screens/UIMapLayer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/GlobalZOrder.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/data/records/MapData.h"
#include "game/player/FriendsProgressMerge.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/screens/LevelButton.h"
#include "game/ui/screens/MapBlock.h"
#include "game/ui/screens/MapLayout.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/ShopButton.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"

namespace {

constexpr const char* kTag = "Map";
constexpr unsigned kLevelsOfFriendsProgress = 20;
constexpr float kFriendsProgressTimeoutSeconds = 10;
constexpr unsigned kGridColumns = 5;
constexpr float kGridRowHeight = 30;

float screenWidth() {
    return Settings::VirtualScreenWidth;
}
float screenHeight() {
    return Settings::VirtualScreenHeight;
}

// The lambda keeps a plain pointer to the button that carries it, so it adds no reference that
// would hold the button alive. The event name is copied into a string for the lambda to own.
VelmoraButton* createButton(const char* picture, const char* eventName) {
    VelmoraButton* button =
        VelmoraButton::create(picture, "", "", VelmoraButton::TextureResType::PLIST);
    const std::string name = eventName;
    button->addOnTouchBeganEventListener(
        [button, name] { button->getEventDispatcher()->dispatchCustomEvent(name); });
    return button;
}

ve::ui::ScrollView* createVerticalView(const ve::Size& size, const ve::Size& innerSize) {
    auto* view = ve::ui::ScrollView::create();
    view->setDirection(ve::ui::ScrollView::Direction::VERTICAL);
    view->setScrollBarEnabled(false);
    view->setContentSize(size);
    view->setInnerContainerSize(innerSize);
    return view;
}

}  // namespace

UIMapLayer* UIMapLayer::create() {
    auto* map = new UIMapLayer();
    if (!map->init()) {
        ve::Log::error(kTag, "The level map could not be built whole");
    }
    map->autorelease();
    return map;
}

bool UIMapLayer::init() {
    if (!VelmoraUILayer::init()) {
        return false;
    }
    setName("UIMapLayer");
    setAnchorPoint({0, 0});
    setPosition({0, 0});
    setGlobalZOrder(Data::GlobalZOrder::uiLayer);
    addChild(createScreenBlackout(), -1);
    addLevelGrid();
    addBlocks();
    addButtons();
    return true;
}

// Fills the grid from the top left, one cell for each level up to the cached maximum. The view is
// left hidden, and setVisible hides it again on every call.
void UIMapLayer::addLevelGrid() {
    const ve::Size size{0.95f * screenWidth(), 0.7f * screenHeight()};
    const ve::Size inner{0.95f * screenWidth(), 3.5f * screenHeight()};
    levelGridView_ = createVerticalView(size, inner);
    levelGridView_->setAnchorPoint({0.5f, 0.5f});
    levelGridView_->setPosition({0.45f * screenWidth(), screenHeight() / 2 + Settings::offsetY});
    for (unsigned level = 1; level <= Cache::getMaxLevel(); ++level) {
        LevelButton* button = LevelButton::create(level);
        // A level without a button leaves its cell empty; the others do not move up, since a place
        // depends on the level number and not on a running count.
        if (button == nullptr) {
            continue;
        }
        const unsigned index = level - 1;
        // Columns step by 0.15 of the inner width and rows by 30 down from the top. Level 1 (index
        // 0) stands at 0.25 of the width, 30 below the top; level 7 (index 6) is column 1 of the
        // second row, at 0.40 of the width and 60 below. The row comes from unsigned division, so
        // it must be computed before the cast to float.
        button->setPosition(
            {0.1f * inner.width +
                 static_cast<float>(index % kGridColumns + 1) * 0.15f * inner.width,
             inner.height - static_cast<float>(index / kGridColumns + 1) * kGridRowHeight});
        levelGridView_->addChild(button);
        levelButtons_.push_back(button);
    }
    levelGridView_->setVisible(false);
    addChild(levelGridView_);
}

void UIMapLayer::addBlocks() {
    const auto& blocks = Cache::getMapData()->getBlocks();
    const float stripHeight = MapLayout::stripHeight(blocks.size());
    // The view starts at y = 0 and is taller than the virtual screen by twice the offset, so the
    // strip also fills the margins beneath and above it.
    blockView_ = createVerticalView({screenWidth(), screenHeight() + 2 * Settings::offsetY},
                                    {screenWidth(), stripHeight});
    blockView_->setAnchorPoint({0.5f, 0});
    blockView_->setPosition({screenWidth() / 2, 0});
    addChild(blockView_);

    const auto first = blocks.find(1);
    // Without a block numbered 1 the layout gets null and has to supply the offset by itself.
    const float firstOffset =
        MapLayout::firstBlockOffset(first == blocks.end() ? nullptr : &first->second);
    // The container is ordered by block number, so its last key is the highest. The empty case is
    // split off because there is no last element to read then.
    const unsigned highest = blocks.empty() ? 0 : blocks.rbegin()->first;
    for (const auto& [number, data] : blocks) {
        MapBlock* block = MapBlock::create(data);
        if (block == nullptr) {
            ve::Log::warning(kTag, "Map block %u could not be built", number);
            // A failed block is skipped but its place stays free, as positions follow the block's
            // number.
            continue;
        }
        block->setPosition(MapLayout::blockPosition(firstOffset, number));
        // Lower numbers get the higher order, so each block lies over the next one: with blocks 1
        // to 4 the orders are 3, 2, 1 and 0. The unsigned subtraction cannot wrap, because no
        // number exceeds the highest.
        blockView_->addChild(block, static_cast<int>(highest - number), 0);
        blocks_.push_back(block);
    }
    // Until a level has been looked up, the strip rests at the first block.
    blockView_->jumpToPercentVertical(MapLayout::scrollPercentFor(firstOffset, stripHeight));
}

void UIMapLayer::addButtons() {
    const float offY = Settings::offsetY;
    exitButton_ = createButton(Textures::BUTTON_EXIT, Events::EXIT_TO_HOME_BUTTON_PRESSED);
    exitButton_->setPosition({32, offY + 23});
    addChild(exitButton_);

    settingsButton_ = createButton(Textures::BUTTON_SETTINGS, Events::SETTINGS_BUTTON_PRESSED);
    settingsButton_->setPosition({33, offY + 140});
    achievementsButton_ =
        createButton(Textures::BUTTON_ACHIEVEMENTS, Events::ACHIEVEMENTS_BUTTON_PRESSED);
    achievementsButton_->setPosition({33, offY + 88});
    collectionButton_ =
        createButton(Textures::BUTTON_COLLECTION, Events::COLLECTION_BUTTON_PRESSED);
    collectionButton_->setPosition({170, offY + 140});
    shopButton_ = ShopButton::create();
    ShopButton* shop = shopButton_;
    shopButton_->addOnTouchBeganEventListener(
        [shop] { shop->getEventDispatcher()->dispatchCustomEvent(Events::SHOP_BUTTON_PRESSED); });
    shopButton_->setPosition({170, offY + 88});
    // These four are created and added like the exit button but stay hidden; setTouchEnabled
    // switches them all the same, so they must exist before it is called.
    for (VelmoraButton* hidden : {settingsButton_, achievementsButton_, collectionButton_,
                                  static_cast<VelmoraButton*>(shopButton_)}) {
        hidden->setVisible(false);
        addChild(hidden);
    }

    energyWidget_ = EnergyWidget::create();
    energyWidget_->setAnchorPoint({0, 1});
    energyWidget_->setPosition({screenWidth() / 2, screenHeight() + 2 * offY - 10});
    addChild(energyWidget_);
}

void UIMapLayer::setVisible(bool visible) {
    // Must be read before the base call, which changes what isVisible() returns. Showing a map
    // that is already visible therefore neither refreshes it nor moves the player's scroll
    // position.
    const bool showing = visible && !isVisible();
    VelmoraUILayer::setVisible(visible);
    if (showing) {
        updateBlocks();
        scrollToLastPlayedLevel();
    }
    levelGridView_->setVisible(false);
    blockView_->setVisible(true);
}

void UIMapLayer::updateBlocks() {
    for (MapBlock* block : blocks_) {
        block->updateData();
    }
}

// Stops at the first block that holds the level. If none does, the strip stays where it was.
void UIMapLayer::scrollToLastPlayedLevel() {
    const unsigned level = PlayerDataManager::getInstance()->getLastPlayedLevel();
    for (MapBlock* block : blocks_) {
        if (block->hasLevel(level)) {
            // Same calculation as the opening jump in addBlocks, with the block's own y in place
            // of the first block's offset and the inner height as the strip's height.
            blockView_->jumpToPercentVertical(MapLayout::scrollPercentFor(
                block->getPositionY(), blockView_->getInnerContainerSize().height));
            return;
        }
    }
}

void UIMapLayer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    blockView_->setTouchEnabled(enabled);
    levelGridView_->setTouchEnabled(enabled);
    for (MapBlock* block : blocks_) {
        block->setTouchEnabled(enabled);
    }
    for (VelmoraButton* button : {exitButton_, settingsButton_, achievementsButton_,
                                  collectionButton_, static_cast<VelmoraButton*>(shopButton_)}) {
        button->setTouchEnabled(enabled);
    }
    energyWidget_->setTouchEnabled(enabled);
    exitButton_->setVisible(enabled);
}

// Does nothing without an authenticated session. Otherwise it returns at once, and the merge
// happens later in the callback.
void UIMapLayer::requestFBData() {
    backend::GS* client = backend::GS::getInstance();
    if (client == nullptr || !client->GetAuthenticated()) {
        return;
    }
    ve::Log::info(kTag, "Gamesparks A");
    std::vector<std::string> shortCodes;
    for (unsigned level = 1; level <= kLevelsOfFriendsProgress; ++level) {
        // The codes are the shared prefix followed by the level number, from 1 to 20 without
        // padding.
        shortCodes.push_back(FriendsProgressMerge::kLeaderboardPrefix + std::to_string(level));
    }
    backend::LeaderboardsEntriesRequest request;
    request.SetLeaderboards(shortCodes);
    request.SetSocial(true);
    // The counted reference keeps the map alive until the answer has been handled, even if the
    // screen is dropped in between.
    const ve::RefPtr<UIMapLayer> self = this;
    request.Send(
        [self](const backend::LeaderboardsEntriesResponse& response) {
            // The merge keeps the better of each local and backend result.
            PlayerDataManager::getInstance()->mergeFriendsProgress(response.GetBaseData());
            // Has to follow the merge, so that the blocks are refreshed from the merged records.
            self->updateBlocks();
        },
        nullptr, kFriendsProgressTimeoutSeconds);
}
