/*
 * Merges a leaderboard entry into the level's record, keeping the better value of each result; the
 * rank is taken as it comes.
 */
#include "game/ui/screens/FriendsLadderMerge.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/data/records/LevelData.h"
#include "game/player/LevelStars.h"

bool FriendsLadderMerge::mergeOwnEntry(LevelProgressData& record, const PlayerLevelData& entry,
                                       const LevelData& level) {
    if (!entry.time || !entry.score || *entry.time <= 0) {
        ve::Log::warning("Ladder", "The player's entry of level %u has no usable time or score",
                         record.level);
        return false;
    }
    const int32_t time = *entry.time;
    const int32_t score = *entry.score;
    // A best time of 0 or less means none yet; compared as a number, 0 would beat every real time.
    const bool noTime = record.bestTime <= 0;
    if (noTime || time < record.bestTime) {
        // The score goes with its time: 40 s with 500 points meeting 35 s with 300 gives 35 and
        // 300, while bestScore stays 500.
        record.bestTime = time;
        record.scoreOfBestTime = score;
    } else if (time == record.bestTime) {
        record.scoreOfBestTime = std::max(record.scoreOfBestTime, score);
    }
    record.bestScore = std::max(record.bestScore, score);
    // Uses the best time just merged, so it must come after the step above.
    record.recievedStars = std::max(
        record.recievedStars, LevelStars::forTime(level, static_cast<float>(record.bestTime)));
    record.fbRank = entry.rank;
    record.state = LevelProgressData::Completed;
    return true;
}
