/*
 * Checks the small widgets that several screens share: the animated number counter, the ad button,
 * the shop button and the nectar counter. The counter is tested on its own by calling update with
 * chosen steps, and once more on the scene's frame clock. The other widgets follow the player's
 * state, so their tests change the player, run frames and then read labels or tap. The ad tests
 * also replace the wall clock or the Java side of the ad network.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/text/FontCache.h"
#include "game/player/WallClock.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/Counter.h"
#include "game/ui/widgets/NectarCounter.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/PopupScene.h"

namespace {

using popup_test::PopupScene;

// A counter's text after each step of a count, and how often its end action ran.
struct CountCase {
    // Names the case in the test's output, so it has to be unique and a valid test name.
    const char* name;
    // Both ends are kept as floats for either kind of count. A whole count casts them to unsigned,
    // so its cases need values that are not negative.
    float from;
    float to;
    float seconds;
    bool decimal;
    std::vector<float> steps;
    std::vector<std::string> texts;  // at the start, then after each step
    std::vector<int> endRuns;        // the same
};

class CounterTest : public ::testing::TestWithParam<CountCase> {
protected:
    // These tests run without a scene, so the path to the content folder, where the counter's font
    // is found, is set here.
    CounterTest() {
        ve::FileUtils::getInstance()->setSearchPaths({std::string(VELMORA_BIN_DIR) + "/content/"});
    }
    ~CounterTest() override {
        // The pool goes first, so that nodes it still holds are released while the font cache and
        // file utilities they may use are there.
        ve::AutoreleasePool::getInstance()->clear();
        ve::FontCache::resetInstance();
        ve::FileUtils::resetInstance();
    }
};

TEST_P(CounterTest, ShowsTheValuesOfItsCountAndEndsOnce) {
    const CountCase& countCase = GetParam();
    // The counter has no parent to keep it alive, so the test holds its own reference.
    const ve::RefPtr<Counter> counter = Counter::create();
    int endRuns = 0;
    const auto end = [&endRuns] { ++endRuns; };
    if (countCase.decimal) {
        counter->countFloat(countCase.from, countCase.to, countCase.seconds, end);
    } else {
        counter->count(static_cast<unsigned>(countCase.from), static_cast<unsigned>(countCase.to),
                       countCase.seconds, end);
    }
    // Read before any update: a count shows its first text as soon as it starts, and one without
    // duration has already reached its target and run its end action.
    std::vector<std::string> texts{counter->getString()};
    std::vector<int> runs{endRuns};
    for (float step : countCase.steps) {
        counter->update(step);
        texts.push_back(counter->getString());
        runs.push_back(endRuns);
    }
    EXPECT_EQ(texts, countCase.texts);
    EXPECT_EQ(runs, countCase.endRuns);
    EXPECT_FALSE(counter->isCounting());
}

// Values move in proportion to elapsed time and whole counts drop the fraction. In the
// overshooting case, 7 * 0.07 / 0.1 is 4.9 and shows as 4, and the second step passes 0.1 s and
// lands on 7. The first case takes one step more than it needs, which must change neither the text
// nor the number of end runs. A decimal count shows two digits, as in 1.25, but ends on a whole 3
// as plain 3.
INSTANTIATE_TEST_SUITE_P(
    Counts, CounterTest,
    ::testing::Values(
        CountCase{"UpOverTwoSeconds",
                  0,
                  120,
                  2,
                  false,
                  {1, 1, 1},
                  {"0", "60", "120", "120"},
                  {0, 0, 1, 1}},
        CountCase{"Down", 100, 40, 1, false, {0.5f, 0.5f}, {"100", "70", "40"}, {0, 0, 1}},
        CountCase{"EqualEndsAtOnce", 5, 5, 2, false, {1}, {"5", "5"}, {1, 1}},
        // The end comes when the elapsed time reaches the duration, the value then exactly the
        // target, however the steps fall.
        CountCase{"OvershootingStepEndsOnTheTarget",
                  0,
                  7,
                  0.1f,
                  false,
                  {0.07f, 0.07f},
                  {"0", "4", "7"},
                  {0, 0, 1}},
        CountCase{"NoDurationEndsAtOnce", 3, 9, 0, false, {}, {"9"}, {1}},
        CountCase{"NegativeDurationEndsAtOnce", 3, 9, -1, false, {}, {"9"}, {1}},
        CountCase{"MillionsInExponentForm", 0, 1500000, 1, false, {1}, {"0", "1.5e+06"}, {0, 1}},
        CountCase{"DecimalTwoDigits",
                  0,
                  2.5f,
                  1,
                  true,
                  {0.5f, 0.5f},
                  {"0.00", "1.25", "2.50"},
                  {0, 0, 1}},
        CountCase{"DecimalWholeValue", 0, 3, 1, true, {1}, {"0.00", "3"}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CounterFrames, CountsOnTheFrameClockAndMayStartAgainFromItsEndAction) {
    PopupScene world;
    Counter* counter = Counter::create();
    world.container().addChild(counter);
    std::vector<std::string> ends;
    counter->count(0, 10, 0.5f, [&] {
        ends.push_back(counter->getString());
        if (ends.size() == 1) {
            // The next count starts from inside the first one's end action. The counter must
            // therefore have finished with the old count before it calls the action, or it would
            // wipe out the new one.
            counter->count(10, 20, 0.5f, [&] { ends.push_back(counter->getString()); });
        }
    });
    // Two counts of 0.5 s need about 60 frames; the other ten are slack.
    PopupScene::frames(70);
    EXPECT_EQ(ends, (std::vector<std::string>{"10", "20"}));
}

class WidgetsTest : public ::testing::Test {
protected:
    // The clock source is shared by all tests and may read a local of the one just ended, so it is
    // put back.
    ~WidgetsTest() override { WallClock::resetSource(); }

    void spendAllAds() {
        // Asks the player each time instead of counting, so it works for whatever number of
        // charges the settings give.
        while (PopupScene::player().isCanViewAds()) {
            PopupScene::player().spendAds();
        }
    }

    PopupScene world;
};

TEST_F(WidgetsTest, TheAdButtonShowsItsChargesAndTheTimeToTheNextWithoutLeadingZeros) {
    int64_t now = 1'000'000;
    WallClock::setSource([&now] { return now; });
    AdsButton* ads = AdsButton::create();
    world.container().addChild(ads);
    PopupScene::frames(2);
    const unsigned max = PopupScene::player().getAdsMax();
    EXPECT_EQ(ads->getChargesLabel()->getString(), std::to_string(max) + "/" + std::to_string(max));
    EXPECT_FALSE(ads->getTimerLabel()->isVisible());

    spendAllAds();
    PopupScene::player().update(0);  // the root scene's per-step refill starts the clock
    const uint64_t refill = PopupScene::player().getAdsRemainingTime();
    // Moves the clock on until 185 s of the refill are left. That is 3 minutes and 5 seconds,
    // shown as 3:5 and not 03:05.
    now += static_cast<int64_t>(refill) - 185;
    PopupScene::frames(2);
    EXPECT_EQ(ads->getChargesLabel()->getString(), "0/" + std::to_string(max));
    EXPECT_TRUE(ads->getTimerLabel()->isVisible());
    EXPECT_EQ(ads->getTimerLabel()->getString(), "3:5");

    // Without a charge its taps are not heard.
    PopupScene::tap(*ads->getInnerButton());
    EXPECT_TRUE(world.adColony().shownZones.empty());
}

TEST_F(WidgetsTest, TheAdButtonSetsItsRewardBeforeTheAdIsShown) {
    AdsButton* ads = AdsButton::create();
    world.container().addChild(ads);
    ads->setRewardType(AdsButton::Water);
    // The flag starts at true, the opposite of what the water reward sets, and so does
    // rewardWhenShown. The final false can therefore only come from a reward set before the ad was
    // shown.
    PopupScene::player().setAdsRewardType(true);
    bool rewardWhenShown = true;
    // Reports Unity Ads as ready, so that the tap goes on to the show method replaced below.
    world.java().record(host::kUnityAdsClass, "UnityAdsIsReady", "(Ljava/lang/String;)Z", true);
    host::JavaRegistry::getInstance().registerStaticMethod(
        host::kUnityAdsClass, "UnityAdsShow", "(Ljava/lang/String;)V",
        [&rewardWhenShown](const host::JavaArgs&) {
            // The flag is read inside the show call. Reading it after the tap would not tell
            // whether it had been set before the ad or after it.
            rewardWhenShown = PopupScene::player().getAdsRewardType();
            return host::JavaValue{};
        });
    PopupScene::frames(2);
    PopupScene::tap(*ads->getInnerButton());
    EXPECT_FALSE(rewardWhenShown);
}

TEST_F(WidgetsTest, TheAdButtonBobsWhileVisibleAndStartsAfreshWhenShownAgain) {
    AdsButton* ads = AdsButton::create();
    world.container().addChild(ads);
    const float rest = ads->getDefaultPosition().y;
    PopupScene::frames(60);  // a quarter swing: the top
    // The button swings by a tenth of its drawn height to either side of its resting place.
    const float swing =
        ads->getInnerButton()->getContentSize().height * ads->getInnerButton()->getScaleY() * 0.1f;
    EXPECT_NEAR(ads->getPositionY(), rest + swing, swing * 0.01f);
    ads->setVisible(false);
    PopupScene::frames(2);
    // Hiding puts the button back to rest exactly and it does not move while hidden.
    EXPECT_FLOAT_EQ(ads->getPositionY(), rest);
    ads->setVisible(true);
    // Had the swing gone on from its 60 frames, 120 more would make three quarters of it, with the
    // button at the bottom, a full swing below rest. Rest is reached only when the swing begins
    // anew.
    PopupScene::frames(120);  // half a swing from the start: back at rest
    EXPECT_NEAR(ads->getPositionY(), rest, swing * 0.01f);
}

TEST_F(WidgetsTest, TheShopButtonGreysOutAndIgnoresTapsUntilShoppingOpens) {
    ShopButton& shop = *world.screen().shopButton;
    PopupScene::frames(2);
    // Makes sure that the new player really is below the third level; otherwise the grey state
    // checked next would have another cause.
    EXPECT_LT(PopupScene::player().getLastOpenedLevel(), 3u);
    EXPECT_FALSE(shop.isShoppingAllowed());
    EXPECT_FALSE(shop.isBright());
    PopupScene::tap(shop);
    EXPECT_EQ(world.screen().shopTaps, 0);
    // The currency is shown even while the button is grey.
    EXPECT_EQ(shop.getLabel()->getString(),
              std::to_string(PopupScene::player().getGameCurrency(false)));

    // The button is not told of the change: it sees the opened level and the new currency in the
    // frames that follow.
    PopupScene::player().openLevels(3, true);
    PopupScene::player().addGameCurrency(12);
    PopupScene::frames(2);
    EXPECT_TRUE(shop.isShoppingAllowed());
    EXPECT_TRUE(shop.isBright());
    EXPECT_EQ(shop.getDrop()->getColor(), ve::Color3B::WHITE);
    EXPECT_EQ(shop.getLabel()->getString(),
              std::to_string(PopupScene::player().getGameCurrency(false)));
    PopupScene::tap(shop);
    EXPECT_EQ(world.screen().shopTaps, 1);
}

TEST_F(WidgetsTest, TheNectarCounterShowsTheSpendableNectarOnly) {
    NectarCounter* counter = PopupScene::stack().getNectarCounter();
    PopupScene::player().setGameCurrency(40);
    // Blocked currency is kept apart from the spendable 40, so the label must not read 65.
    PopupScene::player().addBlockedGameCurrency(25);
    PopupScene::frames(2);
    EXPECT_EQ(counter->getLabel()->getString(), "40");
}

}  // namespace
