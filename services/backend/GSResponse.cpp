/*
 * Turns the list under "data" of a leaderboard answer into entry objects; an answer without the
 * list gives an empty vector.
 */
#include "services/backend/GSResponse.h"

namespace backend {

std::vector<LeaderboardData> LeaderboardDataResponse::GetData() const {
    std::vector<LeaderboardData> entries;
    for (GSData& entry : data_.GetGSDataObjectList("data").value_or(std::vector<GSData>{})) {
        entries.emplace_back(std::move(entry));
    }
    return entries;
}

}  // namespace backend
