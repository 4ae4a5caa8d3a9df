/*
 * Takes the backend's leaderboard answer into the level table in two passes. The first goes
 * through the answer, finds the player's usable entry for a level and then queues the level for
 * upload, overwrites the local record or leaves an equal one alone. The second goes over the table
 * and uses the highest level found and the set of found levels to open locked levels and to queue
 * those the answer lacks. The table is changed in place; the returned list only names levels, and
 * sending them is left to the caller.
 */
#include "game/player/FriendsProgressMerge.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/player/LevelStars.h"
#include "services/backend/GSData.h"

namespace {

struct BackendResult {
    int32_t time;
    int32_t score;
};

// The player's own result among the entries: the first entry with the player's id that holds a
// usable time and score.
std::optional<BackendResult> ownResult(const std::vector<backend::GSData>& entries,
                                       const std::string& playerId, unsigned level) {
    for (const backend::GSData& entry : entries) {
        // An empty player id matches nothing; without that test an entry lacking a userId, read
        // here as an empty string, would pass for the player's own.
        if (playerId.empty() || entry.GetString("userId").value_or("") != playerId) {
            continue;
        }
        const auto time = entry.GetLong("TIME");
        const auto score = entry.GetLong("SCORE");
        // The time has to be 1 to INT32_MAX and the score 0 to INT32_MAX, so the casts below lose
        // nothing. An unusable entry is skipped, and a later one of the same player may still
        // count.
        if (!time || !score || *time <= 0 || *time > INT32_MAX || *score < 0 ||
            *score > INT32_MAX) {
            ve::Log::warning("player", "The backend's result of level %u is not usable: %s", level,
                             entry.GetJSON().c_str());
            continue;
        }
        return BackendResult{static_cast<int32_t>(*time), static_cast<int32_t>(*score)};
    }
    return std::nullopt;
}

// The lower time wins and the higher score decides equal times: a local 40 s with 900 points beats
// a remote 40 s with 800. A full tie is not better, and neither is a local time of -1, the mark
// for none.
bool localIsBetter(const LevelProgressData& local, const BackendResult& remote) {
    return local.bestTime > 0 &&
           (local.bestTime < remote.time ||
            (local.bestTime == remote.time && local.scoreOfBestTime > remote.score));
}

// The backend's result taken into the local record; what the backend does not know (the best
// score of other runs, the stars, the free bees eaten) is never lowered.
void takeBackendResult(LevelProgressData& record, unsigned level, const BackendResult& remote) {
    LevelProgressData merged(level, LevelProgressData::Completed);
    // The constructor counts a completed level as 1; a record taken from the backend holds 0
    // instead.
    merged.completedNumber = 0;
    merged.bestTime = remote.time;
    merged.scoreOfBestTime = remote.score;
    merged.bestScore = std::max(record.bestScore, remote.score);
    merged.played = true;
    merged.recievedStars =
        std::max(record.recievedStars,
                 LevelStars::forTime(Cache::getLevelData(level), static_cast<float>(remote.time)));
    merged.eatenFreeBee = record.eatenFreeBee;
    record = merged;
}

}  // namespace

unsigned FriendsProgressMerge::levelOfLeaderboard(const std::string& shortCode, unsigned maxLevel) {
    const size_t prefixLength = std::strlen(kLeaderboardPrefix);
    // One to nine digits may follow the prefix: nine digits stay below 1,000,000,000, so the sum
    // below cannot overflow.
    if (shortCode.compare(0, prefixLength, kLeaderboardPrefix) != 0 ||
        shortCode.size() == prefixLength || shortCode.size() > prefixLength + 9) {
        return 0;
    }
    unsigned level = 0;
    for (size_t i = prefixLength; i < shortCode.size(); ++i) {
        if (shortCode[i] < '0' || shortCode[i] > '9') {
            return 0;
        }
        level = level * 10 + static_cast<unsigned>(shortCode[i] - '0');
    }
    if (level < 1 || level > maxLevel) {
        return 0;
    }
    // Only the name the game gives that level ("LEVELS.LEVEL.04" is no leaderboard of level 4).
    return shortCode.size() - prefixLength == std::to_string(level).size() ? level : 0;
}

std::vector<unsigned> FriendsProgressMerge::merge(std::map<unsigned, LevelProgressData>& table,
                                                  const backend::GSData& answer,
                                                  const std::string& playerId, unsigned maxLevel) {
    unsigned highestFound = 0;
    std::set<unsigned> found;
    std::vector<unsigned> upload;

    for (const std::string& name : answer.GetMemberNames()) {
        const unsigned level = levelOfLeaderboard(name, maxLevel);
        if (level == 0) {
            continue;
        }
        const auto entries = answer.GetGSDataObjectList(name);
        const auto remote = entries ? ownResult(*entries, playerId, level) : std::nullopt;
        if (!remote) {
            continue;
        }
        found.insert(level);
        highestFound = std::max(highestFound, level);
        // An existing record is left as it is; a new one starts Locked with a bestTime of -1,
        // which lets the backend's result in.
        LevelProgressData& record = table.try_emplace(level, level).first->second;
        if (localIsBetter(record, *remote)) {
            upload.push_back(level);
        } else if (record.bestTime != remote->time || record.scoreOfBestTime != remote->score) {
            takeBackendResult(record, level, *remote);
        }
    }

    // The level after the highest found one becomes the frontier if the table has it and it is
    // still locked; with nothing found that is level 1.
    if (const auto next = table.find(highestFound + 1);
        next != table.end() && next->second.state == LevelProgressData::Locked) {
        next->second.state = LevelProgressData::Current;
    }
    // Say levels 1 and 3 were found: a locked level 2 is opened and not queued, an unlocked level
    // 2 is queued, and beyond 3 only completed levels are. The first pass has already decided the
    // found levels, so they are not queued again here.
    for (auto& [level, record] : table) {
        if (level <= highestFound) {
            if (record.state == LevelProgressData::Locked) {
                record.state = LevelProgressData::Opened;
            } else if (found.count(level) == 0) {
                upload.push_back(level);
            }
        } else if (record.state == LevelProgressData::Completed) {
            upload.push_back(level);
        }
    }
    return upload;
}
