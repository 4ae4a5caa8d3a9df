/*
 * Checks the pieces behind the friends ladder, from the leaderboard answer to the stored record.
 * Row choice and name shortening run on plain values built here. The merge tests boot a world,
 * because they take level 1 from the cache, and put the player's own board entry into a progress
 * record. The last test reads entries from JSON and shows which of them are dropped before they
 * could reach a ladder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/Cache.h"
#include "game/data/records/LevelData.h"
#include "game/ui/screens/FriendsLadderMerge.h"
#include "game/ui/screens/FriendsLadderName.h"
#include "game/ui/screens/FriendsLadderRows.h"
#include "services/backend/GSData.h"
#include "services/backend/GSResponse.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

// Builds a board without gaps, ranks 1 to `count`. An `ownRank` of 0 matches no entry, so
// everybody on it is another player.
FriendsLadderRows::Entries board(unsigned count, unsigned ownRank) {
    FriendsLadderRows::Entries entries;
    for (unsigned rank = 1; rank <= count; ++rank) {
        PlayerLevelData entry;
        entry.rank = rank;
        entry.otherPlayer = rank != ownRank;
        entries.emplace(rank, entry);
    }
    return entries;
}

std::vector<unsigned> ranksOf(const FriendsLadderRows::Entries& rows) {
    std::vector<unsigned> ranks;
    for (const auto& [rank, entry] : rows) {
        ranks.push_back(rank);
    }
    return ranks;
}

TEST(FriendsLadderRows, TheTopTenAndThePlayersNeighbours) {
    // Each row gives the board size, the player's rank and the ranks expected. The player's
    // neighbours are added to the top ten without duplicates: rank 9 adds nothing, rank 10 adds
    // 11, and rank 15 of 40 adds 14, 15 and 16. The last player has no lower neighbour, so rank 15
    // of 15 adds just 14 and 15.
    const struct {
        unsigned count;
        unsigned ownRank;
        std::vector<unsigned> ranks;
    } table[] = {
        {3, 1, {1, 2, 3}},
        {3, 0, {1, 2, 3}},
        {14, 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {14, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {11, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {12, 11, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {40, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15, 16}},
        {15, 15, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 15}},
        {0, 0, {}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(ranksOf(FriendsLadderRows::choose(board(row.count, row.ownRank), row.ownRank)),
                  row.ranks)
            << "rank " << row.ownRank << " of " << row.count;
    }
}

TEST(FriendsLadderRows, AChosenRankTheAnswerLacksIsSkipped) {
    FriendsLadderRows::Entries answer = board(20, 15);
    // Gaps are not filled from further down: without 14 the rank 13 does not step in, and without
    // 3 the top part has nine rows instead of drawing in 11.
    answer.erase(14);
    answer.erase(3);
    EXPECT_EQ(ranksOf(FriendsLadderRows::choose(answer, 15)),
              (std::vector<unsigned>{1, 2, 4, 5, 6, 7, 8, 9, 10, 15, 16}));
}

TEST(FriendsLadderName, LongNamesKeepTheirFirstTenCharacters) {
    const std::string twoByte = "Жанна";  // five characters of two bytes
    // The limit counts characters, not bytes. Thirteen characters are shown whole, while fourteen
    // are cut to ten plus dots, so a shortened name is as long as the longest uncut one. The last
    // row has nine characters in 18 bytes and must stay whole.
    const struct {
        std::string name;
        std::string shown;
    } table[] = {
        {"", "..."},
        {"Ann", "Ann"},
        {"Thirteen char", "Thirteen char"},
        {"Fourteen chars", "Fourteen c..."},
        {twoByte + twoByte + twoByte, "ЖаннаЖанна..."},
        // Four-byte characters mixed with one-byte ones: no character is split.
        {"a😀b😀c😀d😀e😀f😀g😀h", "a😀b😀c😀d😀e😀..."},
        {twoByte + "Жанн", twoByte + "Жанн"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(FriendsLadderName::shorten(row.name), row.shown) << row.name;
    }
}

class FriendsLadderMergeTest : public ::testing::Test {
protected:
    void SetUp() override { world_.boot(); }

    // Both results are optional, so a test can leave out either one. The default rank of 4 is the
    // value the merge test expects to find in `fbRank`.
    static PlayerLevelData entry(std::optional<int32_t> time, std::optional<int32_t> score,
                                 unsigned rank = 4) {
        PlayerLevelData own;
        own.time = time;
        own.score = score;
        own.rank = rank;
        own.otherPlayer = false;
        return own;
    }

    screens_test::ScreenWorld world_;
};

TEST_F(FriendsLadderMergeTest, TheBetterOfEachResultIsKept) {
    // Level 1 with stars within 90, 63 and 45 s, whatever the pack's times.
    LevelData level = Cache::getLevelData(1);
    ASSERT_EQ(level.stars.size(), 3u);
    // With these limits 80 s earns one star, 60 or 50 s two, 40 s three and 95 s none. The
    // expected stars in the table depend on them.
    for (const auto& [star, seconds] : {std::pair{0, 90.0f}, {1, 63.0f}, {2, 45.0f}}) {
        level.stars[star].time = seconds;
    }
    struct Record {
        int32_t bestTime, scoreOfBestTime, bestScore;
        uint32_t stars;
    };
    // A record of -1 means no result yet. The best time and its score change as a pair, while the
    // best score is kept on its own: 60 s with 400 against 70 s with 900 gives 60 and 400, but the
    // best score stays 900. On equal times the larger score wins the pair.
    const struct {
        const char* name;
        Record before;
        int32_t time, score;
        Record after;
    } table[] = {
        {"no record yet", {-1, -1, -1, 0}, 80, 500, {80, 500, 500, 1}},
        {"faster with less", {70, 900, 900, 1}, 60, 400, {60, 400, 900, 2}},
        {"slower with more", {40, 300, 300, 3}, 80, 700, {40, 300, 700, 3}},
        {"tie, the larger score", {50, 300, 600, 2}, 50, 450, {50, 450, 600, 2}},
        {"tie, smaller score", {50, 300, 600, 2}, 50, 200, {50, 300, 600, 2}},
        {"stars never fall", {100, 20, 20, 2}, 95, 10, {95, 10, 20, 2}},
    };
    for (const auto& row : table) {
        LevelProgressData record(1, LevelProgressData::Opened);
        record.bestTime = row.before.bestTime;
        record.scoreOfBestTime = row.before.scoreOfBestTime;
        record.bestScore = row.before.bestScore;
        record.recievedStars = row.before.stars;
        ASSERT_TRUE(FriendsLadderMerge::mergeOwnEntry(record, entry(row.time, row.score), level))
            << row.name;
        EXPECT_EQ(record.bestTime, row.after.bestTime) << row.name;
        EXPECT_EQ(record.scoreOfBestTime, row.after.scoreOfBestTime) << row.name;
        EXPECT_EQ(record.bestScore, row.after.bestScore) << row.name;
        EXPECT_EQ(record.recievedStars, row.after.stars) << row.name;
        EXPECT_EQ(record.state, LevelProgressData::Completed) << row.name;
        EXPECT_EQ(record.fbRank, 4u) << row.name;
    }
}

TEST_F(FriendsLadderMergeTest, AnEntryWithoutAUsableTimeOrScoreChangesNothing) {
    const LevelData level = Cache::getLevelData(1);
    for (const PlayerLevelData& bad :
         {entry(std::nullopt, 100), entry(30, std::nullopt), entry(0, 100), entry(-5, 100)}) {
        // The record starts as `Current` with no rank, so a merge that completed the level or
        // copied the rank 4 before refusing the entry would show up here.
        LevelProgressData record(1, LevelProgressData::Current);
        ve::ScopedLogCapture log;
        EXPECT_FALSE(FriendsLadderMerge::mergeOwnEntry(record, bad, level));
        EXPECT_EQ(record.state, LevelProgressData::Current);
        EXPECT_EQ(record.fbRank, 0u);
        EXPECT_TRUE(log.contains("no usable time or score"));
    }
}

TEST(PlayerLevelData, EntriesAreReadWithTheirGapsAndBadRanksAreLeftOut) {
    // "me" stands for the player's own user id, and `otherPlayer` comes from comparing it with the
    // entry's `userId`.
    const auto read = [](const std::string& json) {
        return PlayerLevelData::fromLeaderboard(
            backend::LeaderboardData(backend::GSData::fromJSON(json)), "me");
    };
    const auto full = read(R"({"userId": "me", "userName": "Ann", "rank": 2, "TIME": 40,
                               "SCORE": 900, "externalIds": {"FB": "1234"}})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->rank, 2u);
    EXPECT_EQ(full->time, 40);
    EXPECT_EQ(full->score, 900);
    EXPECT_EQ(full->facebookId, "1234");
    EXPECT_FALSE(full->otherPlayer);

    const auto bare = read(R"({"userId": "you", "userName": "Bob", "rank": 3})");
    ASSERT_TRUE(bare);
    // Missing results stay empty instead of turning into 0, so a friend without a result still
    // gets an entry as long as the rank is usable.
    EXPECT_FALSE(bare->time);
    EXPECT_FALSE(bare->score);
    EXPECT_EQ(bare->facebookId, "");
    EXPECT_TRUE(bare->otherPlayer);

    // The capture has to exist before the two reads, since they are what writes the message. A
    // rank of 0 and a missing rank are both refused, even for the player's own entry.
    ve::ScopedLogCapture log;
    EXPECT_FALSE(read(R"({"userId": "me", "rank": 0, "TIME": 40, "SCORE": 1})"));
    EXPECT_FALSE(read(R"({"userId": "me", "TIME": 40})"));
    EXPECT_TRUE(log.contains("without a usable rank"));
}

}  // namespace
