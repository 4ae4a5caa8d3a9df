#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/player/LevelProgressData.h"

namespace backend {
class GSData;
}

// Merges the player's own entries of the level leaderboards (the answer to the friends'-progress
// request) into the local level table, keeping the better of each pair of results, and names the
// levels whose local results the backend lacks or holds worse.
class FriendsProgressMerge {
public:
    // The leaderboard of a level: this prefix and the level number in decimal.
    static constexpr const char* kLeaderboardPrefix = "LEVELS.LEVEL.";

    // `playerId` is the backend id of the player: only entries with that "userId" are the
    // player's own. Members that are not the leaderboard of a level from 1 to `maxLevel` are
    // ignored. Returns the levels to upload, in the order found.
    static std::vector<unsigned> merge(std::map<unsigned, LevelProgressData>& table,
                                       const backend::GSData& answer, const std::string& playerId,
                                       unsigned maxLevel);

    // The level of a leaderboard short code, or 0 when the name is not one.
    static unsigned levelOfLeaderboard(const std::string& shortCode, unsigned maxLevel);
};
