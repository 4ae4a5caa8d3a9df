/*
 * Plays short sessions in a booted game, loses them and follows the game-over screen frame by
 * frame. `lose` runs a session to its end and hands its statistics to the screen; the tests then
 * step through the blackout, the reward cards and the counting of the figures. Taps go through the
 * world as touches, and the fixture collects the restart and next-level events they cause. Pop-ups
 * are checked on the splash stack and credited nectar on the player. Timings are given in frames,
 * with about 60 to a second.
 */
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/screens/GameOverLayer.h"
#include "game/ui/screens/LevelStartCheck.h"
#include "game/ui/widgets/Counter.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/LevelsOverride.h"
#include "tests/game/support/WholeSession.h"

namespace {

using session_test::GameWorld;

// The booted game with the gameplay layer, the game-over screen over it and the pop-up stack;
// levels 3 and up carry paid bonuses (the content's from level 6).
class GameOverLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The level overrides are written before the boot so that the booted game has them when it
        // reads its levels.
        withPaidBonusesFrom(3);
        world_.boot();
        // The world's own screen leaves the scene: it would show the same session beside this
        // one, crediting the goals and taking the taps first.
        world_.gameOver().removeFromParent();
        screen_ = GameOverLayer::create();  // after the boot: its images come from the sheets
        scene()->addChild(screen_.get());
        stack_ = SplashLayersManager::create();
        scene()->addChild(stack_->getMainLayer());
        // Waits for the plant to reach its pose, but for at most 60 frames, so a plant that does
        // not get there cannot hang the test.
        for (int step = 0; step < 60 && !plant().isPosing(); ++step) {
            GameWorld::frame();
        }
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        for (const char* name : {Events::RESTART_BUTTON_PRESSED, Events::PLAY_NEXT_LEVEL}) {
            // The callbacks note the event names in the order they arrive. The listeners are kept
            // because `TearDown` needs them again to take them off the dispatcher.
            listeners_.emplace_back(dispatcher->addCustomEventListener(
                name, [this, name](ve::EventCustom*) { sent_.push_back(name); }));
        }
    }

    void TearDown() override {
        // The callbacks hold a pointer to this fixture, and the dispatcher belongs to the
        // director, not to the fixture. A listener left behind would write into a destroyed object
        // during a later test.
        for (const auto& listener : listeners_) {
            ve::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        }
        SplashLayersManager::resetInstance();
    }

    static ve::Scene* scene() { return ve::Director::getInstance()->getRunningScene(); }
    HeadLayer& layer() const { return world_.layer(); }
    Plant& plant() const { return *world_.layer().getPlant(); }
    static PlayerDataManager& player() { return *PlayerDataManager::getInstance(); }

    static void frames(int count) {
        for (int index = 0; index < count; ++index) {
            GameWorld::frame();
        }
    }

    void withPaidBonusesFrom(unsigned first) {
        session_test::overrideLevels(world_.writable("overrides"), [first](rapidjson::Value& level,
                                                                           rapidjson::Document&) {
            if (level["Level"].GetUint() >= first) {
                // Changes the first paid bonus alone and writes the probability as a string. A
                // level from `first` upwards must therefore already have at least one entry in
                // this array.
                level["RespawnSettings"]["ProbabilityRespawnNewInsect"]["PaidBonuses"][0].SetString(
                    "10");
            }
        });
    }

    // A session of the level lost (by hunger, or by the time limit), stopped as the root scene
    // stops it, and the screen shown with its figures; `meanwhile` runs in the session.
    GameSessionStatistics* lose(unsigned level, const std::function<void()>& meanwhile = {}) {
        layer().startNewGameSession(level, false);
        // The tip has to be closed first; the 150 frames after it give the session some playing
        // time, so that its figures are not all bound to be zero.
        EXPECT_TRUE(scripted::closeLevelTip()) << "level " << level << " shows its tip";
        frames(150);
        if (meanwhile) {
            meanwhile();
        }
        // Starts the death directly instead of waiting for hunger. The 300 frames after it let the
        // session reach its game-over state before the screen is shown.
        plant().beginDying();
        frames(300);
        EXPECT_EQ(layer().getState(), HeadLayerState::GameOver);
        GameSessionStatistics* statistics = layer().getGameSessionStatistics();
        screen_->Appear(statistics);
        return statistics;
    }

    static void tapButton(VelmoraButton* button) {
        // A node's position is given in its parent's space, so the parent does the conversion. The
        // button's own space would shift the point.
        const ve::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
        GameWorld::tap(at);
    }

    // Members are destroyed in reverse order, so the listeners and the screen are released before
    // the world they belong to.
    GameWorld world_;
    ve::RefPtr<GameOverLayer> screen_;
    SplashLayersManager* stack_ = nullptr;
    std::vector<std::string> sent_;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

