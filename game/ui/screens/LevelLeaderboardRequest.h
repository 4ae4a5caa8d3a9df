#pragma once

#include <functional>

namespace backend {
class LeaderboardDataResponse;
}

// The friends' leaderboard of one level, asked for while the backend session is authenticated:
// the level start screen's ladder and the level results screen's rank.
class LevelLeaderboardRequest {
public:
    using Answer = std::function<void(const backend::LeaderboardDataResponse&)>;

    static constexpr unsigned kHighestLevel = 1000;

    // False, with nothing sent, while not authenticated or for a level outside 1 to 1000.
    // Logs "Gamesparks A" when it sends; an error calls `failed` (when given).
    static bool send(unsigned level, float timeoutSeconds, Answer answered,
                     std::function<void()> failed = nullptr);
};
