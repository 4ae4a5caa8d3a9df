#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "services/backend/GSData.h"
#include "services/backend/Transport.h"

namespace backend {

// The test double of the backend: records every request and answers as the test scripts it.
// Scripted replies are used in order, one per request; a request with no scripted reply (and no
// standing answer for its class) stays unanswered until the test answers it, so it times out.
// Every answer echoes the request's "requestId".
class ScriptedBackend : public Transport {
public:
    void send(const std::string& requestJson, Reply reply) override;

    // The next request is answered with these members (a JSON object).
    void answerNext(const std::string& answerJson);
    // The next request is answered with the error object `errorJson`, e.g. {"code": "BAD"}.
    void failNext(const std::string& errorJson);
    // The next request is never answered.
    void ignoreNext();
    // Every request of this "@class" (".LogEventRequest") that finds nothing scripted.
    void setStandingAnswer(const std::string& requestClass, const std::string& answerJson);

    // Answers the index-th recorded request now (if it is still unanswered).
    void answer(size_t index, const std::string& answerJson);
    void fail(size_t index, const std::string& errorJson);

    std::vector<GSData> requests() const;
    // The requests of one "@class", in the order they came.
    std::vector<GSData> requestsOf(const std::string& requestClass) const;
    size_t requestCount() const;
    size_t unansweredCount() const;

private:
    enum class Kind { Answer, Error, Silence };
    struct Scripted {
        Kind kind;
        std::string json;
    };
    struct Received {
        GSData request;
        Reply reply;
        bool answered = false;
    };

    void replyTo(Received& received, Kind kind, const std::string& json);

    mutable std::mutex mutex_;
    std::deque<Scripted> script_;
    std::map<std::string, std::string> standingAnswers_;
    std::vector<Received> received_;
};

}  // namespace backend