TEST_F(GameOverLayerTest, ThePlayButtonsAnswerByWaterBonusesAndOptions) {
    using Step = LevelStartCheck::Step;
    struct Case {
        const char* what;
        unsigned opened;
        unsigned level;
        unsigned energy;
        bool offerUsing;
        bool offerBuying;
        unsigned bonuses;
        LevelStartCheck::Step step;
    };
    const unsigned minimum = Cache::getOtherSettings().minLevelWithOfferBonuses;
    // The rows for level 4 expect no buying offer, which holds only while offers begin at a later
    // level.
    ASSERT_GT(minimum, 4u);
    // The rows tell apart the reasons for an answer. With no water, level 2 asks for water when it
    // is the newest, yet starts when level 3 is open. Level 3 replayed with 5 levels open offers
    // to enable bonuses, because the fixture gives it paid ones, and starts directly once that
    // option is off.
    const Case cases[] = {
        {"newest level, no water", 2, 2, 0, true, true, 0, Step::BuyEnergy},
        {"level 2 replayed costs no water", 3, 2, 0, true, true, 0, Step::Start},
        {"a level without paid bonuses", 2, 2, 1, true, true, 0, Step::Start},
        {"replay, offers on", 5, 3, 1, true, true, 0, Step::OfferEnableBonuses},
        {"replay, offers off", 5, 3, 1, false, true, 0, Step::Start},
        {"level mode under the offer level", 4, 4, 1, true, true, 0, Step::Start},
        {"level mode at the offer level", minimum, minimum, 1, true, true, 0,
         Step::OfferBuyBonuses},
        {"buying offers off", minimum, minimum, 1, true, false, 0, Step::Start},
        {"enough bonuses", minimum, minimum, 1, true, true, 50, Step::Start},
        {"a locked level, water and bonuses aside", 2, 3, 1, true, true, 0, Step::Refused},
    };
    for (const Case& c : cases) {
        // All cases share one player, so each sets the levels, water, options and bonuses again.
        // The last row needs the count of open levels to go back down to 2, or level 3 would not
        // be refused.
        player().openLevels(static_cast<int>(c.opened), false);
        player().resetEnergy();
        player().addEnergy(static_cast<uint16_t>(c.energy));
        player().setOption("OfferUsingBonuses", c.offerUsing);
        player().setOption("OfferBuyingBonuses", c.offerBuying);
        player().setAvailablePaidBonuses({});
        if (c.bonuses > 0) {
            player().addPaidBonus("Beetle", c.bonuses);
        }
        EXPECT_EQ(LevelStartCheck::run(c.level), c.step) << c.what;
    }
}

TEST_F(GameOverLayerTest, WithoutGoalsOrNectarTheCountingStartsAfterTheBlackout) {
    const GameSessionStatistics* statistics = lose(1);
    EXPECT_TRUE(screen_->isVisible());
    // The session was lost by the plant dying, not by the time limit.
    EXPECT_FALSE(screen_->getTimeOutLabel()->isVisible());
    std::string title = UiParts::string("LevelFailed");
    // The text from the content has a separate "N" where the screen puts the level number. A text
    // without it is compared unchanged.
    if (const size_t mark = title.find(" N "); mark != std::string::npos) {
        title.replace(mark, 3, " 1 ");
    }
    EXPECT_EQ(screen_->getTitle()->getString(), title);
    // Frames 59 and 61 lie on either side of the end of the blackout: nothing may count at the
    // first, and counting must have begun by the second.
    frames(59);
    EXPECT_TRUE(screen_->getCounters().empty());
    frames(2);
    ASSERT_FALSE(screen_->getCounters().empty());  // a figure of 0 counts at once
    EXPECT_GT(statistics->getTime(), 0u);
    frames(60);
    ASSERT_EQ(screen_->getCounters().size(), 3u);
    // The counters come in a fixed order, time, scores and calories, and each must have reached
    // its full figure by now.
    EXPECT_EQ(screen_->getCounters()[0]->getValue(), static_cast<float>(statistics->getTime()));
    EXPECT_EQ(screen_->getCounters()[1]->getValue(), static_cast<float>(statistics->getScores()));
    EXPECT_EQ(screen_->getCounters()[2]->getValue(), static_cast<float>(statistics->getCalories()));
    EXPECT_TRUE(screen_->getRewardCards().empty());
    EXPECT_TRUE(screen_->getRestartButton()->isVisible());
    EXPECT_FALSE(screen_->getNextLevelButton()->isVisible()) << "level 1 is the newest";
}

