#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>

#include "engine/network/HttpRequest.h"
#include "engine/network/HttpResponse.h"
#include "engine/network/HttpTransport.h"

namespace ve {

// Sends requests (with libcurl unless given another transport), one at a time in arrival order, on
// a worker thread of its own, and hands each answer to the main thread, where the request's
// callback runs (unless it was detached meanwhile).
class HttpClient {
public:
    // Takes a function to the main thread; must be callable from any thread.
    using MainThreadDispatcher = std::function<void(std::function<void()>)>;

    static HttpClient* getInstance();
    // Aborts the transfer under way, stops the worker and drops every answer not yet delivered
    // (tests; also before the main-thread queue goes away).
    static void resetInstance();

    void send(std::shared_ptr<HttpRequest> request);

    // Seconds allowed to connect, and for the whole request with its answer (default 30 and 60).
    void setTimeoutForConnect(float seconds);
    float getTimeoutForConnect() const;
    void setTimeoutForRead(float seconds);
    float getTimeoutForRead() const;
    // A larger body fails the request instead of filling the memory.
    void setMaxResponseSize(size_t bytes);
    size_t getMaxResponseSize() const;

    // How answers reach the main thread. Requests sent afterwards use it. By default they go
    // through the main-thread queue of the director's scheduler at the time of sending; the
    // answers of requests sent before a director reset are dropped, so the client and the
    // director may be reset in either order.
    void setMainThreadDispatcher(MainThreadDispatcher dispatcher);

    // What carries the requests sent afterwards to their answers, on the worker thread; null
    // (the default) is libcurl.
    void setTransport(std::shared_ptr<HttpTransport> transport);

    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    struct Shared;
    struct Job;

    HttpClient();
    void startWorker();

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace ve
