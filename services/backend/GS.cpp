/*
 * Passes requests to the transport and brings the answers back to their handlers on the thread
 * that calls Update. Send notes the handler and deadline; an ordinary request goes out at once, a
 * durable one only enters the queue and is sent by a later step of Update. The transport's
 * callback does no more than put the answer in a locked inbox, which Update empties before it
 * expires old requests and sends durable ones. Deadlines are measured on a clock that advances
 * only by the seconds given to Update.
 */
#include "services/backend/GS.h"

#include <algorithm>

#include "engine/base/JsonDocumentReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "services/backend/AccountId.h"
#include "services/backend/JsonText.h"

namespace backend {
namespace {

constexpr const char* kTag = "backend";

// Builds {"requestId": id, "error": {key: value}}, the shape GSResponse reads, so local failures
// look to handlers like errors from the backend. Key and value are referenced, not copied, and
// must live until the text is made.
std::string errorAnswer(const std::string& requestId, const char* key, const char* value) {
    rapidjson::Document answer(rapidjson::kObjectType);
    auto& allocator = answer.GetAllocator();
    rapidjson::Value error(rapidjson::kObjectType);
    error.AddMember(rapidjson::StringRef(key), rapidjson::StringRef(value), allocator);
    answer.AddMember("requestId", rapidjson::Value(requestId, allocator), allocator);
    answer.AddMember("error", error, allocator);
    return toJSON(answer);
}

// An error answer about the session means the backend did not take the request.
bool isAuthenticationError(const GSData& answer) {
    // Only this member counts: any other readable error, such as {"error": {"userId": "…"}}, is an
    // acknowledgement and lets deliver drop a durable request.
    const auto errors = answer.GetGSDataObject("error");
    return errors && errors->HasMember("authentication");
}

}  // namespace

GS::GS(std::shared_ptr<Transport> transport) : transport_(std::move(transport)) {}

GS::~GS() = default;

std::string GS::folder() const {
    return ve::FileUtils::getInstance()->getWritablePath() + "backend/";
}

void GS::Initialise(std::shared_ptr<IGSPlatform> platform) {
    platform_ = std::move(platform);
    // The session comes first so that the platform is told the restored user id, or an empty one
    // when none was kept.
    loadSession();
    ensureDurableQueue();
    if (platform_) {
        platform_->SetUserId(userId_);
    }
}

void GS::ensureDurableQueue() {
    // Send calls this too, so a durable request made before Initialise is still stored, and the
    // queue is loaded only once.
    if (!durable_) {
        durable_ = std::make_unique<DurableQueue>(folder() + "durable.json");
    }
}

void GS::loadSession() {
    const auto text = ve::FileUtils::getInstance()->getContents(folder() + "session.json");
    if (!text) {
        return;
    }
    const GSData session = GSData::fromJSON(*text);
    const std::string userId = session.GetString("userId").value_or("");
    // Text that is not JSON parses to an empty object, so a damaged file ends here just like one
    // with a bad id.
    if (!isValidAccountId(userId)) {
        ve::Log::error(kTag, "The kept backend session is unreadable; signed out");
        return;
    }
    userId_ = userId;
    authToken_ = session.GetString("authToken").value_or("");
}

void GS::saveSession() const {
    ve::FileUtils* files = ve::FileUtils::getInstance();
    const std::string path = folder() + "session.json";
    // An empty user id means signed out; Reset relies on this to delete the file, so it must clear
    // the id before saving.
    if (userId_.empty()) {
        files->removeFile(path);
        return;
    }
    rapidjson::Document session(rapidjson::kObjectType);
    auto& allocator = session.GetAllocator();
    session.AddMember("userId", rapidjson::Value(userId_, allocator), allocator);
    session.AddMember("authToken", rapidjson::Value(authToken_, allocator), allocator);
    files->createDirectory(folder());
    if (!files->writeStringToFile(toJSON(session), path)) {
        ve::Log::error(kTag, "The backend session could not be kept");
    }
}

void GS::Reset() {
    userId_.clear();
    authToken_.clear();
    // Forgetting the attempts lets queued requests go out again at the next sign-in without
    // waiting for the old ones to time out. The queue and the handlers in pending_ stay.
    durableAttempts_.clear();
    if (platform_) {
        platform_->SetUserId("");
    }
    saveSession();
}

void GS::Send(const rapidjson::Document& body, bool durable, float timeoutSeconds,
              AnswerHandler handler) {
    // Noted now because deliver sees only the answer, and must know whether to take a session from
    // it.
    const bool authenticates = body.HasMember("@class") && body["@class"].IsString() &&
                               std::string(body["@class"].GetString()) == ".FacebookConnectRequest";
    std::string requestId;
    if (durable) {
        ensureDurableQueue();
        const std::string account = GetAuthenticated()      ? userId_
                                    : accountWhenSignedOut_ ? accountWhenSignedOut_()
                                                            : "";
        requestId = durable_->add(toJSON(body), account);
    } else {
        requestId = "request-" + std::to_string(nextRequestNumber_++);
    }
    // A negative time-out counts as 0: at clock 12, a time-out of 10 expires at 22 and one of -3
    // at 12, in the next Update. For a durable request this limits only the wait of the handler;
    // the queue keeps the request.
    pending_.push_back(
        {requestId, clock_ + std::max(0.0f, timeoutSeconds), std::move(handler), authenticates});
    if (platform_ && platform_->GetVerboseLogging()) {
        ve::Log::debug(kTag, "Send %s %s", requestId.c_str(),
                       body.HasMember("@class") ? body["@class"].GetString() : "");
    }
    if (!durable) {
        rapidjson::Document message;
        message.CopyFrom(body, message.GetAllocator());
        message.RemoveMember("requestId");
        message.AddMember("requestId", rapidjson::Value(requestId, message.GetAllocator()),
                          message.GetAllocator());
        transmit(requestId, toJSON(message));
    }
}

void GS::transmit(const std::string& requestId, const std::string& requestJson) {
    std::string message = requestJson;
    // The token is added at each transmission and not stored with the request, so a durable
    // request sent again after a new sign-in carries the current token.
    if (!authToken_.empty()) {
        rapidjson::Document withToken;
        if (ve::JsonDocumentReader::parse(requestJson, withToken) && withToken.IsObject()) {
            withToken.RemoveMember("authToken");
            withToken.AddMember("authToken", rapidjson::Value(authToken_, withToken.GetAllocator()),
                                withToken.GetAllocator());
            message = toJSON(withToken);
        }
    }
    // The callback holds the inbox weakly and never touches this object, so an answer that comes
    // after the client is destroyed is dropped.
    std::weak_ptr<Inbox> inbox = inbox_;
    transport_->send(message, [inbox, requestId](const std::string& answerJson) {
        if (auto alive = inbox.lock()) {
            std::lock_guard<std::mutex> lock(alive->mutex);
            alive->answers.emplace_back(requestId, answerJson);
        }
    });
}

void GS::Update(float elapsedSeconds) {
    clock_ += elapsedSeconds;
    // Reported once, in the first Update that has a platform; a callback set after that is not
    // called.
    if (!availabilityReported_ && platform_) {
        availabilityReported_ = true;
        if (availabilityCallback_) {
            availabilityCallback_(true);
        }
    }
    std::vector<std::pair<std::string, std::string>> answers;
    {
        // The lock covers only the swap. Handlers run without it, since one may call Send, and a
        // transport that answers at once would lock the same mutex again.
        std::lock_guard<std::mutex> lock(inbox_->mutex);
        answers.swap(inbox_->answers);
    }
    for (const auto& [requestId, answerJson] : answers) {
        deliver(requestId, answerJson);
    }
    // Expiry follows delivery, so an answer already in the inbox wins over a deadline that passes
    // in this same Update.
    expireTimedOutRequests();
    transmitDurableRequests();
}

void GS::deliver(const std::string& requestId, const std::string& answerJson) {
    GSData answer = GSData::fromJSON(answerJson);
    // An answer that cannot be read does not tell that the backend has the request.
    const bool unreadable = !answer.IsObject() || answer.GetMemberNames().empty();
    if (unreadable) {
        ve::Log::error(kTag, "Unreadable backend answer to %s", requestId.c_str());
        answer = GSData::fromJSON(errorAnswer(requestId, "error", "unreadable answer"));
    }
    // Done whether or not a handler still waits: the request may have timed out for its caller or
    // come from an earlier run.
    if (durable_ && durable_->contains(requestId)) {
        durableAttempts_.erase(requestId);
        if (unreadable || isAuthenticationError(answer)) {
            durableRetries_[requestId] = clock_ + kDurableRetrySeconds;
        } else {
            durable_->remove(requestId);
            durableRetries_.erase(requestId);
        }
    }
    const auto found = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& pending) {
        return pending.requestId == requestId;
    });
    if (found == pending_.end()) {
        return;
    }
    // Taken out of the list before the handler runs, because the handler may call Send, which can
    // reallocate pending_.
    Pending pending = std::move(*found);
    pending_.erase(found);
    // The session is taken over before the handler runs, so the handler already finds the player
    // signed in, or gets the error put in place of a refused answer.
    if (pending.authenticates && !answer.HasMember("error")) {
        acceptAuthentication(answer);
    }
    if (pending.handler) {
        pending.handler(answer);
    }
}