TEST_F(GameOverLayerTest, TheNextLevelButtonShowsASecondIntoTheCountWhenALaterLevelIsOpen) {
    // Level 2 is lost with level 3 open, so there is a next level to offer.
    player().openLevels(3, false);
    lose(2);
    frames(61);  // the blackout, then the count starts
    EXPECT_FALSE(screen_->getNextLevelButton()->isVisible());
    frames(61);
    EXPECT_TRUE(screen_->getNextLevelButton()->isVisible());
    // Level 3 is the current level: it costs water in level mode.
    EXPECT_EQ(screen_->getNextLevelBadge()->isVisible(), Cache::getLevelData(3).useEnergyLevelMode);
    tapButton(screen_->getNextLevelButton());
    EXPECT_EQ(sent_, std::vector<std::string>{Events::PLAY_NEXT_LEVEL});
}

TEST_F(GameOverLayerTest, RestartWithoutWaterOpensTheWaterPopUpAndADisappearingScreenTakesNoTap) {
    player().openLevels(2, false);
    lose(2);
    frames(200);
    // Level 2 is the newest here, so starting it again costs water. With none left, the tap must
    // open the pop-up and send no restart event.
    player().resetEnergy();
    tapButton(screen_->getRestartButton());
    EXPECT_TRUE(sent_.empty());
    ASSERT_EQ(stack_->getAmountSplashScreens(), 1u);
    EXPECT_NE(dynamic_cast<SplashBuyEnergyLayer*>(stack_->getLastLayer()), nullptr);
    stack_->popLastLayer();
    player().addEnergy(1);
    tapButton(screen_->getRestartButton());
    EXPECT_EQ(sent_, std::vector<std::string>{Events::RESTART_BUTTON_PRESSED});
    screen_->Disappear();
    // The button is tapped while the screen is still on its way out. The count stays at 1, so one
    // restart cannot be sent twice.
    tapButton(screen_->getRestartButton());
    EXPECT_EQ(sent_.size(), 1u);
    frames(30);
    EXPECT_FALSE(screen_->isVisible());
}

TEST_F(GameOverLayerTest,
       TheEnergyWidgetShowsAfterTheBlackoutOpensTheWaterPopUpAndGoesQuietOnLeaving) {
    player().openLevels(2, false);
    lose(2);
    player().resetEnergy();
    player().addEnergy(static_cast<uint16_t>(player().getMaxEnergy() - 1));
    EnergyWidget* widget = screen_->getEnergyWidget();
    ASSERT_NE(widget, nullptr);
    frames(30);
    EXPECT_FALSE(widget->isVisible()) << "hidden while the blackout fades in";
    // Worked out once and used for three taps at the same point: with the widget hidden, shown and
    // leaving. The differing results come from the widget's state, not from the place tapped.
    const ve::Vec2 at = screen_->convertToWorldSpace(widget->getPosition());
    GameWorld::tap(at);
    EXPECT_EQ(stack_->getAmountSplashScreens(), 0u) << "a hidden widget takes no tap";
    frames(31);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->getParent(), screen_.get());
    EXPECT_FLOAT_EQ(widget->getPositionX(), Settings::VirtualScreenWidth * 0.5f);
    // The anchor is the top left corner, so the widget hangs down from 10 units below the upper
    // edge, which lies two vertical offsets above the virtual height.
    EXPECT_FLOAT_EQ(widget->getPositionY(),
                    Settings::VirtualScreenHeight + 2 * Settings::offsetY - 10);
    EXPECT_EQ(widget->getAnchorPoint(), ve::Vec2(0, 1));
    EXPECT_FLOAT_EQ(widget->getScale(), 1);
    EXPECT_TRUE(widget->isTouchEnabled());
    GameWorld::tap(at);
    ASSERT_EQ(stack_->getAmountSplashScreens(), 1u);
    EXPECT_NE(dynamic_cast<SplashBuyEnergyLayer*>(stack_->getLastLayer()), nullptr);
    stack_->popLastLayer();
    frames(200);

    screen_->Disappear();
    // Touches end as soon as the screen starts to leave, while the shrinking takes some of the
    // following 30 frames.
    EXPECT_FALSE(widget->isTouchEnabled());
    GameWorld::tap(at);
    EXPECT_EQ(stack_->getAmountSplashScreens(), 0u) << "a leaving screen opens no pop-up";
    frames(30);
    EXPECT_FLOAT_EQ(widget->getScale(), 0) << "it shrinks away with the buttons";
}

