/*
 * Defines the requests a caller builds, fills and sends. The base class holds the JSON body and
 * the durable flag, a template adds a Send with typed callbacks, and small classes on top fix the
 * class name and the field names. Set the fields and the durable flag before Send: the client
 * copies the body at that moment, so later changes affect only the next send.
 */
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/backend/GS.h"
#include "services/backend/GSData.h"
#include "services/backend/GSResponse.h"

namespace backend {

// A request under construction: the "@class" and the fields the backend reads.
class GSRequest {
public:
    // Without a client the process-wide one is used at Send.
    GSRequest(const char* requestClass, GS* client);
    virtual ~GSRequest() = default;

    // A durable request is kept and resent until the backend acknowledges it, across restarts.
    void SetDurable(bool durable) { durable_ = durable; }
    bool GetDurable() const { return durable_; }
    std::string GetJSONString() const;

protected:
    void setString(const char* key, const std::string& value);
    void setBool(const char* key, bool value);
    void setInt(const char* key, int64_t value);
    void setStringList(const char* key, const std::vector<std::string>& values);
    // Gives the nested object under the key, creating it when needed. Do not hold the reference
    // across another setter: adding a member to the body may move its members.
    rapidjson::Value& scriptData(const char* key);
    void sendWithHandler(float timeoutSeconds, GS::AnswerHandler handler);

    // Open to derived classes because nested values must be built with this document's allocator.
    rapidjson::Document body_;

private:
    void setMember(rapidjson::Value& object, const char* key, rapidjson::Value value);

    // Not owned. A client given here must still exist when the request is sent.
    GS* client_;
    bool durable_ = false;
};

// Response must be constructible from a GSData and offer GetHasErrors, which selects the callback.
template <typename Response>
class GSTypedRequest : public GSRequest {
public:
    using Callback = std::function<void(const Response&)>;
    using GSRequest::GSRequest;

    // The answer reaches onSuccess or onError (errors and the time-out) from the client's update.
    void Send(Callback onSuccess, Callback onError,
              float timeoutSeconds = GS::kDefaultTimeoutSeconds) {
        // The callbacks move into the handler, which keeps no pointer to the request, so the
        // request may be destroyed before the answer comes.
        sendWithHandler(timeoutSeconds, [onSuccess = std::move(onSuccess),
                                         onError = std::move(onError)](const GSData& answer) {
            const Response response(answer);
            const Callback& callback = response.GetHasErrors() ? onError : onSuccess;
            // Either callback may be empty; calling an empty std::function would throw.
            if (callback) {
                callback(response);
            }
        });
    }
    // No callback is told of the result, but the client still processes the answer: a durable
    // request leaves the queue and a sign-in still sets the session.
    void Send() { sendWithHandler(GS::kDefaultTimeoutSeconds, nullptr); }
};

// GS::Send compares this exact class name to recognise a sign-in. If it changed here alone, the
// answer would no longer set the session.
class FacebookConnectRequest : public GSTypedRequest<AuthenticationResponse> {
public:
    explicit FacebookConnectRequest(GS* client = nullptr)
        : GSTypedRequest(".FacebookConnectRequest", client) {}
    void SetAccessToken(const std::string& token) { setString("accessToken", token); }
};

class LogEventRequest : public GSTypedRequest<LogEventResponse> {
public:
    explicit LogEventRequest(GS* client = nullptr) : GSTypedRequest(".LogEventRequest", client) {}
    void SetEventKey(const std::string& key) { setString("eventKey", key); }
    // Both overloads share one set of names, so a number set under a name is replaced by an object
    // set later under the same name.
    void SetEventAttribute(const std::string& name, int64_t value);
    void SetEventAttribute(const std::string& name, const GSRequestData& value);
};

class LeaderboardsEntriesRequest : public GSTypedRequest<LeaderboardsEntriesResponse> {
public:
    explicit LeaderboardsEntriesRequest(GS* client = nullptr)
        : GSTypedRequest(".LeaderboardsEntriesRequest", client) {}
    // Replaces the whole list; a second call does not append.
    void SetLeaderboards(const std::vector<std::string>& shortCodes) {
        setStringList("leaderboards", shortCodes);
    }
    void SetSocial(bool social) { setBool("social", social); }
};

// A field that is not set is absent from the body, not sent with a default.
class SocialLeaderboardDataRequest : public GSTypedRequest<LeaderboardDataResponse> {
public:
    explicit SocialLeaderboardDataRequest(GS* client = nullptr)
        : GSTypedRequest(".SocialLeaderboardDataRequest", client) {}
    void SetEntryCount(int64_t count) { setInt("entryCount", count); }
    void SetSocial(bool social) { setBool("social", social); }
    void SetDontErrorOnNotSocial(bool dontError) { setBool("dontErrorOnNotSocial", dontError); }
    void SetLeaderboardShortCode(const std::string& shortCode) {
        setString("leaderboardShortCode", shortCode);
    }
};

// Adds no fields of its own: the body is the class name, to which the client adds the request id
// and, when signed in, the token.
class AccountDetailsRequest : public GSTypedRequest<AccountDetailsResponse> {
public:
    explicit AccountDetailsRequest(GS* client = nullptr)
        : GSTypedRequest(".AccountDetailsRequest", client) {}
};

// The client gives this answer no special treatment, so the kept session remains until GS::Reset
// is called.
class EndSessionRequest : public GSTypedRequest<EndSessionResponse> {
public:
    explicit EndSessionRequest(GS* client = nullptr)
        : GSTypedRequest(".EndSessionRequest", client) {}
};

}  // namespace backend
