#pragma once

#include <string>
#include <vector>

#include "services/backend/GSData.h"

namespace backend {

// An answer of the backend: a JSON object whose member "error" holds the errors, if any.
class GSResponse {
public:
    explicit GSResponse(GSData data) : data_(std::move(data)) {}

    bool GetHasErrors() const { return data_.HasMember("error"); }
    // The errors object (empty without errors), e.g. {"timeout": "…"}.
    GSData GetErrors() const { return data_.GetGSDataObject("error").value_or(GSData()); }
    GSData GetBaseData() const { return data_; }
    std::string GetJSONString() const { return data_.GetJSON(); }
    std::string GetRequestId() const { return data_.GetString("requestId").value_or(""); }

protected:
    GSData data_;
};

class AuthenticationResponse : public GSResponse {
public:
    using GSResponse::GSResponse;
    std::string GetUserId() const { return data_.GetString("userId").value_or(""); }
    std::string GetDisplayName() const { return data_.GetString("displayName").value_or(""); }
    bool GetNewPlayer() const { return data_.GetBoolean("newPlayer").value_or(false); }
};

class LogEventResponse : public GSResponse {
public:
    using GSResponse::GSResponse;
};

// Members of the base data: one per asked leaderboard short code, each a list of the player's
// own entries on it (empty when the player has none).
class LeaderboardsEntriesResponse : public GSResponse {
public:
    using GSResponse::GSResponse;
};

// One entry of a leaderboard: the player, the rank and the entry's own fields ("SCORE", "TIME",
// "LEVEL", "externalIds").
class LeaderboardData {
public:
    explicit LeaderboardData(GSData data) : data_(std::move(data)) {}
    std::string GetUserId() const { return data_.GetString("userId").value_or(""); }
    std::string GetUserName() const { return data_.GetString("userName").value_or(""); }
    int64_t GetRank() const { return data_.GetLong("rank").value_or(0); }
    std::string GetJSON() const { return data_.GetJSON(); }
    const GSData& GetBaseData() const { return data_; }

private:
    GSData data_;
};

class LeaderboardDataResponse : public GSResponse {
public:
    using GSResponse::GSResponse;
    std::vector<LeaderboardData> GetData() const;
    std::string GetLeaderboardShortCode() const {
        return data_.GetString("leaderboardShortCode").value_or("");
    }
};

class AccountDetailsResponse : public GSResponse {
public:
    using GSResponse::GSResponse;
    std::string GetUserId() const { return data_.GetString("userId").value_or(""); }
    std::string GetDisplayName() const { return data_.GetString("displayName").value_or(""); }
    // The player's ids on other networks, e.g. {"FB": "1234"}.
    GSData GetExternalIds() const {
        return data_.GetGSDataObject("externalIds").value_or(GSData());
    }
};

class EndSessionResponse : public GSResponse {
public:
    using GSResponse::GSResponse;
};

}  // namespace backend