TEST_F(GameOverLayerTest, EachGoalReachedInTheSessionGivesACardWhoseParticlesCreditItsReward) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, float>> progress;  // achievement, progress reached
    };
    // Achievements of their own per case: a goal reached once is not reached again.
    const Case cases[] = {
        {"two goals of two achievements", {{"Missed", 25}, {"AirFly", 1}}},
        {"two goals of one achievement", {{"Pounced", 400}}},
    };
    const auto reach = [](const char* name, float progress) {
        for (const auto& achievement : AchievementsManager::getInstance()->getAchievementsConst()) {
            if (achievement->getName() == name) {
                achievement->setProgress(progress, false);
                return;
            }
        }
        // An unknown name fails the test here, instead of leaving a goal unreached and the cause
        // unclear further down.
        ADD_FAILURE() << "no achievement " << name;
    };
    const float W = Settings::VirtualScreenWidth;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The progress is set while the session runs, because the screen rewards the goals reached
        // in that session.
        const GameSessionStatistics* statistics = lose(1, [&] {
            for (const auto& [name, progress] : c.progress) {
                reach(name, progress);
            }
        });
        // Without nectar from bonuses, the two goal rewards are the whole amount to be credited.
        ASSERT_EQ(statistics->getRecievedNectarByBonus(), 0.0f);
        const auto& goals = AchievementsManager::getInstance()->getSessionAchievements();
        ASSERT_EQ(goals.size(), 2u);
        const int rewards = goals[0].reward + goals[1].reward;
        ASSERT_GT(goals[0].reward, 0);
        // The rewards already count in the total but are still blocked. With 100 spendable and
        // rewards of 30 the total is 130 from the start; afterwards 130 are spendable, the total
        // is unchanged and nothing is blocked.
        const int spendable = player().getGameCurrency(false);
        const int total = player().getGameCurrency(true);

        frames(61);  // the blackout
        ASSERT_EQ(screen_->getRewardCards().size(), 1u);
        const ve::Node* first = screen_->getRewardCards()[0].get();
        // The first card starts in the middle. When the second arrives they move apart, each by
        // 1.7 percent of the screen width, and keep the common shift of 2.
        EXPECT_FLOAT_EQ(first->getPositionX(), W * 0.5f + 2);
        frames(60);
        ASSERT_EQ(screen_->getRewardCards().size(), 2u) << "the second card a second later";
        // The figures wait for the cards: counting has not begun although the blackout ended a
        // second ago.
        EXPECT_TRUE(screen_->getCounters().empty());
        frames(15);
        EXPECT_FLOAT_EQ(first->getPositionX(), W * 0.5f + 2 - W * 0.017f) << "shifted left";
        EXPECT_FLOAT_EQ(screen_->getRewardCards()[1]->getPositionX(), W * 0.5f + W * 0.017f + 2);
        frames(300);
        EXPECT_EQ(screen_->getCounters().size(), 3u);
        EXPECT_EQ(player().getGameCurrency(false), spendable + rewards) << "both credited";
        EXPECT_EQ(player().getGameCurrency(true), total) << "credited from the blocked nectar";
        EXPECT_EQ(player().getBlockedGameCurrency(), 0u);
        EXPECT_EQ(screen_->getShopButton()->getLabel()->getString(),
                  std::to_string(spendable + rewards));
        const ShopButton* shop = screen_->getShopButton();
        EXPECT_EQ(shop->isTouchEnabled(), shop->isShoppingAllowed())
            << "a locked shop takes no tap";
        // Ends the screen at once, so that the next case can show it again for a new session.
        screen_->finishDisappearing();
    }
}

}  // namespace
