#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace backend {
class LeaderboardData;
}

// One entry of a level's friends' leaderboard.
struct PlayerLevelData {
    // Null, with a log line, for an entry without a usable rank (1 or more). `ownUserId` is the
    // player's own backend id.
    static std::optional<PlayerLevelData> fromLeaderboard(const backend::LeaderboardData& entry,
                                                          const std::string& ownUserId);

    std::optional<int32_t> time;  // whole seconds; none when the entry lacks "TIME"
    std::optional<int32_t> score;
    uint32_t rank = 0;  // 1 is the best
    std::string name;
    std::string userId;
    std::string facebookId;  // "externalIds" → "FB"; empty when missing
    bool otherPlayer = true;
};
