/*
 * Checks how wins, session starts, insect deaths and leaderboard results change the record of each
 * level and the frontier, the level that is Current. Most tests send a level-up through the
 * world's dispatcher; the player reads time and score from the gameplay, updates the record, opens
 * the next level and saves, and a LEVEL_DONE event goes to the backend. Other tests store or merge
 * records directly. Backend answers arrive only over two updates, one that sends and one that
 * hands over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "game/ui/screens/FriendsLadderMerge.h"
#include "services/backend/GSData.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::FakeInsect;
using player_test::PlayerWorld;

// Each test boots a world of its own, so records, file and backend requests start fresh.
class LevelProgressTest : public ::testing::Test {
protected:
    void SetUp() override { player_ = world_.boot(); }

    // Completes the levels 1 to n in order, each won in 30 s.
    void winLevelsUpTo(unsigned n) {
        // The order matters, as only a win of the current level moves the frontier. With n = 0
        // nothing is won, which the row of the fresh player uses.
        for (unsigned level = 1; level <= n; ++level) {
            world_.levelUp(level, 30, 100);
        }
    }

    PlayerWorld world_;
    PlayerDataManager* player_ = nullptr;
};

// The star times are inclusive: on level 1 a win in 40 s still gives 3 stars and one in 60 s gives
// 2. However slow it is, a win gives at least one, as 500 s shows. Level 3 allows 3 stars even at
// 900 s, so the times belong to the level.
TEST_F(LevelProgressTest, StarsFollowTheStarTimes) {
    const struct {
        unsigned level;
        unsigned time;
        unsigned stars;
    } table[] = {{1, 40, 3}, {1, 41, 2}, {1, 60, 2}, {1, 61, 1}, {1, 500, 1}, {3, 900, 3}};
    for (const auto& row : table) {
        // Stars are never lowered, so without the reset the 3 stars of the first row would hide
        // the results of the next ones.
        player_->resetLevelsProgress(false);
        // Makes the row's level the current one, so that level 3 can be won without winning 1 and
        // 2 first.
        player_->openLevels(static_cast<int>(row.level), false);
        world_.levelUp(row.level, row.time, 10);
        EXPECT_EQ(player_->getLevelProgressData(row.level).recievedStars, row.stars)
            << "level " << row.level << " in " << row.time << " s";
    }
}

TEST_F(LevelProgressTest, StarsAreNeverLoweredByASlowerWin) {
    world_.levelUp(1, 30, 10);
    // On its own 200 s would earn one star.
    world_.levelUp(1, 200, 10);
    EXPECT_EQ(player_->getLevelProgressData(1).recievedStars, 3u);
}

// The rows build on one record. The score of the best time belongs to that time, so it drops from
// 1000 to 700 when 45 s beats 50 s, while the best score stays at 1000. The slow win with 2000
// points then changes only the best score.
TEST_F(LevelProgressTest, BestTimeAndItsScoreAndTheLevelDoneEvent) {
    backend::ScriptedBackend& server = world_.connectBackend();
    server.setStandingAnswer(".LogEventRequest", R"({"@class": ".LogEventResponse"})");
    LevelProgressData record(1, LevelProgressData::Completed);
    record.bestTime = 50;
    record.scoreOfBestTime = 900;
    record.bestScore = 900;
    // Stored directly, without a level-up, so it adds no LEVEL_DONE request to the three counted
    // below.
    player_->setLevelProgressData(record);

    const struct {
        unsigned time;
        int score;
        int bestTime;
        int scoreOfBestTime;
        int bestScore;
    } table[] = {
        {50, 1000, 50, 1000, 1000},  // the same time with more points
        {45, 700, 45, 700, 1000},    // a better time
        {60, 2000, 45, 700, 2000},   // a slower win raises only the best score
    };
    for (const auto& row : table) {
        world_.levelUp(1, row.time, row.score);
        const LevelProgressData after = player_->getLevelProgressData(1);
        EXPECT_EQ(after.bestTime, row.bestTime) << row.time;
        EXPECT_EQ(after.scoreOfBestTime, row.scoreOfBestTime) << row.time;
        EXPECT_EQ(after.bestScore, row.bestScore) << row.time;
        EXPECT_TRUE(after.played);
    }

    // The message is logged when the answers are handed over, so the capture has to begin before
    // the two updates.
    ve::ScopedLogCapture log;
    world_.updateBackend();  // sends the requests
    world_.updateBackend();  // hands over the answers
    const auto sent = server.requestsOf(".LogEventRequest");
    // One request for each level-up, including the slower win that improved no time.
    ASSERT_EQ(sent.size(), 3u);
    const backend::GSData last = sent.back();
    EXPECT_EQ(last.GetString("eventKey").value_or(""), "LEVEL_DONE");
    const auto attributes = last.GetGSDataObject("attributes");
    ASSERT_TRUE(attributes);
    // The event carries the record's best time with its score, 45 and 700, not the 60 s and 2000
    // points just played.
    EXPECT_EQ(attributes->GetLong("TIME").value_or(0), 45);
    EXPECT_EQ(attributes->GetLong("SCORE").value_or(0), 700);
    EXPECT_EQ(attributes->GetLong("LEVEL").value_or(0), 1);
    EXPECT_TRUE(log.contains("Gamesparks has dispatched a level event"));
}

TEST_F(LevelProgressTest, TheLevelDoneEventIsDurableAndKeptWhileSignedOut) {
    // An empty player id stands for being signed out; the event then waits in the queue of durable
    // requests and is not dropped.
    world_.connectBackend("");
    world_.levelUp(1, 30, 100);
    EXPECT_EQ(backend::GS::getInstance()->pendingDurableCount(), 1u);
}

TEST_F(LevelProgressTest, WinningTheCurrentLevelOpensTheNextOneOnly) {
    winLevelsUpTo(3);
    EXPECT_EQ(player_->getLevelState(3), LevelProgressData::Completed);
    EXPECT_EQ(player_->getLevelState(4), LevelProgressData::Current);
    // Level 2 is no longer the current level, so winning it again must not move the frontier from
    // 4 to 5.
    world_.levelUp(2, 30, 100);  // a replay of a completed level
    EXPECT_EQ(player_->getLevelState(4), LevelProgressData::Current);
    EXPECT_EQ(player_->getLevelState(5), LevelProgressData::Locked);
    EXPECT_EQ(player_->getNumberCompletedLevels(), 3u);
    EXPECT_EQ(player_->getLastCompletedLevel(), 3u);

    const rapidjson::Document file = world_.playerDocument();
    // The array counts from 0, so index 3 is level 4.
    EXPECT_EQ(file["LevelsProgress"][3]["State"].GetInt(), LevelProgressData::Current);
}

// Levels won past the frontier (a skipped level, or a file written before wins were kept): 1 and 3
// to 4 Completed with their stars, 2 Current, 5 Locked. Nothing that records or merges a result
// turns a won level back; a win of the frontier moves it past every won level.
TEST_F(LevelProgressTest, AWonLevelAboveTheFrontierStaysWon) {
    // The same id is used to sign in, so the merge takes the entries made below for the player's
    // own.
    constexpr const char* kPlayer = "player-1";
    // Builds a leaderboard answer with a single entry, keyed by its level.
    const auto own = [kPlayer](unsigned level, int time, int score) {
        return "{\"LEVELS.LEVEL." + std::to_string(level) + "\": [{\"userId\": \"" + kPlayer +
               "\", \"TIME\": " + std::to_string(time) + ", \"SCORE\": " + std::to_string(score) +
               "}]}";
    };
    // Each row connects its backend again, so the lambdas reach it through this pointer, which is
    // set before act() runs.
    backend::ScriptedBackend* server = nullptr;
    // The level's record stored back in another state, its figures kept.
    const auto store = [this](unsigned level, LevelProgressData::LevelState state) {
        LevelProgressData record = player_->getLevelProgressData(level);
        record.state = state;
        player_->setLevelProgressData(record);
    };
    // The last two fields are the states expected of levels 2 and 5. Winning level 2 makes 5
    // Current, since 3 and 4 are already won. Merging an own result for level 4 opens 5 as well
    // but leaves 2 Current, so two levels can be Current at once. The other rows must leave both
    // where they were.
    const struct {
        const char* what;
        std::function<void()> act;
        LevelProgressData::LevelState second;
        LevelProgressData::LevelState fifth;
    } table[] = {
        {"a win of the frontier", [&] { world_.levelUp(2, 30, 100); }, LevelProgressData::Completed,
         LevelProgressData::Current},
        {"a replay won above it", [&] { world_.levelUp(3, 200, 5); }, LevelProgressData::Current,
         LevelProgressData::Locked},
        {"a won level stored as Current", [&] { store(3, LevelProgressData::Current); },
         LevelProgressData::Current, LevelProgressData::Locked},
        {"a won level stored as Locked", [&] { store(4, LevelProgressData::Locked); },
         LevelProgressData::Current, LevelProgressData::Locked},
        {"the frontier stored as won", [&] { store(2, LevelProgressData::Completed); },
         LevelProgressData::Completed, LevelProgressData::Current},
        {"the friends' merge below the frontier",
         [&] { player_->mergeFriendsProgress(backend::GSData::fromJSON(own(1, 20, 900))); },
         LevelProgressData::Current, LevelProgressData::Locked},
        {"the friends' merge of a won level, which opens the one after it",
         [&] { player_->mergeFriendsProgress(backend::GSData::fromJSON(own(4, 20, 900))); },
         LevelProgressData::Current, LevelProgressData::Current},
        {"the friends' progress asked and answered",
         [&] {
             // The answer is queued before the request is made; the first update then sends the
             // request and the second delivers the answer.
             server->answerNext(own(3, 25, 800));
             player_->updateFBProgress();
             world_.updateBackend();
             world_.updateBackend();
         },
         LevelProgressData::Current, LevelProgressData::Locked},
        {"the ladder's own entry of a won level",
         [&] {
             LevelProgressData record = player_->getLevelProgressData(3);
             PlayerLevelData entry;
             entry.rank = 1;
             entry.time = 20;
             entry.score = 900;
             // ASSERT_TRUE returns from the lambda only, which is why the lambda must return void;
             // after a failure the row's checks still run.
             ASSERT_TRUE(FriendsLadderMerge::mergeOwnEntry(record, entry, Cache::getLevelData(3)));
             player_->setLevelProgressData(record);
         },
         LevelProgressData::Current, LevelProgressData::Locked},
    };
    for (const auto& row : table) {
        server = &world_.connectBackend(kPlayer);
        player_->resetLevelsProgress(false);
        // Has to come before the wins are stored, because opening a level locks the levels above
        // it and drops their results.
        player_->openLevels(2, false);
        for (unsigned level : {1u, 3u, 4u}) {
            LevelProgressData won(level, LevelProgressData::Completed);
            // Two stars are the floor checked below. Some rows bring a faster time that may earn a
            // third, so the check is for at least 2.
            won.recievedStars = 2;
            won.bestTime = 50;
            won.played = true;
            player_->setLevelProgressData(won);
        }
        row.act();
        for (unsigned level : {1u, 3u, 4u}) {
            const LevelProgressData after = player_->getLevelProgressData(level);
            EXPECT_EQ(after.state, LevelProgressData::Completed) << row.what << ", level " << level;
            EXPECT_GE(after.recievedStars, 2u) << row.what << ", level " << level;
        }
        EXPECT_EQ(player_->getLevelState(2), row.second) << row.what;
        EXPECT_EQ(player_->getLevelState(5), row.fifth) << row.what;
    }
}

// The file of a player who won level 3 while level 2 was the frontier, then level 2, when that
// win still made level 3 Current again: it loads, level 3 plays as the frontier and its win opens
// level 4.
TEST_F(LevelProgressTest, AFileWithAWonLevelMadeCurrentAgainPlaysOn) {
    // In these records State 2 is Completed and 3 is Current. Level 3 is therefore the frontier
    // although it already has a time, stars and a score from its earlier win.
    world_.putPlayerFile(R"({"LevelsProgress": [
        {"Level": 1, "State": 2, "BestTime": 30, "ScoreOfBestTime": 100, "BestScore": 100,
         "RecievedStars": 3, "Played": true},
        {"Level": 2, "State": 2, "BestTime": 30, "ScoreOfBestTime": 100, "BestScore": 100,
         "RecievedStars": 3, "Played": true},
        {"Level": 3, "State": 3, "BestTime": 45, "ScoreOfBestTime": 300, "BestScore": 300,
         "RecievedStars": 2, "Played": true},
        {"Level": 4, "State": 0}, {"Level": 5, "State": 0}]})");
    player_ = world_.restart();
    EXPECT_EQ(player_->getCurrentLevel(), 3u);
    // Slower and with fewer points than the stored 45 s and 300, so the win must complete the
    // level without touching those figures.
    world_.levelUp(3, 60, 50);
    const LevelProgressData third = player_->getLevelProgressData(3);
    EXPECT_EQ(third.state, LevelProgressData::Completed);
    EXPECT_GE(third.recievedStars, 2u);
    EXPECT_EQ(third.bestTime, 45);
    EXPECT_EQ(third.bestScore, 300);
    EXPECT_EQ(player_->getCurrentLevel(), 4u);
    EXPECT_EQ(world_.playerDocument()["LevelsProgress"][3]["State"].GetInt(),
              LevelProgressData::Current);
}

// Without the gameplay's readers a win cannot be read: nothing is recorded, and the missing
// readers are said once however many wins arrive.
TEST_F(LevelProgressTest, WithoutTheGameplayReadersAWinRecordsNothingAndIsLoggedOnce) {
    // Takes away the functions through which the player learns the time and score of a win.
    GameplayFacts::resetReaders();
    ve::ScopedLogCapture log;
    winLevelsUpTo(2);
    EXPECT_EQ(player_->getLevelState(1), LevelProgressData::Current);
    EXPECT_EQ(player_->getNumberCompletedLevels(), 0u);
    // Two wins arrived, but the message appears once.
    EXPECT_EQ(log.count("no gameplay readers installed"), 1u);
}

// Levels 1 to 3 are won, 4 is locked and 5 is won; the count ends at the gap and leaves out level
// 5. Level 4 can be stored as Locked because it has not been won before.
TEST_F(LevelProgressTest, CompletedLevelsCountUpToTheFirstLockedOne) {
    for (unsigned level = 1; level <= 5; ++level) {
        player_->setLevelProgressData(LevelProgressData(
            level, level == 4 ? LevelProgressData::Locked : LevelProgressData::Completed));
    }
    EXPECT_EQ(player_->getNumberCompletedLevels(), 3u);
}

TEST_F(LevelProgressTest, OpeningALevelDropsItsResultsAndLocksTheLevelsAbove) {
    winLevelsUpTo(3);
    // Unlike a stored record, this call does turn won levels back: level 2 loses its stars and
    // time, and level 3 becomes Locked although it was won.
    player_->openLevels(2, true);
    EXPECT_EQ(player_->getLevelState(1), LevelProgressData::Completed);
    const LevelProgressData opened = player_->getLevelProgressData(2);
    EXPECT_EQ(opened.state, LevelProgressData::Current);
    EXPECT_EQ(opened.recievedStars, 0u);
    // A best time of -1 means that the level has no time yet.
    EXPECT_EQ(opened.bestTime, -1);
    EXPECT_EQ(player_->getLevelState(3), LevelProgressData::Locked);
    // Moving the frontier forward marks the levels it passes without a win as Opened, not
    // Completed.
    player_->openLevels(4, false);
    EXPECT_EQ(player_->getLevelState(2), LevelProgressData::Opened);
    EXPECT_EQ(player_->getLevelState(3), LevelProgressData::Opened);
}

// Storing a won record moves the frontier just as a level-up does, with no event sent.
TEST_F(LevelProgressTest, ARecordTakenFromTheLeaderboardMovesTheFrontier) {
    player_->setLevelProgressData(LevelProgressData(1, LevelProgressData::Completed));
    EXPECT_EQ(player_->getLevelState(2), LevelProgressData::Current);
    EXPECT_EQ(player_->getCurrentLevel(), 2u);
}

TEST_F(LevelProgressTest, ARecordCompletingTheLastLevelOpensNoLevelPastIt) {
    // The map is ordered by level, so its last key is the highest level of the game.
    const unsigned last = player_->getLevelsProgress().rbegin()->first;
    player_->openLevels(static_cast<int>(last), false);
    player_->setLevelProgressData(LevelProgressData(last, LevelProgressData::Completed));
    EXPECT_EQ(player_->getLevelsProgress().rbegin()->first, last);
    // 0 means that no level is current, which is the normal state once the last one is won.
    EXPECT_EQ(player_->getLastOpenedLevel(), 0u);
}

// The highest reached level is the one after the last win, but once all are won there is none
// after it and the last level itself is the answer. It thus differs from getLastOpenedLevel(),
// which then gives 0.
TEST_F(LevelProgressTest, TheHighestReachedLevelOutlivesTheLastWin) {
    const unsigned last = player_->getLevelsProgress().rbegin()->first;
    const struct {
        const char* name;
        unsigned won;  // levels 1 to `won` completed, the next one opened (none past the last)
        unsigned reached;
    } table[] = {
        {"a fresh player", 0, 1},
        {"three levels won", 3, 4},
        {"every level won, none current", last, last},
    };
    for (const auto& row : table) {
        // The rows share one player, so the wins of the row before have to go first.
        player_->resetLevelsProgress(false);
        winLevelsUpTo(row.won);
        EXPECT_EQ(player_->getHighestReachedLevel(), row.reached) << row.name;
    }
    // Relies on the table's last row, which leaves every level won.
    EXPECT_EQ(player_->getLastOpenedLevel(), 0u) << "the current level stays none after the last";
    player_->openLevels(0, false);  // every level Locked
    EXPECT_EQ(player_->getHighestReachedLevel(), 0u) << "nothing reached";
}

TEST_F(LevelProgressTest, TheStoreAchievementsOfCompletedLevels) {
    player_->resetLevelsProgress(false);
    winLevelsUpTo(4);
    // Four completed levels are too few for an achievement, and they count towards the ten below.
    EXPECT_TRUE(world_.unlockedAchievements().empty());
    // A game of 12 levels: the tenth completed level unlocks the first achievement.
    std::string levels = "[";
    for (int level = 1; level <= 12; ++level) {
        levels += level > 1 ? "," : "";
        levels += R"({"Level": )";
        levels += std::to_string(level);
        levels += R"(, "Plant": "Plant1"})";
    }
    levels += "]";
    // The longer level list takes effect with the restart. The four wins come back from the player
    // file, so the loop goes on at level 5.
    world_.putSettings("Levels.data", levels);
    player_ = world_.restart();
    for (unsigned level = 5; level <= 9; ++level) {
        world_.levelUp(level, 30, 100);
    }
    // Nine levels are complete at this point, which shows that the achievement comes exactly with
    // the tenth.
    EXPECT_TRUE(world_.unlockedAchievements().empty());
    world_.levelUp(10, 30, 100);
    EXPECT_EQ(world_.unlockedAchievements(), std::vector<std::string>{"achievementLevels10"});
}

TEST_F(LevelProgressTest, TheRecordIsMadeAfterTheRootSceneHeardTheLevelUp) {
    // The root scene shows the results screen from its own listener at priority 1.
    std::vector<std::string> heard;
    ve::EventListenerCustom* rootScene =
        ve::EventListenerCustom::create(Events::LEVEL_UP, [&](ve::EventCustom*) {
            heard.push_back("root scene: level 1 " + std::to_string(player_->getLevelState(1)));
        });
    // Lower priorities are called first: this listener at 1 still sees level 1 as Current (3), and
    // the one at 3 sees it Completed (2). The player's own listener must therefore stay between
    // them, or the results screen would no longer find the state from before the win.
    world_.dispatcher().addEventListenerWithFixedPriority(rootScene, 1);
    ve::EventListenerCustom* later =
        ve::EventListenerCustom::create(Events::LEVEL_UP, [&](ve::EventCustom*) {
            heard.push_back("after: level 1 " + std::to_string(player_->getLevelState(1)));
        });
    world_.dispatcher().addEventListenerWithFixedPriority(later, 3);
    world_.levelUp(1, 30, 100);
    EXPECT_EQ(heard, (std::vector<std::string>{"root scene: level 1 3", "after: level 1 2"}));
}

// Only the change to played is worth a write; the second session finds the mark already set and
// saves nothing.
TEST_F(LevelProgressTest, TheFirstSessionOfALevelMarksItPlayedAndSavesOnce) {
    world_.forgetWrites();
    world_.startSession(2);
    EXPECT_TRUE(player_->isLevelPlayed(2));
    EXPECT_EQ(world_.playerWrites(), 1);
    world_.startSession(2);
    EXPECT_EQ(world_.playerWrites(), 1);
}

TEST_F(LevelProgressTest, EatenFreeBeesCountOnTheCurrentLevelUntilItsLimit) {
    // The deaths are counted on the level that Cache names as current, so it has to be set before
    // the first one.
    Cache::setCurrentLevel(1);
    FakeInsect freeBee{{"Bee", InsectType::FreeBonus, true, 5}};
    FakeInsect paidBee{{"Bee", InsectType::PaidBonus, true, 5}};
    FakeInsect bitingBee{{"Bee", InsectType::FreeBonus, false, 5}};
    // Each of the first two bees differs from the counted one in a single value, the type or the
    // flag, and neither may raise the count. Only the free bee does, so it stands at 1 after three
    // deaths.
    for (FakeInsect* insect : {&paidBee, &bitingBee, &freeBee}) {
        Events::InsectBeganDyingData data(player_test::asInsect(*insect));
        world_.dispatch(Events::INSECT_BEGAN_DYING, &data);
    }
    EXPECT_EQ(player_->getLevelProgressData(1).eatenFreeBee, 1u);
    EXPECT_FALSE(player_->isBannedFreeBee());
    Events::InsectBeganDyingData again(player_test::asInsect(freeBee));
    // The second free bee reaches the limit of level 1: the count becomes 2, the bees are banned
    // there and the count is in the file.
    world_.dispatch(Events::INSECT_BEGAN_DYING, &again);
    EXPECT_TRUE(player_->isBannedFreeBee());
    EXPECT_EQ(world_.playerDocument()["LevelsProgress"][0]["EatenFreeBee"].GetInt(), 2);
    Cache::setCurrentLevel(2);  // no limit there
    EXPECT_FALSE(player_->isBannedFreeBee());
}

// The session's clock runs in fractions of a second; the level's records count whole seconds.
TEST_F(LevelProgressTest, AWinIsTimedInTheSessionsWholeSeconds) {
    // The fraction is cut off, not rounded: 41 s would already cost the third star on level 1.
    world_.levelUp(1, 40.98f, 100);
    EXPECT_EQ(player_->getLevelProgressData(1).bestTime, 40);
    EXPECT_EQ(player_->getLevelProgressData(1).recievedStars, 3u);
    // 40.2 s also counts as 40, so this is an equal time with more points and its score replaces
    // the 100.
    world_.levelUp(1, 40.2f, 300);
    EXPECT_EQ(player_->getLevelProgressData(1).scoreOfBestTime, 300);
}

// The player file of a session that ended in a level-up, as the game and the data tool read it.
TEST_F(LevelProgressTest, ThePlayerFileOfAWonSessionReadsBack) {
    // The session start marks the level as played; the win that follows fills in the rest of the
    // record.
    world_.startSession(1);
    world_.levelUp(1, 52, 1234);
    const rapidjson::Document file = world_.playerDocument();
    const auto& first = file["LevelsProgress"][0];
    EXPECT_EQ(first["State"].GetInt(), LevelProgressData::Completed);
    EXPECT_EQ(first["BestTime"].GetInt(), 52);
    EXPECT_EQ(first["ScoreOfBestTime"].GetInt(), 1234);
    EXPECT_EQ(first["BestScore"].GetInt(), 1234);
    // 52 s lies between the star times of 40 and 60, which gives 2 stars.
    EXPECT_EQ(first["RecievedStars"].GetInt(), 2);
    EXPECT_TRUE(first["Played"].GetBool());
    EXPECT_EQ(file["LevelsProgress"][1]["State"].GetInt(), LevelProgressData::Current);

    const std::string tool = std::string(VELMORA_BIN_DIR) + "/velmora-data";
    if (!std::filesystem::exists(tool)) {
        // Skipping comes after the checks made in this process, so those run even when the tool is
        // not built.
        GTEST_SKIP() << "velmora-data is not built";
    }
    const std::string decoded = world_.writable("decoded.json");
    // The shell sends the tool's output to a file, and the status is 0 only if the command
    // succeeded.
    ASSERT_EQ(std::system((tool + " decode " + world_.playerFile() + " > " + decoded).c_str()), 0);
    rapidjson::Document byTool;
    byTool.Parse(ve::FileUtils::getInstance()->getStringFromFile(decoded).c_str());
    ASSERT_FALSE(byTool.HasParseError());
    // RapidJSON compares whole documents by value and ignores the order of object members, so the
    // tool may print them in another order.
    EXPECT_TRUE(byTool == file);
}

}  // namespace
