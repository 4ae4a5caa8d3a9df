/*
 * Runs the report shown after a won level frame by frame and checks its stars, nectar, counters,
 * cards and buttons. win() fills the session's statistics, lets the screen appear and then records
 * the win; runUntil() moves time on and notes each nectar burst as it comes. Nectar is first added
 * as blocked, which counts in total() but not in spendable(), and the report releases it, so many
 * tests compare the two. A second fixture runs the same report on a level pack with star times of
 * 0.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/records/LevelData.h"
#include "game/gameplay/buffs/BuffDispatchGroup.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/player/achievements/Achievement.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/screens/LevelLayer.h"
#include "game/ui/screens/LevelUpLayer.h"
#include "game/ui/widgets/Counter.h"
#include "game/ui/widgets/EnergyCostMark.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui/widgets/StarColumn.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::EventLog;
using screens_test::ScreenWorld;

class LevelUpLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.boot();
        screen_ = world_.show(LevelUpLayer::create());
    }

    // The root scene's order on a won level: the report appears, then the win is recorded.
    void win(unsigned level, float seconds, int32_t score = 500, float bonusNectar = 0) {
        // Held by the fixture because Appear() gets a plain pointer and the report runs on for
        // many frames after win() has returned.
        statistics_ = std::make_unique<GameSessionStatistics>();
        statistics_->setLevel(level);
        statistics_->setTime(seconds);
        statistics_->setScores(score);
        statistics_->calories = 120;
        statistics_->nectarByBonus = bonusNectar;
        statistics_->levelUpped = true;
        // The report releases nectar that was blocked earlier, so the bonus has to be blocked
        // before the screen appears. The cast drops any fraction.
        if (bonusNectar > 0) {
            ScreenWorld::player().addBlockedGameCurrency(static_cast<unsigned>(bonusNectar));
        }
        // The win is not recorded yet at this point, so the player's record still tells which
        // stars were earned before it. Recording first would make every star look already owned.
        screen_->Appear(statistics_.get());
        Events::LevelUpData data(*statistics_, false);
        ScreenWorld::dispatcher().dispatchCustomEvent(Events::LEVEL_UP, &data);
    }
    // Ticks until the condition holds; false when it did not within the time.
    bool runUntil(const std::function<bool()>& condition, float seconds = 20) {
        // Counts 60 frames to a second, so the default 20 seconds are 1200 frames. The condition
        // is tested before each frame, so one that already holds costs no time, and once more at
        // the end for a change made by the last frame.
        for (int tick = 0; tick < static_cast<int>(seconds * 60); ++tick) {
            if (condition()) {
                return true;
            }
            ScreenWorld::frame();
            // Bursts are noted here alone: time passed through ScreenWorld::seconds() does not add
            // to bursts_.
            noteBursts();
        }
        return condition();
    }
    // Counts each burst once as it appears: a finished burst's memory may hold the next one, so
    // a group is new when it was not there on the frame before.
    void noteBursts() {
        std::set<const void*> shown;
        // Looks at the screen's direct children and no deeper, so a burst is counted if it is
        // added to the screen itself.
        for (ve::Node* child : screen_->getChildren()) {
            if (auto* group = dynamic_cast<BuffDispatchGroup*>(child)) {
                shown.insert(group);
                if (!shownBefore_.contains(group)) {
                    bursts_.push_back(group);
                }
            }
        }
        shownBefore_ = std::move(shown);
    }
    // The calories counter does not exist early in a report, so it is tested for null before it is
    // asked whether it still counts. The button alone would not do, as the numbers may still be
    // running when it shows.
    bool reportDone() const {
        return screen_->getRestartButton()->isVisible() &&
               screen_->getCaloriesCounter() != nullptr &&
               !screen_->getCaloriesCounter()->isCounting();
    }
    // Leaves out the blocked nectar, that is, what the report has still to release.
    static int spendable() { return ScreenWorld::player().getGameCurrency(false); }
    // Includes the blocked nectar, so it rises as soon as a reward is granted, before its burst
    // has arrived.
    static int total() { return ScreenWorld::player().getGameCurrency(true); }
    std::vector<bool> litStars() const {
        std::vector<bool> lit;
        for (ve::Node* column : screen_->getStarColumns()) {
            // The screen hands out its columns as plain nodes; the cast relies on each of them
            // being a StarColumn.
            lit.push_back(static_cast<StarColumn*>(column)->isLit());
        }
        return lit;
    }
    // Reports a goal as completed the way the game does, through the event. at() throws for an
    // index outside the list instead of reading past it, and the achievement stays owned by the
    // manager.
    static void completeGoal(size_t index) {
        Achievement* achievement =
            AchievementsManager::getInstance()->getAchievementsConst().at(index).get();
        Events::AchievementCompletedData data(achievement);
        ScreenWorld::dispatcher().dispatchCustomEvent(Events::ACHIEVEMENT_COMPLETED, &data);
    }

    ScreenWorld world_;
    LevelUpLayer* screen_ = nullptr;
    std::unique_ptr<GameSessionStatistics> statistics_;
    // A list and not a set, because two bursts may have had the same address and must still count
    // as two. The pointers are compared and counted, not followed.
    std::vector<const void*> bursts_;
    // The bursts present on the last noted frame; it is replaced as a whole on each frame, so an
    // address that is gone can count as new again.
    std::set<const void*> shownBefore_;
};

TEST_F(LevelUpLayerTest, AFirstWinInTheThirdStarsTimeCreditsThreeStarsBeforeTheCounters) {
    const LevelData level = Cache::getLevelData(1);
    const int nectar =
        static_cast<int>(level.stars[0].nectar + level.stars[1].nectar + level.stars[2].nectar);
    const int before = spendable();
    win(1, level.stars[2].time - 1);
    // -1 marks that no sample was taken yet. The amount is read once, on the first frame with a
    // time counter, which shows that the stars' nectar was released by then and not at the end of
    // the report.
    int spendableAtCounters = -1;
    ASSERT_TRUE(runUntil([&] {
        if (spendableAtCounters < 0 && screen_->getTimeCounter() != nullptr) {
            spendableAtCounters = spendable();
        }
        return reportDone();
    }));
    EXPECT_EQ(bursts_.size(), 3u);
    EXPECT_EQ(spendableAtCounters, before + nectar);
    EXPECT_EQ(spendable(), before + nectar);
    EXPECT_EQ(ScreenWorld::player().getBlockedGameCurrency(), 0u);
    EXPECT_EQ(litStars(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(screen_->getTimeCounter()->getString(),
              std::to_string(static_cast<int>(level.stars[2].time - 1)));
    EXPECT_EQ(screen_->getScoreCounter()->getString(), "500");
    EXPECT_EQ(screen_->getCaloriesCounter()->getString(), "120");
}

TEST_F(LevelUpLayerTest, StarsByTheRecordAndTheTime) {
    const LevelData level = Cache::getLevelData(1);
    // The first star comes with any win, even 50 seconds over its time, and a time equal to a
    // star's limit still earns it. Stars already in the record stay lit but are not paid again: a
    // replay in star 1's time after two stars lights two and gives no burst and no nectar.
    const struct {
        const char* name;
        unsigned starsBefore;
        float time;
        std::vector<bool> lit;
        size_t bursts;
        int nectar;
    } table[] = {
        {"a replay beating only star 1 after two",
         2,
         level.stars[1].time + 1,
         {true, true, false},
         0,
         0},
        {"a slow first win pays star 1",
         0,
         level.stars[0].time + 50,
         {true, false, false},
         1,
         static_cast<int>(level.stars[0].nectar)},
        {"a first win in the second star's time",
         0,
         level.stars[1].time,
         {true, true, false},
         2,
         static_cast<int>(level.stars[0].nectar + level.stars[1].nectar)},
    };
    for (const auto& row : table) {
        // Wipes the win of the row before; otherwise a row meant as a first win would be a replay
        // and pay nothing.
        ScreenWorld::player().resetLevelsProgress(false);
        // No goal of the wins' achievement is reached: its card would burst and pay too.
        AchievementsManager::getInstance()->resetProgress();
        if (row.starsBefore > 0) {
            LevelProgressData record(1, LevelProgressData::Completed);
            record.recievedStars = row.starsBefore;
            record.bestTime = 200;
            ScreenWorld::player().setLevelProgressData(record);
        }
        // shownBefore_ is left as it is, so a burst still on the screen from the last row is not
        // counted again.
        bursts_.clear();
        const int before = spendable();
        win(1, row.time);
        ASSERT_TRUE(runUntil([&] { return reportDone(); })) << row.name;
        EXPECT_EQ(litStars(), row.lit) << row.name;
        EXPECT_EQ(bursts_.size(), row.bursts) << row.name;
        EXPECT_EQ(spendable(), before + row.nectar) << row.name;
    }
}

TEST_F(LevelUpLayerTest, AStarsNectarIsSavedBeforeItsBurstArrivesAndSpendableAfter) {
    const LevelData level = Cache::getLevelData(1);
    const int before = total();
    win(1, level.stars[0].time + 10);  // star 1 only
    // Stops on the first frame that shows the burst, while its nectar is still on the way.
    ASSERT_TRUE(runUntil([&] { return !bursts_.empty(); }));
    const int star = static_cast<int>(level.stars[0].nectar);
    EXPECT_EQ(total(), before + star);
    EXPECT_EQ(spendable(), before);
    // The saved file already holds the star's nectar, so leaving the game during the burst would
    // not lose it.
    EXPECT_EQ(world_.playerFile()["NumberGameCurrency"].GetInt(), before + star);
    ASSERT_TRUE(runUntil([&] { return screen_->getTimeCounter() != nullptr; }));
    EXPECT_EQ(spendable(), before + star);
    // Spending the whole sum shows that nothing of it is still blocked.
    EXPECT_TRUE(
        ScreenWorld::player().spendGameCurrency(static_cast<unsigned>(before + star), false));
}

TEST_F(LevelUpLayerTest, GoalCardsFanOutAndCreditTheirNectar) {
    ScreenWorld::player().resetLevelsProgress(false);
    LevelProgressData record(1, LevelProgressData::Completed);
    // With all three stars in the record no star pays, so the nectar comes from the two goals and
    // the bonus alone.
    record.recievedStars = 3;
    ScreenWorld::player().setLevelProgressData(record);
    Events::StartedGameSessionData started(Cache::getLevelData(1));
    // Starts a session before the goals are completed, as the report takes its goal cards from the
    // achievements of the session.
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::STARTED_GAME_SESSION, &started);
    completeGoal(0);
    completeGoal(1);
    const auto& goals = AchievementsManager::getInstance()->getSessionAchievements();
    ASSERT_EQ(goals.size(), 2u);
    const unsigned rewards = goals[0].reward + goals[1].reward;
    ScreenWorld::player().addBlockedGameCurrency(rewards);  // as the session added them
    const int before = spendable();
    win(1, 30, 500, 7);
    ASSERT_TRUE(runUntil([&] { return reportDone(); }));
    ASSERT_EQ(screen_->getReportCards().size(), 3u);  // two goals and the bonus nectar
    const float W = Settings::VirtualScreenWidth;
    const float step = 0.017f * W;
    // With three cards the shifts come to -2, 0 and +2 steps from the middle: the first card is
    // pushed left twice, the second moves one step right and is pushed back once, and the last is
    // two steps right and is not pushed.
    for (size_t k = 0; k < 3; ++k) {
        // Each card came 0.017 W right of the one before and pushed the earlier ones left.
        const float expected =
            W / 2 + 2 + step * static_cast<float>(k) - step * static_cast<float>(2 - k);
        EXPECT_NEAR(screen_->getReportCards()[k]->getPositionX(), expected, 0.01f) << k;
    }
    EXPECT_EQ(spendable(), before + static_cast<int>(rewards) + 7);
    EXPECT_EQ(ScreenWorld::player().getBlockedGameCurrency(), 0u);
}

TEST_F(LevelUpLayerTest, TheRankCardShowsForAnEarlyAnswerOnly) {
    world_.connectBackend("player-1");
    const std::string answer = R"({"@class": ".LeaderboardDataResponse", "data": [
        {"rank": 1, "userId": "friend"}, {"rank": 2, "userId": "player-1",
         "externalIds": {"FB": "77"}}]})";
    for (bool early : {true, false}) {
        // Clears the rank stored by the first pass, so the check below can succeed in the second
        // one just through its own answer.
        ScreenWorld::player().setFBRank(1, 0);
        win(1, 300);
        // The first pass leaves an answered request behind, so the list not being empty is not
        // enough in the second; an unanswered request must be there too.
        ASSERT_TRUE(runUntil([&] {
            return !world_.server().requestsOf(".SocialLeaderboardDataRequest").empty() &&
                   world_.server().unansweredCount() > 0;
        }));
        // The report has moved on to its counters by now, so an answer from here on adds no card,
        // though the rank in it is still stored.
        if (!early) {
            ASSERT_TRUE(runUntil([&] { return screen_->getTimeCounter() != nullptr; }));
        }
        world_.server().answer(world_.server().requestCount() - 1, answer);
        ScreenWorld::updateBackend();
        ASSERT_TRUE(runUntil([&] { return reportDone(); }));
        EXPECT_EQ(screen_->getReportCards().size(), early ? 1u : 0u) << early;
        EXPECT_EQ(ScreenWorld::player().getFBRank(1), 2u) << early;
        // Ends the report at once, so the second pass starts without the first one's cards and
        // counters.
        screen_->finishDisappearing();
    }
}

TEST_F(LevelUpLayerTest, TheNextLevelButtonComesASecondAfterTheTimeCounter) {
    win(1, 60);
    ASSERT_TRUE(runUntil([&] { return screen_->getTimeCounter() != nullptr; }));
    // 0.95 s and then 0.1 s more put the two checks at either side of one second, with room for a
    // few frames.
    ScreenWorld::seconds(0.95f);
    EXPECT_FALSE(screen_->getNextLevelButton()->isVisible());
    ScreenWorld::seconds(0.1f);
    EXPECT_TRUE(screen_->getNextLevelButton()->isVisible());
    EXPECT_TRUE(screen_->getRestartButton()->isVisible());  // the buttons came 0.25 s before
    // Level 2 is the newest opened level: its start costs by the level mode's energy.
    EXPECT_EQ(screen_->getNextLevelMark()->isVisible(), Cache::getLevelData(2).useEnergyLevelMode);
}

TEST_F(LevelUpLayerTest, AfterTheLastLevelNoNextLevelButton) {
    const unsigned last = Cache::getMaxLevel();
    ScreenWorld::completeLevelsUpTo(last - 1);
    win(last, 60);
    ASSERT_TRUE(runUntil([&] { return reportDone(); }));
    // Twice the usual delay of the button, so its absence is not a matter of looking too early.
    ScreenWorld::seconds(2);
    EXPECT_FALSE(screen_->getNextLevelButton()->isVisible());
    EXPECT_EQ(ScreenWorld::player().getLastOpenedLevel(), 0u);
}

TEST_F(LevelUpLayerTest, AfterTheLastLevelTheShopStillOpens) {
    ScreenWorld::completeLevelsUpTo(Cache::getMaxLevel() - 1);
    EventLog events({Events::SHOP_BUTTON_PRESSED});
    win(Cache::getMaxLevel(), 60);
    ASSERT_TRUE(runUntil([&] { return reportDone(); }));
    ScreenWorld::seconds(0.3f);
    // The last opened level reads 0 here, which the shop must take as all levels won and not as a
    // low level number that keeps it closed.
    ASSERT_EQ(ScreenWorld::player().getLastOpenedLevel(), 0u);
    EXPECT_TRUE(screen_->getShopButton()->isShoppingAllowed());
    EXPECT_TRUE(screen_->getShopButton()->isBright());
    ScreenWorld::tapOn(*screen_->getShopButton());
    EXPECT_EQ(events.total(), 1);
}

TEST_F(LevelUpLayerTest, TheShopTakesTapsOnlyOnceTheButtonsShow) {
    ScreenWorld::completeLevelsUpTo(5);
    EventLog events({Events::SHOP_BUTTON_PRESSED});
    win(3, 30);
    // The shop button is visible well before the report ends. Until the other buttons show, a tap
    // on it must send nothing.
    ASSERT_TRUE(runUntil([&] { return screen_->getShopButton()->isVisible(); }));
    ScreenWorld::seconds(0.5f);
    ScreenWorld::tapOn(*screen_->getShopButton());
    EXPECT_EQ(events.total(), 0);
    ASSERT_TRUE(runUntil([&] { return reportDone(); }));
    ScreenWorld::seconds(0.3f);
    ScreenWorld::tapOn(*screen_->getShopButton());
    EXPECT_EQ(events.total(), 1);
}

TEST_F(LevelUpLayerTest, ASecondAppearRemovesTheFirstReportsNodes) {
    win(1, 30);
    ASSERT_TRUE(runUntil([&] { return reportDone(); }));
    win(1, 30);
    // No frame has run since the second win(), so the new report has built nothing yet and
    // anything found here would be left from the first.
    EXPECT_TRUE(screen_->getStarColumns().empty());
    EXPECT_EQ(screen_->getTimeCounter(), nullptr);
    ASSERT_TRUE(runUntil([&] { return reportDone(); }));
    EXPECT_EQ(screen_->getStarColumns().size(), 3u);
}

TEST_F(LevelUpLayerTest, DisappearTurnsTouchOffAtOnceAndHidesWhenItEnds) {
    win(1, 30);
    ASSERT_TRUE(runUntil([&] { return reportDone(); }));
    ScreenWorld::seconds(0.3f);
    EventLog events({Events::EXIT_TO_MAP_BUTTON_PRESSED, Events::SHOP_BUTTON_PRESSED});
    screen_->Disappear();
    // Tapped with no frame in between, so touch has to be off from the call itself and not from
    // the end of the hiding.
    ScreenWorld::tapOn(*screen_->getExitButton());
    EXPECT_EQ(events.total(), 0);
    ScreenWorld::seconds(0.5f);
    EXPECT_FALSE(screen_->isVisible());
    EXPECT_TRUE(screen_->getStarColumns().empty());
    // Once hidden, the screen gives null and empty lists rather than pointers to nodes it has
    // removed.
    EXPECT_EQ(screen_->getCaloriesCounter(), nullptr);
}

TEST_F(LevelUpLayerTest, RestartIsAReplayByItsEnergyAndPlayAfterFollowsThePendingAction) {
    ScreenWorld::completeLevelsUpTo(3);  // 4 newest; level 3 needs energy for replays too
    win(3, 30);
    ASSERT_TRUE(runUntil([&] { return reportDone(); }));
    ScreenWorld::seconds(0.3f);
    EventLog events({Events::RESTART_BUTTON_PRESSED, Events::PLAY_NEXT_LEVEL});
    ScreenWorld::player().resetEnergy();
    ScreenWorld::tapOn(*screen_->getRestartButton());
    ASSERT_NE(ScreenWorld::stack().getLastLayer(), nullptr);
    EXPECT_EQ(ScreenWorld::stack().getLastLayer()->getType(), SplashLayer::BuyEnergy);
    ScreenWorld::stack().popLastLayer();
    ScreenWorld::player().addEnergy(2);
    ScreenWorld::tapOn(*screen_->getRestartButton());
    EXPECT_EQ(events[Events::RESTART_BUTTON_PRESSED], 1);
    // The tap on restart left that as the pending action, so this event repeats the restart and
    // does not start the next level.
    ScreenWorld::dispatcher().dispatchCustomEvent("on_play_after");
    EXPECT_EQ(events[Events::RESTART_BUTTON_PRESSED], 2);
    screen_->setVisible(false);
    ScreenWorld::dispatcher().dispatchCustomEvent("on_play_after");
    // The total still being 2 shows that the hidden screen ignored the event, and that
    // PLAY_NEXT_LEVEL was not sent at any point.
    EXPECT_EQ(events.total(), 2);
}

// The pack's levels with two star goals of time 0 (no level of the pack has one): level 1's
// second star and level 2's third.
class LevelUpLayerZeroStarTimeTest : public LevelUpLayerTest {
protected:
    void SetUp() override {
        std::ifstream file(std::string(VELMORA_BIN_DIR) + "/content/Settings/Levels.data",
                           std::ios::binary);
        std::stringstream sealed;
        sealed << file.rdbuf();
        const std::optional<std::string> json = envelope::open(sealed.str());
        // The optional is empty when the file cannot be opened as an envelope, so this must come
        // before it is dereferenced below.
        ASSERT_TRUE(json.has_value());
        rapidjson::Document levels;
        levels.Parse(json->c_str());
        ASSERT_TRUE(levels.IsArray());
        // Indices count from 0: [0] with [1] is level 1's second star, and [1] with [2] on the
        // next line is level 2's third.
        levels[0]["Stars"][1]["Time"] = 0;
        levels[1]["Stars"][2]["Time"] = 0;
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        levels.Accept(writer);
        world_.overrideSettings("Levels.data", envelope::seal(text.GetString()));
        // Comes last because it boots the world, and the changed pack has to be in place by then.
        LevelUpLayerTest::SetUp();
    }

    // Every text on the screen, the report's included.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        // A named std::function, since the lambda has to call itself for the children; it walks
        // the whole tree below the screen, each node before its children.
        const std::function<void(const ve::Node&)> collect = [&](const ve::Node& node) {
            if (const auto* text = dynamic_cast<const RText*>(&node)) {
                texts.push_back(text->getString());
            }
            for (const ve::Node* child : node.getChildren()) {
                collect(*child);
            }
        };
        collect(*screen_);
        return texts;
    }
};

TEST_F(LevelUpLayerZeroStarTimeTest, AStarOfTimeZeroIsEarnedOnEveryWinAndPaidOnce) {
    const LevelData first = Cache::getLevelData(1);
    const LevelData second = Cache::getLevelData(2);
    ASSERT_EQ(first.stars[1].time, 0);
    ASSERT_EQ(second.stars[2].time, 0);
    const struct {
        const char* name;
        unsigned level;
        unsigned starsBefore;
        std::vector<bool> lit;
        size_t bursts;
        int nectar;
        // The highest star earned and not the number of lit ones: in the last row stars 1 and 3
        // are lit, which makes two, and the record says 3.
        unsigned recordStars;
    } table[] = {
        {"a slow first win earns the second star",
         1,
         0,
         {true, true, false},
         2,
         static_cast<int>(first.stars[0].nectar + first.stars[1].nectar),
         2},
        {"a replay after it pays nothing again", 1, 2, {true, true, false}, 0, 0, 2},
        {"a third star of time 0 shines past a missed second",
         2,
         0,
         {true, false, true},
         2,
         static_cast<int>(second.stars[0].nectar + second.stars[2].nectar),
         3},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const LevelData level = Cache::getLevelData(row.level);
        ScreenWorld::player().resetLevelsProgress(false);
        AchievementsManager::getInstance()->resetProgress();
        ScreenWorld::completeLevelsUpTo(row.level - 1);
        if (row.starsBefore > 0) {
            LevelProgressData record(row.level, LevelProgressData::Completed);
            record.recievedStars = row.starsBefore;
            record.bestTime = 400;
            ScreenWorld::player().setLevelProgressData(record);
        }
        bursts_.clear();
        const int before = spendable();
        win(row.level, level.stars[0].time + 20);  // slower than every star time but 0
        ASSERT_TRUE(runUntil([&] { return reportDone(); }));
        EXPECT_EQ(litStars(), row.lit);
        EXPECT_EQ(bursts_.size(), row.bursts);
        EXPECT_EQ(spendable(), before + row.nectar);
        EXPECT_EQ(ScreenWorld::player().getBlockedGameCurrency(), 0u);
        EXPECT_EQ(ScreenWorld::player().getLevelProgressData(row.level).recievedStars,
                  row.recordStars);
        ASSERT_EQ(screen_->getStarColumns().size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const std::string shown =
                static_cast<StarColumn*>(screen_->getStarColumns()[i])->getTimeText()->getString();
            // A star without a time shows a dash. For the others rfind() with position 0 tests
            // that the text starts with the whole seconds and a space.
            if (level.stars[i].time == 0) {
                EXPECT_EQ(shown, "-") << "star " << i + 1;
            } else {
                EXPECT_EQ(
                    shown.rfind(std::to_string(static_cast<int>(level.stars[i].time)) + " ", 0), 0u)
                    << "star " << i + 1 << ": " << shown;
            }
        }
        // A share worked out by dividing by a star time of 0 would come out as nan or inf, so none
        // of the texts may contain either.
        for (const std::string& text : shownTexts()) {
            EXPECT_EQ(text.find("nan"), std::string::npos) << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << text;
        }
        EXPECT_EQ(screen_->getTimeCounter()->getString(),
                  std::to_string(static_cast<int>(level.stars[0].time + 20)));
    }
}

TEST_F(LevelUpLayerZeroStarTimeTest, TheLevelStartShowsADashUnderIt) {
    LevelLayer* start = world_.show(LevelLayer::create());
    start->setVisible(true);
    start->setLevel(1, false);
    ASSERT_EQ(start->getStarColumns().size(), 3u);
    EXPECT_EQ(start->getStarColumns()[1]->getTimeText()->getString(), "-");
    // The first star of the same level has a real time, so this shows that the dash belongs to the
    // zero and not to every column.
    EXPECT_NE(start->getStarColumns()[0]->getTimeText()->getString(), "-");
}

TEST_F(LevelUpLayerTest, NoSessionNoReport) {
    ve::ScopedLogCapture log;
    // Without statistics there is nothing to show: the screen stays hidden and logs the reason.
    screen_->Appear(nullptr);
    EXPECT_FALSE(screen_->isVisible());
    EXPECT_TRUE(log.contains("No session to report"));
}

}  // namespace
