#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "services/backend/DurableQueue.h"
#include "services/backend/GSData.h"
#include "services/backend/IGSPlatform.h"
#include "services/backend/Transport.h"
#include "services/common/ServiceInstance.h"

namespace backend {

// The backend client. Requests are handed to a transport; answers, errors and time-outs reach
// their callbacks only from Update, on the thread that runs it (the main thread), never from
// Send. Durable requests are kept in the writable folder ("backend/durable.json") with the
// account they belong to (the signed-in one, else the game's account when signed out), and sent
// only while that account is signed in (one without an account: while anyone is) until the
// backend acknowledges them, across restarts. The session (the signed-in
// player) is kept in "backend/session.json" until Reset.
class GS : public services::ServiceInstance<GS> {
public:
    using AnswerHandler = std::function<void(const GSData& answer)>;
    using AvailabilityCallback = std::function<void(bool available)>;

    static constexpr float kDefaultTimeoutSeconds = 10.0f;
    // A durable request that got no answer is sent again after this pause.
    static constexpr float kDurableRetrySeconds = 5.0f;

    explicit GS(std::shared_ptr<Transport> transport);
    ~GS();
    GS(const GS&) = delete;
    GS& operator=(const GS&) = delete;

    void SetAvailabilityCallback(AvailabilityCallback callback) {
        availabilityCallback_ = std::move(callback);
    }
    // The account a durable request queued while signed out belongs to (the game's: the account
    // its data belongs to); without it such requests go with whoever signs in next.
    void SetAccountWhenSignedOut(std::function<std::string()> account) {
        accountWhenSignedOut_ = std::move(account);
    }
    // Takes the platform object, restores a kept session and loads the durable queue.
    void Initialise(std::shared_ptr<IGSPlatform> platform);
    void Update(float elapsedSeconds);
    // Signs the player out: the session is dropped here and now; requests under way still answer.
    void Reset();
    bool GetAuthenticated() const { return !userId_.empty(); }
    IGSPlatform* GetPlatform() const { return platform_.get(); }

    // Used by the requests: `body` holds "@class" and the request's fields.
    void Send(const rapidjson::Document& body, bool durable, float timeoutSeconds,
              AnswerHandler handler);

    size_t pendingDurableCount() const { return durable_ ? durable_->entries().size() : 0; }

private:
    struct Pending {
        std::string requestId;
        double deadline;
        AnswerHandler handler;
        bool authenticates;
    };
    struct Inbox {
        std::mutex mutex;
        std::vector<std::pair<std::string, std::string>> answers;
    };

    void ensureDurableQueue();
    void transmit(const std::string& requestId, const std::string& requestJson);
    void deliver(const std::string& requestId, const std::string& answerJson);
    void acceptAuthentication(GSData& answer);
    void expireTimedOutRequests();
    void transmitDurableRequests();
    void loadSession();
    void saveSession() const;
    std::string folder() const;

    std::shared_ptr<Transport> transport_;
    std::shared_ptr<IGSPlatform> platform_;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    std::unique_ptr<DurableQueue> durable_;
    AvailabilityCallback availabilityCallback_;
    std::function<std::string()> accountWhenSignedOut_;
    bool availabilityReported_ = false;
    double clock_ = 0.0;
    uint64_t nextRequestNumber_ = 1;
    std::vector<Pending> pending_;
    // Durable requests on the wire: id → the time the attempt is given up (the default time-out
    // after sending; the callbacks keep the time-out given to Send).
    std::map<std::string, double> durableAttempts_;
    // Durable requests that failed an attempt: id → the time of the next one.
    std::map<std::string, double> durableRetries_;
    std::string userId_;
    std::string authToken_;
};

}  // namespace backend