void GS::acceptAuthentication(GSData& answer) {
    const std::string userId = answer.GetString("userId").value_or("");
    if (!isValidAccountId(userId)) {
        ve::Log::error(kTag, "Backend sign-in refused: the answer's user id is not a plain id");
        // The caller's answer is replaced, so the handler sees a failed sign-in; the session held
        // before stays as it was.
        answer = GSData::fromJSON(
            errorAnswer(answer.GetString("requestId").value_or(""), "userId", "NOT_VALID"));
        return;
    }
    userId_ = userId;
    authToken_ = answer.GetString("authToken").value_or("");
    if (platform_) {
        platform_->SetUserId(userId_);
    }
    saveSession();
}

void GS::expireTimedOutRequests() {
    // Expired requests are gathered first and their handlers called afterwards, as a handler that
    // calls Send would change pending_ during the loop.
    std::vector<Pending> expired;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->deadline <= clock_) {
            expired.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& pending : expired) {
        ve::Log::warning(kTag, "Backend request %s timed out", pending.requestId.c_str());
        if (pending.handler) {
            pending.handler(GSData::fromJSON(errorAnswer(pending.requestId, "error", "timeout")));
        }
    }
    // Attempts run on their own time limit: one sent at clock 20 is given up at 30 and may be sent
    // again from 35.
    for (auto it = durableAttempts_.begin(); it != durableAttempts_.end();) {
        if (it->second <= clock_) {
            durableRetries_[it->first] = clock_ + kDurableRetrySeconds;
            it = durableAttempts_.erase(it);
        } else {
            ++it;
        }
    }
}

void GS::transmitDurableRequests() {
    if (!durable_ || !GetAuthenticated()) {
        return;
    }
    // Copied: a reply from inside send may not change the queue, but a later one may.
    const std::vector<DurableQueue::Entry> entries = durable_->entries();
    for (const DurableQueue::Entry& entry : entries) {
        // A result belongs to the account that earned it.
        if (durableAttempts_.count(entry.requestId) ||
            (!entry.account.empty() && entry.account != userId_)) {
            continue;
        }
        if (auto retry = durableRetries_.find(entry.requestId);
            retry != durableRetries_.end() && retry->second > clock_) {
            continue;
        }
        // An id is in at most one of the two maps: it leaves the retries as its attempt starts,
        // and leaves the attempts when it is answered or given up.
        durableRetries_.erase(entry.requestId);
        durableAttempts_[entry.requestId] = clock_ + kDefaultTimeoutSeconds;
        transmit(entry.requestId, entry.requestJson);
    }
}

}  // namespace backend
