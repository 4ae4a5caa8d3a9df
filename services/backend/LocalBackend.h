#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "services/backend/Transport.h"

namespace backend {

// The desktop build's backend, kept in the writable folder ("backend/local.json"): the players of
// this machine (signed in with a local social profile), the events "LEVEL_DONE" and
// "UPDATE_DATA" applied to the per-level leaderboards "LEVELS.LEVEL." + level, and social
// leaderboards over the signed-in player and the friends listed in "backend/friends.json"
// ({"friends": [social id, …]}, players of this machine by their social id).
// A player's entry on a leaderboard is the best result: the shorter time, then the higher score.
// It answers at once, inside send.
class LocalBackend : public Transport {
public:
    LocalBackend();

    void send(const std::string& requestJson, Reply reply) override;

    static constexpr const char* kLeaderboardPrefix = "LEVELS.LEVEL.";

private:
    using Value = rapidjson::Value;

    void load();
    void save() const;
    void answer(const Value& request, rapidjson::Document& answer);
    void connect(const Value& request, rapidjson::Document& answer);
    void logEvent(const std::string& playerId, const Value& request, rapidjson::Document& answer);
    void recordResult(const std::string& playerId, const Value& result);
    void leaderboardsEntries(const std::string& playerId, const Value& request,
                             rapidjson::Document& answer);
    void socialLeaderboard(const std::string& playerId, const Value& request,
                           rapidjson::Document& answer);
    void accountDetails(const std::string& playerId, rapidjson::Document& answer);
    void endSession(const std::string& playerId);

    std::string playerOfToken(const Value& request) const;
    std::vector<std::string> socialCircle(const std::string& playerId) const;
    // The ranked entries of one leaderboard among `players`, best first.
    Value rankedEntries(const std::string& shortCode, const std::vector<std::string>& players,
                        rapidjson::Document& answer) const;
    static void setError(rapidjson::Document& answer, const char* key, const char* value);

    std::string folder_;
    rapidjson::Document state_;
};

}  // namespace backend
