/*
 * Turns one raw leaderboard record into plain values. The rank decides whether there is a result
 * at all; a missing time, score or social id doesn't cost the entry.
 */
#include "game/ui/screens/PlayerLevelData.h"

#include <limits>

#include "engine/base/Log.h"
#include "services/backend/GSData.h"
#include "services/backend/GSResponse.h"

namespace {

std::optional<int32_t> readInt32(const backend::GSData& data, const char* key) {
    const std::optional<int64_t> value = data.GetLong(key);
    // A value outside 32 bits counts as missing and isn't cut: 3000000000 gives no value, not a
    // negative number.
    if (!value || *value < std::numeric_limits<int32_t>::min() ||
        *value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

}  // namespace

std::optional<PlayerLevelData> PlayerLevelData::fromLeaderboard(
    const backend::LeaderboardData& entry, const std::string& ownUserId) {
    const int64_t rank = entry.GetRank();
    if (rank < 1 || rank > std::numeric_limits<uint32_t>::max()) {
        ve::Log::warning("Ladder", "A leaderboard entry without a usable rank is left out: %s",
                         entry.GetJSON().c_str());
        return std::nullopt;
    }
    const backend::GSData& data = entry.GetBaseData();
    PlayerLevelData player;
    player.rank = static_cast<uint32_t>(rank);
    player.name = entry.GetUserName();
    player.userId = entry.GetUserId();
    player.time = readInt32(data, "TIME");
    player.score = readInt32(data, "SCORE");
    // A missing "externalIds" object is replaced by an empty one, so the "FB" lookup needs no
    // branch of its own.
    player.facebookId = data.GetGSDataObject("externalIds")
                            .value_or(backend::GSData())
                            .GetString("FB")
                            .value_or("");
    // With no own id to compare, the entry counts as another player's.
    player.otherPlayer = ownUserId.empty() || player.userId != ownUserId;
    return player;
}
