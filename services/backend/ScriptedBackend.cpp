/*
 * Takes the place of a real backend with answers laid down beforehand, and records the requests it
 * gets. Each request uses up the next scripted step; with no step left, the standing answer for
 * its "@class" is used, and failing that it stays open until answer or fail is called with its
 * index. mutex_ guards the script, the standing answers and the records.
 */
#include "services/backend/ScriptedBackend.h"

#include <rapidjson/document.h>

#include "engine/base/JsonDocumentReader.h"
#include "services/backend/JsonText.h"

namespace backend {
namespace {

// Text that is not a JSON object counts as an empty one. As an error, {"timeout": "x"} for request
// "7" becomes {"error": {"timeout": "x"}, "requestId": "7"}.
std::string withRequestId(const std::string& json, const std::string& requestId, bool asError) {
    rapidjson::Document given;
    if (!ve::JsonDocumentReader::parse(json, given) || !given.IsObject()) {
        given.SetObject();
    }
    rapidjson::Document answer(rapidjson::kObjectType);
    auto& allocator = answer.GetAllocator();
    if (asError) {
        answer.AddMember("error", rapidjson::Value(given, allocator), allocator);
    } else {
        answer.CopyFrom(given, allocator);
    }
    // An id in the prepared text gives way to the request's own, so one text can serve many
    // requests.
    answer.RemoveMember("requestId");
    answer.AddMember("requestId", rapidjson::Value(requestId, allocator), allocator);
    return toJSON(answer);
}

}  // namespace

void ScriptedBackend::send(const std::string& requestJson, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    received_.push_back({GSData::fromJSON(requestJson), std::move(reply)});
    Received& received = received_.back();
    if (!script_.empty()) {
        // Copied, because pop_front destroys the element before it is used. A silent step is used
        // up as well, and keeps the standing answer from being sent.
        const Scripted next = script_.front();
        script_.pop_front();
        replyTo(received, next.kind, next.json);
        return;
    }
    const std::string requestClass = received.request.GetString("@class").value_or("");
    if (const auto standing = standingAnswers_.find(requestClass);
        standing != standingAnswers_.end()) {
        replyTo(received, Kind::Answer, standing->second);
    }
}

// Replies at most once to a request. Silence leaves it marked as unanswered, so it can still be
// answered later by index. The caller holds mutex_.
void ScriptedBackend::replyTo(Received& received, Kind kind, const std::string& json) {
    if (kind == Kind::Silence || received.answered) {
        return;
    }
    received.answered = true;
    const std::string requestId = received.request.GetString("requestId").value_or("");
    received.reply(withRequestId(json, requestId, kind == Kind::Error));
}

void ScriptedBackend::answerNext(const std::string& answerJson) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back({Kind::Answer, answerJson});
}

void ScriptedBackend::failNext(const std::string& errorJson) {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back({Kind::Error, errorJson});
}

void ScriptedBackend::ignoreNext() {
    std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back({Kind::Silence, ""});
}

void ScriptedBackend::setStandingAnswer(const std::string& requestClass,
                                        const std::string& answerJson) {
    std::lock_guard<std::mutex> lock(mutex_);
    standingAnswers_[requestClass] = answerJson;
}

// The index counts requests in order of arrival, from 0. Records are never removed, so it stays
// valid; an index not reached yet does nothing.
void ScriptedBackend::answer(size_t index, const std::string& answerJson) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < received_.size()) {
        replyTo(received_[index], Kind::Answer, answerJson);
    }
}

void ScriptedBackend::fail(size_t index, const std::string& errorJson) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index < received_.size()) {
        replyTo(received_[index], Kind::Error, errorJson);
    }
}

std::vector<GSData> ScriptedBackend::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<GSData> requests;
    for (const Received& received : received_) {
        requests.push_back(received.request);
    }
    return requests;
}

std::vector<GSData> ScriptedBackend::requestsOf(const std::string& requestClass) const {
    std::vector<GSData> matching;
    // requests takes the lock itself and returns a copy. Locking here as well would block, since
    // std::mutex cannot be locked twice by one thread.
    for (const GSData& request : requests()) {
        if (request.GetString("@class").value_or("") == requestClass) {
            matching.push_back(request);
        }
    }
    return matching;
}

size_t ScriptedBackend::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_.size();
}

size_t ScriptedBackend::unansweredCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t count = 0;
    for (const Received& received : received_) {
        count += received.answered ? 0 : 1;
    }
    return count;
}

}  // namespace backend
