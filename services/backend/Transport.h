#pragma once

#include <functional>
#include <string>

namespace backend {

// The wire between the client and a backend. The client hands over one request at a time as a
// JSON object ("@class", "requestId", the request's fields, and "authToken" while signed in);
// the backend answers once through `reply`, from any thread and possibly from inside `send`.
// The client queues answers and hands them to callbacks only from its update.
class Transport {
public:
    using Reply = std::function<void(const std::string& answerJson)>;

    virtual ~Transport() = default;
    virtual void send(const std::string& requestJson, Reply reply) = 0;
};

}  // namespace backend
