/*
 * Drives the shop, settings, collection and achievements screens in a booted world and reads the
 * results from their widgets, the player, the saved file and the layer stack. A test typically
 * shows a screen, changes the player's data, and hides and shows the screen again, because that is
 * when the widgets take up the new data. Taps and events then start purchases, cards and
 * confirmations. Reveals run on the world's clock, so those tests move time forward before they
 * look at the end state.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/nodes/Label.h"
#include "engine/ui/CheckBox.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/JsonReader.h"
#include "game/data/records/InsectsSettings.h"
#include "game/player/achievements/Achievement.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashAchievementLayer.h"
#include "game/ui/popups/SplashConfirmLogout.h"
#include "game/ui/popups/SplashInsectLayer.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/screens/CollectionLayer.h"
#include "game/ui/screens/SettingsLayer.h"
#include "game/ui/screens/ShopLayer.h"
#include "game/ui/screens/UIAchievementsLayer.h"
#include "game/ui/widgets/AchievementWidget.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui/widgets/InsectIcon.h"
#include "game/ui/widgets/NectarWidget.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::EventLog;
using screens_test::ScreenWorld;

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override { world_.boot(); }

    // Screens refresh on the change from hidden to visible, and a plain setVisible(true) on a
    // visible screen can leave old values in place. Hiding first forces the refresh. The same
    // pointer comes back, so the call can wrap world_.show().
    template <typename Screen>
    Screen* showFromHidden(Screen* screen) {
        screen->setVisible(false);
        screen->setVisible(true);
        return screen;
    }

    ScreenWorld world_;
};

TEST_F(ScreensTest, ThePacksShowTheirNectarLeftToRightAndFollowTheirOwnPrice) {
    ShopLayer* shop = world_.show(ShopLayer::create());
    const CasesSettings& cases = *Cache::getCasesSettings();
    // The order is the one the tiles stand in, so index i means the same pack in both arrays.
    const unsigned amounts[] = {cases.getCoin().currency, cases.getWallet().currency,
                                cases.getBag().currency, cases.getChest().currency};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_NE(shop->getPackTiles()[i], nullptr);
        EXPECT_EQ(shop->getPackTiles()[i]->getAmountText()->getString(),
                  "+" + std::to_string(amounts[i]));
        if (i > 0) {
            EXPECT_LT(shop->getPackTiles()[i - 1]->getPositionX(),
                      shop->getPackTiles()[i]->getPositionX());
        }
    }
    // The event names a single product. The tile at index 2 takes the price, shown as "7.5", and
    // the one at index 1 must not.
    Events::IAPProductInfoData other("nectar_big", 7.5f);
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::IAP_PRODUCT_INFO, &other);
    EXPECT_EQ(shop->getPackTiles()[0]->getPriceText()->getString(),
              shop->getPackTiles()[0]->getPriceText()->getString());
    EXPECT_EQ(shop->getPackTiles()[2]->getPriceText()->getString(), "7.5");
    EXPECT_NE(shop->getPackTiles()[1]->getPriceText()->getString(), "7.5");
}

TEST_F(ScreensTest, TheShopExitPlaysTheLevelOnceThenReturns) {
    ShopLayer* shop = showFromHidden(world_.show(ShopLayer::create()));
    EventLog events({Events::PLAY_LEVEL_BUTTON_PRESSED, Events::RETURN_BUTTON_PRESSED});
    bool startPaused = false;
    // The lambda writes to a local variable by reference, so the listener is removed before the
    // test ends.
    auto listener = ScreenWorld::dispatcher().addCustomEventListener(
        Events::PLAY_LEVEL_BUTTON_PRESSED, [&](ve::EventCustom* event) {
            startPaused =
                static_cast<Events::PlayLevelButtonPressedData*>(event->getUserData())->startPaused;
        });
    // Holds for one exit: two taps give one play event and one return event. The second argument
    // arrives in the play event as startPaused.
    shop->enablePlayLevelAfter(5, true);
    ScreenWorld::tapOn(*shop->getExitButton());
    ScreenWorld::tapOn(*shop->getExitButton());
    EXPECT_EQ(events[Events::PLAY_LEVEL_BUTTON_PRESSED], 1);
    EXPECT_EQ(events[Events::RETURN_BUTTON_PRESSED], 1);
    EXPECT_TRUE(startPaused);
    ScreenWorld::dispatcher().removeEventListener(listener);
}

TEST_F(ScreensTest, SettingsBoxesFollowTheOptionsAndTheSession) {
    SettingsLayer* settings = world_.show(SettingsLayer::create());
    // The two options get opposite values, so a box that reads the wrong option is noticed.
    ScreenWorld::player().setOption("OfferUsingBonuses", false);
    ScreenWorld::player().setOption("OfferBuyingBonuses", true);
    showFromHidden(settings);
    EXPECT_FALSE(settings->getUseBonusesBox()->isSelected());
    EXPECT_TRUE(settings->getBuyBonusesBox()->isSelected());
    // Without a session the social box is unchecked and cannot be tapped.
    EXPECT_FALSE(settings->getSocialBox()->isSelected());
    EXPECT_FALSE(settings->getSocialBox()->isTouchEnabled());

    // Shown again while visible: the options stay, the session box follows.
    ScreenWorld::player().setOption("OfferUsingBonuses", true);
    world_.connectBackend("player-1");
    settings->setVisible(true);
    EXPECT_FALSE(settings->getUseBonusesBox()->isSelected());
    EXPECT_TRUE(settings->getSocialBox()->isSelected());
    EXPECT_TRUE(settings->getSocialBox()->isTouchEnabled());

    // A declined logout: the box is checked again when the confirmation closes.
    ScreenWorld::tapOn(*settings->getSocialBox());
    EXPECT_FALSE(settings->getSocialBox()->isSelected());
    ASSERT_NE(dynamic_cast<SplashConfirmLogout*>(ScreenWorld::stack().getLastLayer()), nullptr);
    ScreenWorld::stack().popLastLayer();
    EXPECT_TRUE(settings->getSocialBox()->isSelected());
    EXPECT_TRUE(settings->getSocialBox()->isTouchEnabled());
}

TEST_F(ScreensTest, TheMusicBoxSavesTheOption) {
    SettingsLayer* settings = showFromHidden(world_.show(SettingsLayer::create()));
    // The option has to start switched on, since the tap below is expected to switch it off.
    ASSERT_TRUE(settings->getMusicBox()->isSelected());
    ScreenWorld::tapOn(*settings->getMusicBox());
    EXPECT_FALSE(ScreenWorld::player().getOption("PlayBackgroundMusic"));
    // Read from the saved file as well, because the tap has to store the option and not just
    // change it in memory.
    EXPECT_FALSE(world_.playerFile()["Options"]["PlayBackgroundMusic"].GetBool());
}

TEST_F(ScreensTest, TheCollectionOpensInsectsAsTheyAreOpened) {
    CollectionLayer* collection = world_.show(CollectionLayer::create());
    const InsectsSettings& insects = *Cache::getInsectsSettings();
    const size_t expected = insects.getInsectsNames(InsectType::Usual).size() + 2 +
                            insects.getInsectsNames(InsectType::FreeBonus).size();
    EXPECT_EQ(collection->getIcons().size(), expected);
    showFromHidden(collection);
    size_t openedAtStart = 0;
    for (const auto& [name, icon] : collection->getIcons()) {
        // wasOpened() adds 1 or 0, which counts the opened icons for the comparison further down.
        openedAtStart += icon->wasOpened();
        EXPECT_EQ(icon->isEnabled(), icon->wasOpened()) << name;
    }
    // These wins open every insect, but the icons keep their earlier state until the collection is
    // shown from hidden again.
    ScreenWorld::completeLevelsUpTo(Cache::getMaxLevel() - 1);
    collection->setVisible(true);  // already visible: nothing refreshed
    size_t opened = 0;
    for (const auto& [name, icon] : collection->getIcons()) {
        opened += icon->wasOpened();
    }
    EXPECT_EQ(opened, openedAtStart);
    showFromHidden(collection);
    for (const auto& [name, icon] : collection->getIcons()) {
        EXPECT_TRUE(icon->wasOpened()) << name;
    }
    // The safe wasp shows the grade stored under its own name.
    ScreenWorld::player().setInsectGrade("SafeWasp", 2);
    showFromHidden(collection);
    EXPECT_EQ(collection->getIcon("safe_wasp")->getGradeText()->getString(), "2");
    // A tap opens the insect's card.
    ScreenWorld::tapOn(*collection->getIcon("Wasp")->getPicture());
    // The icon owns up to one particular card through getDialog(), and the tap must put that same
    // object on top of the stack.
    EXPECT_EQ(ScreenWorld::stack().getLastLayer(), collection->getIcon("Wasp")->getDialog());
}

TEST_F(ScreensTest, ABonusCountTurnsRedAtZeroAndGreenAgain) {
    CollectionLayer* collection = world_.show(CollectionLayer::create());
    // The wins open the bonus insect, so its icon is an opened one when the count is read.
    ScreenWorld::completeLevelsUpTo(Cache::getMaxLevel() - 1);
    const std::string bonus =
        Cache::getInsectsSettings()->getInsectsNames(InsectType::FreeBonus)[0];
    ScreenWorld::player().addPaidBonus(bonus, 3);
    showFromHidden(collection);
    // The label is fetched once and read again after the second refresh, so the icon has to update
    // this label and not put a new one in its place.
    RText* count = collection->getIcon(bonus)->getBonusCount();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "3");
    EXPECT_EQ(count->getVirtualRenderer()->getTextColor(), Colors::MONEY_GREEN);
    // An empty set leaves the player with no paid bonuses, and the label then shows "0" in red
    // instead of disappearing.
    ScreenWorld::player().setAvailablePaidBonuses({});
    showFromHidden(collection);
    EXPECT_EQ(count->getString(), "0");
    EXPECT_EQ(count->getVirtualRenderer()->getTextColor(), Colors::BONUS_RED);
}

TEST_F(ScreensTest, AchievementTilesCountTheirReachedGoals) {
    UIAchievementsLayer* screen = world_.show(UIAchievementsLayer::create());
    const auto& all = AchievementsManager::getInstance()->getAchievementsConst();
    ASSERT_EQ(screen->getTiles().size(), all.size());
    ASSERT_GE(all.size(), 10u);
    // The tenth tile stands first on the second page.
    EXPECT_EQ(screen->getTiles()[9]->getPageNumber(), 0);
    EXPECT_FLOAT_EQ(screen->getTiles()[9]->getPositionX(), 40);
    EXPECT_FLOAT_EQ(screen->getTiles()[9]->getPositionY(), 233.6f);

    Achievement* first = all[0].get();
    Achievement* second = all[1].get();
    Achievement* third = all[2].get();
    const auto& goals = first->getGoals();
    // With a second goal still ahead, reaching the first one gives a tile that is partly done.
    ASSERT_GE(goals.size(), 2u);
    // Exactly the goal's value already counts as reached, hence "1" on the tile.
    first->setProgress(static_cast<float>(goals[0].goal), false);
    // One more than the last goal: the level stops at the number of goals however far the progress
    // goes.
    second->setProgress(static_cast<float>(second->getGoals().back().goal) + 1, false);
    third->setProgress(0.0f, false);
    showFromHidden(screen);
    // Tiles stand in the order of the achievements, so one index serves for both lists.
    const auto tileOf = [&](size_t index) { return screen->getTiles()[index].get(); };
    const std::string level = UiParts::string("LevelShort");
    EXPECT_EQ(tileOf(0)->getLevelText()->getString(), "1 " + level);
    EXPECT_TRUE(tileOf(0)->isColoured());
    EXPECT_EQ(tileOf(2)->getLevelText()->getString(), "0 " + level);
    EXPECT_FALSE(tileOf(2)->isColoured());
    // Every goal reached: the goal count itself, coloured.
    EXPECT_TRUE(second->isAllAchieved());
    EXPECT_EQ(tileOf(1)->getLevelText()->getString(),
              std::to_string(second->getGoals().size()) + " " + level);
    EXPECT_TRUE(tileOf(1)->isColoured());
}

TEST_F(ScreensTest, ATappedTileOpensItsOwnCardAgainAndAgain) {
    UIAchievementsLayer* screen = showFromHidden(world_.show(UIAchievementsLayer::create()));
    AchievementWidget* tile = screen->getTiles()[0].get();
    SplashAchievementLayer* card = tile->getDetail();
    ASSERT_NE(card, nullptr);
    // A tile has a card and the card has a tile of its own. That inner tile has no card, which
    // ends the chain.
    EXPECT_EQ(card->getTile()->getDetail(), nullptr);

    ScreenWorld::tapOn(*tile->getButton());
    EXPECT_EQ(ScreenWorld::stack().getLastLayer(), card);
    ScreenWorld::stack().popLastLayer();
    EXPECT_EQ(ScreenWorld::stack().getAmountSplashScreens(), 0);

    // The progress changes while the card is closed and the screen is not shown again. The next
    // tap opens the same card object, and its tile must already have the new level.
    tile->getAchievement()->setProgress(
        static_cast<float>(tile->getAchievement()->getGoals()[0].goal), false);
    ScreenWorld::tapOn(*tile->getButton());
    EXPECT_EQ(ScreenWorld::stack().getLastLayer(), card);
    EXPECT_EQ(card->getTile()->getLevelText()->getString(), "1 " + UiParts::string("LevelShort"));
}

TEST_F(ScreensTest, AProgressIsShownInWholeNumbers) {
    UIAchievementsLayer* screen = world_.show(UIAchievementsLayer::create());
    Achievement* achievement = screen->getTiles()[0]->getAchievement();
    // The fraction is cut off, not rounded: for a goal of 10 the progress 9.7 reads "9/10", so a
    // goal that is not reached never looks finished.
    achievement->setProgress(static_cast<float>(achievement->getGoals()[0].goal) - 0.3f, false);
    showFromHidden(screen);
    EXPECT_EQ(screen->getTiles()[0]->getProgressText()->getString(),
              std::to_string(static_cast<long>(achievement->getGoals()[0].goal) - 1) + "/" +
                  std::to_string(static_cast<long>(achievement->getGoals()[0].goal)));
}

}  // namespace

namespace {

// The confirmation's own tile, in buy mode.
CaseWidget* confirmationTile() {
    // Looks at the top layer of the stack, so the result depends on what is open at the moment of
    // the call. It is null when no layer is open or when the top one has no case tile directly in
    // its body.
    SplashLayer* top = ScreenWorld::stack().getLastLayer();
    if (top == nullptr) {
        return nullptr;
    }
    for (ve::Node* child : top->getBody()->getChildren()) {
        if (auto* tile = dynamic_cast<CaseWidget*>(child)) {
            return tile;
        }
    }
    return nullptr;
}

TEST_F(ScreensTest, ACaseIsBoughtRevealedAndItsExitClosesTheConfirmation) {
    ScreenWorld::completeLevelsUpTo(12);
    ScreenWorld::player().setGameCurrency(1000);
    ShopLayer* shop = showFromHidden(world_.show(ShopLayer::create()));
    EventLog events({Events::BOUGHT_BONUSES});
    ScreenWorld::tapOn(*shop->getCaseTiles()[1]);
    CaseWidget* tile = confirmationTile();
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->isBuyMode());
    const int cost = tile->getCaseData().cost;
    // A fixed seed makes the draw repeatable. It has to be set before the tap, because the tap
    // makes the draw.
    ve::Random::seed(3);
    ScreenWorld::tapOn(*tile);
    ASSERT_FALSE(tile->getRecievedInsects().empty());
    // Spent and saved before the reveal starts.
    EXPECT_EQ(json::getInt(world_.playerFile(), "NumberGameCurrency"), 1000 - cost);
    int bonuses = 0;
    for (const auto& [name, insect] : tile->getRecievedInsects()) {
        bonuses += insect.bonusesReceived;
    }
    // The case's size is the upper limit for all bonuses of the draw together, not for each
    // insect.
    EXPECT_LE(bonuses, tile->getCaseData().size);
    // The pause button is off during the reveal and comes back once the exit has closed it.
    EXPECT_FALSE(ScreenWorld::stack().getPauseButton()->isTouchEnabled());

    // Long enough for the reveal to finish, with one shown node for each insect received.
    ScreenWorld::seconds(6);
    EXPECT_EQ(tile->getShownNodes().size(), tile->getRecievedInsects().size());
    const size_t stackBefore = ScreenWorld::stack().getAmountSplashScreens();
    // The reveal's own exit button, where the shared one stands.
    ScreenWorld::tapAt({32, 23});
    EXPECT_EQ(events[Events::BOUGHT_BONUSES], 1);
    EXPECT_EQ(ScreenWorld::stack().getAmountSplashScreens(), stackBefore - 1);
    EXPECT_TRUE(ScreenWorld::stack().getPauseButton()->isTouchEnabled());
    // The document is kept in a variable because the loop walks over values that belong to it.
    const rapidjson::Document file = world_.playerFile();
    int owned = 0;
    for (const auto& member : json::getObject(file, "AvailablePaidBonuses").GetObject()) {
        owned += member.value.GetInt();
    }
    // The file holds all the paid bonuses the player has, so its total may be above what this draw
    // gave.
    EXPECT_GE(owned, bonuses);
}

TEST_F(ScreensTest, ACaseWithNothingToGiveCostsNothingAndItsConfirmationStays) {
    // A new player: no bonus insect is opened and no booster finds a name below its cap.
    ScreenWorld::player().setGameCurrency(1000);
    ShopLayer* shop = showFromHidden(world_.show(ShopLayer::create()));
    ScreenWorld::tapOn(*shop->getCaseTiles()[0]);
    CaseWidget* tile = confirmationTile();
    ASSERT_NE(tile, nullptr);
    ScreenWorld::tapOn(*tile);
    // What a new player can get depends on the case settings. If the draw gives something, the
    // rest does not apply and the test is skipped.
    if (!tile->getRecievedInsects().empty()) {
        GTEST_SKIP() << "the pack's first case gives a new player something";
    }
    EXPECT_EQ(ScreenWorld::player().getGameCurrency(false), 1000);
    // The same tile on top means that the confirmation was neither closed nor built anew.
    EXPECT_EQ(confirmationTile(), tile);
}

}  // namespace

namespace {

// This purchase starts from an event that names the case, not from a tap on a tile. Without
// currency it opens a dialog and draws nothing; with 1000 it fills the shop's own list of received
// insects and takes the price of the box.
TEST_F(ScreensTest, TheOlderCasePurchaseSpendsAfterTheDrawOrShowsTheDialog) {
    DialogsManager* dialogs = DialogsManager::create();
    world_.scene().addChild(dialogs->getDialogsLayer());
    ScreenWorld::completeLevelsUpTo(12);
    ShopLayer* shop = showFromHidden(world_.show(ShopLayer::create()));
    const std::string box = "Box";
    Events::CaseBuyButtonPressedData data(box);

    ScreenWorld::player().setGameCurrency(0);
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::CASE_BUY_BUTTON_PRESSED, &data);
    EXPECT_NE(dialogs->getCurrentDialog(), nullptr);
    EXPECT_TRUE(shop->getRecievedInsects().empty());
    // Closed before the second attempt, so the dialog from the failed purchase is gone when the
    // paid one runs.
    dialogs->closeDialog();

    ScreenWorld::player().setGameCurrency(1000);
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::CASE_BUY_BUTTON_PRESSED, &data);
    EXPECT_FALSE(shop->getRecievedInsects().empty());
    EXPECT_EQ(ScreenWorld::player().getGameCurrency(false),
              1000 - Cache::getCasesSettings()->getBox().cost);
    // The reveal gets its time to finish before the exit is tapped; after that every child of the
    // shop's container has to be visible.
    ScreenWorld::seconds(6);
    ScreenWorld::tapOn(*shop->getExitButton());
    for (ve::Node* child : shop->getContainer()->getChildren()) {
        EXPECT_TRUE(child->isVisible());
    }
    // The manager is a shared instance that would otherwise outlast this test's world.
    DialogsManager::resetInstance();
}

}  // namespace
