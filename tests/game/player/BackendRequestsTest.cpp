/*
 * Checks how local level results are reconciled with the backend's leaderboards and how they are
 * sent there. The first half calls the merge directly on small tables, with leaderboard JSON
 * assembled by the helpers, and looks at the changed table and the returned list of levels to
 * upload. The second half boots a player against a scripted backend and follows the request, the
 * merge of its answer and the uploads in the durable queue. Requests and answers move when the
 * world updates the backend, so a scripted answer has to be set before the update that uses it.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/player/FriendsProgressMerge.h"
#include "services/backend/GSData.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;
using Table = std::map<unsigned, LevelProgressData>;

constexpr const char* kPlayer = "player-1";

// For example, entry(45, 100) gives {"userId": "player-1", "TIME": 45, "SCORE": 100}. The id goes
// in unescaped, so it must not contain quotes or backslashes.
std::string entry(int time, int score, const char* userId = kPlayer) {
    return std::string(R"({"userId": ")") + userId + R"(", "TIME": )" + std::to_string(time) +
           R"(, "SCORE": )" + std::to_string(score) + "}";
}

// Gives a bare member without braces, such as "LEVELS.LEVEL.3": [...], so that several can be
// joined with commas before object() closes them into one document. Empty entries make an empty
// list.
std::string board(unsigned level, const std::string& entries) {
    return "\"LEVELS.LEVEL." + std::to_string(level) + "\": [" + entries + "]";
}

// The members as one JSON object.
std::string object(const std::string& members) {
    std::string text = "{";
    text += members;
    text += "}";
    return text;
}

// One result supplies both scores, as for a level won once; a test that needs a best score from
// another run sets it afterwards.
LevelProgressData completed(unsigned level, int bestTime, int scoreOfBestTime) {
    LevelProgressData record(level, LevelProgressData::Completed);
    record.bestTime = bestTime;
    record.scoreOfBestTime = scoreOfBestTime;
    record.bestScore = scoreOfBestTime;
    return record;
}

Table lockedTable(unsigned from, unsigned to) {
    Table table;
    for (unsigned level = from; level <= to; ++level) {
        table[level] = LevelProgressData(level, LevelProgressData::Locked);
    }
    return table;
}

class FriendsProgressMergeTest : public ::testing::Test {
protected:
    void SetUp() override { world_.loadSettings(); }

    // The table is changed in place, and the returned levels are those to send to the backend.
    // Leaderboards above maxLevel are ignored.
    std::vector<unsigned> merge(Table& table, const std::string& members,
                                unsigned maxLevel = 5) const {
        return FriendsProgressMerge::merge(table, backend::GSData::fromJSON(object(members)),
                                           kPlayer, maxLevel);
    }

    PlayerWorld world_;
};

// Time decides first: 40 beats 45. At equal times the score decides: 900 beats 800. In both cases
// the level is returned for upload and the local time stays.
TEST_F(FriendsProgressMergeTest, ABetterLocalResultIsUploaded) {
    const struct {
        const char* name;
        LevelProgressData local;
        std::string remote;
    } table[] = {
        {"a shorter time", completed(3, 40, 900), entry(45, 100)},
        {"the same time with more points", completed(3, 45, 900), entry(45, 800)},
    };
    for (const auto& row : table) {
        Table levels = lockedTable(1, 5);
        levels[3] = row.local;
        EXPECT_EQ(merge(levels, board(3, row.remote)), (std::vector<unsigned>{3})) << row.name;
        EXPECT_EQ(levels[3].bestTime, row.local.bestTime) << row.name;
    }
}

// At the same time of 45 the backend's 1000 points beat the local 900, so the result of the best
// time is replaced. The best score stays at 1200, the higher value, and the stars and bees, which
// an entry does not carry, are kept. The rank does not survive the replacement and goes from 4 to
// 0.
TEST_F(FriendsProgressMergeTest, ABetterBackendResultIsTakenWithoutLoweringWhatTheBackendLacks) {
    Table levels = lockedTable(1, 5);
    LevelProgressData local = completed(3, 45, 900);
    local.bestScore = 1200;
    local.recievedStars = 3;
    local.eatenFreeBee = 2;
    local.fbRank = 4;
    levels[3] = local;
    EXPECT_TRUE(merge(levels, board(3, entry(45, 1000))).empty());
    const LevelProgressData& merged = levels[3];
    EXPECT_EQ(merged.state, LevelProgressData::Completed);
    EXPECT_EQ(merged.bestTime, 45);
    EXPECT_EQ(merged.scoreOfBestTime, 1000);
    EXPECT_EQ(merged.bestScore, 1200);
    EXPECT_EQ(merged.recievedStars, 3u);
    EXPECT_EQ(merged.eatenFreeBee, 2u);
    EXPECT_EQ(merged.fbRank, 0u);
    EXPECT_TRUE(merged.played);
}

// An entry carries a time and a score but no stars, so the merge has to derive them from the time:
// 40 earns 3, 55 earns 2 and 300 earns 1.
TEST_F(FriendsProgressMergeTest, ADownloadedRecordEarnsTheStarsOfItsTime) {
    const struct {
        int time;
        unsigned stars;
    } table[] = {{40, 3}, {55, 2}, {300, 1}};
    for (const auto& row : table) {
        Table levels = lockedTable(1, 5);
        merge(levels, board(1, entry(row.time, 10)));
        EXPECT_EQ(levels[1].recievedStars, row.stars) << row.time;
        EXPECT_EQ(levels[1].bestScore, 10);
    }
}

TEST_F(FriendsProgressMergeTest, TheBackendsLevelsAreCompletedAndTheNextOneOpened) {
    // Level 1 is absent from this table, so the merge has to add a record and not just update
    // existing ones.
    Table levels = lockedTable(2, 8);
    std::string members;
    for (unsigned level = 1; level <= 5; ++level) {
        members += level > 1 ? "," : "";
        members += board(level, entry(30, 100 * level));
    }
    EXPECT_TRUE(merge(levels, members, 8).empty());
    for (unsigned level = 1; level <= 5; ++level) {
        EXPECT_EQ(levels[level].state, LevelProgressData::Completed) << level;
        EXPECT_EQ(levels[level].scoreOfBestTime, static_cast<int>(100 * level));
    }
    EXPECT_EQ(levels[6].state, LevelProgressData::Current);
    EXPECT_EQ(levels[7].state, LevelProgressData::Locked);
    EXPECT_EQ(levels[8].state, LevelProgressData::Locked);
}

// An empty board means that the backend has no result for the level, so a completed one counts as
// better here. Level 3 is current, has no result and is not returned.
TEST_F(FriendsProgressMergeTest, WithoutBackendEntriesEveryCompletedLevelIsUploaded) {
    Table levels = lockedTable(1, 5);
    levels[1] = completed(1, 30, 100);
    levels[2] = completed(2, 31, 200);
    levels[3] = LevelProgressData(3, LevelProgressData::Current);
    EXPECT_EQ(merge(levels, board(1, "") + "," + board(2, "")), (std::vector<unsigned>{1, 2}));
}

// A backend result for level 4 opens the locked levels 1 and 3 below it and makes 5 the current
// one. Level 2, already current, is returned although it has no time; the upload that the player
// sends leaves such a level out.
TEST_F(FriendsProgressMergeTest, LevelsBelowTheBackendsHighestAreOpenedOrUploaded) {
    Table levels = lockedTable(1, 5);
    levels[2] = LevelProgressData(2, LevelProgressData::Current);
    EXPECT_EQ(merge(levels, board(4, entry(30, 100))), (std::vector<unsigned>{2}));
    EXPECT_EQ(levels[1].state, LevelProgressData::Opened);
    EXPECT_EQ(levels[3].state, LevelProgressData::Opened);
    EXPECT_EQ(levels[5].state, LevelProgressData::Current);
}

TEST_F(FriendsProgressMergeTest, OnlyThePlayersOwnEntriesOfTheGamesLevelsCount) {
    Table levels = lockedTable(1, 5);
    // On level 2 a friend's time of 30 stands before the player's 35, so picking the wrong entry
    // would show as 30. Level 9 lies above the maximum of 5, and the other odd names must not
    // match a level. The highest usable result is therefore level 2, which makes 3 current and
    // leaves 4 and 5 locked.
    const std::string members =
        board(1, entry(30, 999, "friend-9")) + "," +
        board(2, entry(30, 5, "friend-9") + "," + entry(35, 50)) + ",\"LEVELS.LEVEL.9\": [" +
        entry(30, 1) + "], \"LEVELS.LEVEL.x\": [" + entry(30, 1) + "], \"LEVELS.LEVELS.3\": [" +
        entry(30, 1) + "], \"LEVELS.LEVEL.\": [" + entry(30, 1) + "], \"LEVELS.LEVEL.4\": [" +
        entry(-5, 1) + "], \"LEVELS.LEVEL.05\": [" + entry(30, 1) + "], \"requestId\": \"r1\"";
    ve::ScopedLogCapture log;
    merge(levels, members);
    EXPECT_EQ(levels[1].state, LevelProgressData::Opened);  // a friend's entry is not the player's
    EXPECT_EQ(levels[2].bestTime, 35);
    EXPECT_EQ(levels[2].scoreOfBestTime, 50);
    EXPECT_EQ(levels[3].state, LevelProgressData::Current);
    EXPECT_EQ(levels[4].state, LevelProgressData::Locked);  // its time is unusable
    EXPECT_EQ(levels[5].state, LevelProgressData::Locked);  // not the name of level 5
    // Uses count because operator[] would insert the very level whose absence is checked.
    EXPECT_EQ(levels.count(9), 0u);
    EXPECT_TRUE(log.contains("not usable"));
}

// A result of 0 means that the name stands for no level of the game. With 5 as the highest level,
// 5 is accepted and 6 is not. Common number parsers skip a leading space and accept a sign, so "
// 1", "+1" and "-1" have to be refused explicitly, as does the leading zero of "01"; 99999999999
// does not fit 32 bits.
TEST_F(FriendsProgressMergeTest, LeaderboardNames) {
    const struct {
        const char* name;
        unsigned level;
    } table[] = {{"LEVELS.LEVEL.1", 1},           {"LEVELS.LEVEL.5", 5},  {"LEVELS.LEVEL.6", 0},
                 {"LEVELS.LEVEL.0", 0},           {"LEVELS.LEVEL.-1", 0}, {"LEVELS.LEVEL.1a", 0},
                 {"LEVELS.LEVEL.99999999999", 0}, {"levels.level.1", 0},  {"LEVELS.LEVEL", 0},
                 {"LEVELS.LEVEL.01", 0},          {"LEVELS.LEVEL.+1", 0}, {"LEVELS.LEVEL. 1", 0}};
    for (const auto& row : table) {
        EXPECT_EQ(FriendsProgressMerge::levelOfLeaderboard(row.name, 5), row.level) << row.name;
    }
}

class FriendsProgressRequestTest : public ::testing::Test {
protected:
    void SetUp() override { player_ = world_.boot(); }

    PlayerWorld world_;
    PlayerDataManager* player_ = nullptr;
};

TEST_F(FriendsProgressRequestTest, NothingIsAskedWhileSignedOut) {
    backend::ScriptedBackend& server = world_.connectBackend("");
    player_->updateFBProgress();
    world_.updateBackend();
    EXPECT_TRUE(server.requestsOf(".LeaderboardsEntriesRequest").empty());
}

TEST_F(FriendsProgressRequestTest, TheAnswerIsMergedAndTheBetterLocalResultsAreUploaded) {
    backend::ScriptedBackend& server = world_.connectBackend(kPlayer);
    world_.levelUp(1, 30, 300);  // a local result the backend lacks
    player_->setLevelProgressData(LevelProgressData(2, LevelProgressData::Current));
    // Lets the "LEVEL_DONE" queued by the win go out first, so that the answer prepared next is
    // used for the leaderboards request.
    world_.updateBackend();

    server.answerNext(object(board(3, entry(50, 700)) + "," + board(1, "")));
    player_->updateFBProgress();
    world_.updateBackend();
    world_.updateBackend();
    world_.forgetWrites();
    world_.updateBackend();

    const auto asked = server.requestsOf(".LeaderboardsEntriesRequest");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].GetBoolean("social").value_or(false));
    EXPECT_EQ(player_->getLevelState(3), LevelProgressData::Completed);
    EXPECT_EQ(player_->getLevelState(4), LevelProgressData::Current);
    EXPECT_EQ(world_.playerWrites(), 0);  // the merge is not saved

    std::vector<backend::GSData> updates;
    // "LEVEL_DONE" travels as the same request type, so the event key is needed to pick out the
    // upload.
    for (const backend::GSData& request : server.requestsOf(".LogEventRequest")) {
        if (request.GetString("eventKey").value_or("") == "UPDATE_DATA") {
            updates.push_back(request);
        }
    }
    ASSERT_EQ(updates.size(), 1u);
    // A missing object on the way down is replaced by an empty one, so a malformed upload ends at
    // the assertion below instead of reading an empty optional.
    const auto levels = updates[0]
                            .GetGSDataObject("attributes")
                            .value_or(backend::GSData())
                            .GetGSDataObject("DATA")
                            .value_or(backend::GSData())
                            .GetGSDataObjectList("LEVELS");
    ASSERT_TRUE(levels);
    // Level 1 is better here; level 2, current without a time, is not uploaded.
    ASSERT_EQ(levels->size(), 1u);
    EXPECT_EQ((*levels)[0].GetLong("LEVEL").value_or(0), 1);
    EXPECT_EQ((*levels)[0].GetLong("TIME").value_or(0), 30);
    EXPECT_EQ((*levels)[0].GetLong("SCORE").value_or(0), 300);
}

// Like "LEVEL_DONE", the upload waits in the durable queue until the backend has it.
TEST_F(FriendsProgressRequestTest, TheUploadOfBetterLocalResultsIsDurable) {
    world_.connectBackend("");
    world_.levelUp(1, 30, 300);
    ASSERT_EQ(backend::GS::getInstance()->pendingDurableCount(), 1u);  // its "LEVEL_DONE"
    player_->mergeFriendsProgress(backend::GSData::fromJSON(object(board(2, ""))));
    EXPECT_EQ(backend::GS::getInstance()->pendingDurableCount(), 2u);
}

// The data belongs to another account than the signed-in one: a login awaiting confirmation, or
// one left unanswered by a restart (the backend session outlives it).
TEST_F(FriendsProgressRequestTest, NothingIsMergedWhileALoginAwaitsConfirmation) {
    world_.connectBackend(kPlayer);
    player_->setCurrentId("another-account");
    ve::ScopedLogCapture log;
    player_->mergeFriendsProgress(backend::GSData::fromJSON(object(board(3, entry(50, 700)))));
    EXPECT_EQ(player_->getLevelState(3), LevelProgressData::Locked);
    EXPECT_EQ(backend::GS::getInstance()->pendingDurableCount(), 0u);
    EXPECT_TRUE(log.contains("awaits confirmation"));
}

TEST_F(FriendsProgressRequestTest, AFailedRequestIsLoggedAndTheProgressStays) {
    backend::ScriptedBackend& server = world_.connectBackend(kPlayer);
    server.failNext(R"({"code": "BAD"})");
    player_->updateFBProgress();
    ve::ScopedLogCapture log;
    world_.updateBackend();
    world_.updateBackend();
    EXPECT_TRUE(log.contains("GS PlayerDataManager: UpdateFBProgress Failed"));
    EXPECT_EQ(player_->getCurrentLevel(), 1u);
}

// Cast to unsigned, -1 becomes the largest value, which stands for no result here. The two calls
// leave out a different value, so either gap alone has to hold the event back.
TEST_F(FriendsProgressRequestTest, NoResultYetIsNeverSentAsALevelDone) {
    backend::ScriptedBackend& server = world_.connectBackend(kPlayer);
    player_->dispatchGSLevelDoneEvent(1, static_cast<unsigned>(-1), 10);
    player_->dispatchGSLevelDoneEvent(1, 10, static_cast<unsigned>(-1));
    world_.updateBackend();
    EXPECT_TRUE(server.requestsOf(".LogEventRequest").empty());
}

// A won level's result queued while signed out belongs to the account the data belongs to: it
// waits while another account is signed in and goes when that account signs in.
TEST(QueuedResultTest, AResultQueuedSignedOutWaitsForTheAccountOfTheData) {
    PlayerWorld world;
    backend::ScriptedBackend& server = world.connectBackend("");
    world.putPlayerFile(R"({"NumberGameCurrency": 5, "CurrentID": "ann-1", "LevelsProgress": []})");
    world.boot();
    server.setStandingAnswer(".LogEventRequest", R"({"@class": ".LogEventResponse"})");
    world.levelUp(1, 30, 300);
    const auto signIn = [&](const std::string& userId) {
        // Ends the former session before the next account connects. The queued result must outlive
        // this, since it is sent after the second sign-in.
        backend::GS::getInstance()->Reset();
        server.answerNext(R"({"@class": ".AuthenticationResponse", "userId": ")" + userId +
                          R"(", "authToken": "t"})");
        backend::FacebookConnectRequest connect;
        connect.SetAccessToken("token");
        connect.Send(nullptr, nullptr, 5.0f);
        world.updateBackend();
        world.updateBackend();
    };
    signIn("bob-2");
    EXPECT_TRUE(server.requestsOf(".LogEventRequest").empty()) << "Ann's win waits while Bob plays";
    signIn("ann-1");
    const auto sent = server.requestsOf(".LogEventRequest");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].GetString("eventKey"), "LEVEL_DONE");
    EXPECT_EQ(backend::GS::getInstance()->pendingDurableCount(), 0u);
}

}  // namespace
