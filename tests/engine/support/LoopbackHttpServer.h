/*
 * Serves fixed HTTP answers to a client under test from a background thread. The constructor opens
 * a listening socket on a free port and starts the thread, which accepts a connection, reads the
 * request, notes it, looks up its path and replies before taking the next one. The test's thread
 * builds addresses with url() and reads the request count and the last request, which are shared
 * through an atomic and a mutex. Waits are cut into short polls so that the destructor can stop
 * the thread and join it.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace velmora_test {

// A tiny HTTP/1.0 server on 127.0.0.1 and a free port, answering one connection at a time from a
// table of fixed answers by path. An answer marked `stall` sends nothing until the client gives up
// (or the server stops). The paths of `redirects` answer 302 with their Location. Unknown paths
// get a 404.
class LoopbackHttpServer {
public:
    // With `stall` set, the client is kept waiting for up to 10 s; status and body are used only
    // if that wait ends without the client hanging up.
    struct Answer {
        int status = 200;
        std::string body;
        bool stall = false;
    };

    explicit LoopbackHttpServer(std::map<std::string, Answer> answers,
                                std::map<std::string, std::string> redirects = {})
        : answers_(std::move(answers)), redirects_(std::move(redirects)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int reuse = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one, which getsockname reads back below.
        address.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is known; a client can connect
        // as soon as the constructor returns.
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackHttpServer() {
        // The flag has to come before the join, or the thread would not end, and the socket is
        // closed only after it, so serve() never polls a closed descriptor.
        stopping_ = true;
        thread_.join();
        ::close(listener_);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }
    int requestCount() const { return requests_; }
    // The last request as received: request line, headers and body.
    std::string lastRequest() const {
        // Returns a copy made under the lock, as the server's thread may replace the text at any
        // moment.
        std::lock_guard<std::mutex> lock(mutex_);
        return lastRequest_;
    }

private:
    static bool waitReadable(int descriptor, int milliseconds) {
        pollfd entry{descriptor, POLLIN, 0};
        // False on a timeout and on an error alike. A hang-up also counts as readable, and the
        // recv that follows then returns 0 or less.
        return ::poll(&entry, 1, milliseconds) > 0;
    }

    void serve() {
        while (!stopping_) {
            // The short wait bounds how long an idle server takes to see `stopping_`.
            if (!waitReadable(listener_, 20)) {
                continue;
            }
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection >= 0) {
                answer(connection);
                ::close(connection);
            }
        }
    }

    void answer(int connection) {
        std::string request;
        char buffer[1024];
        // The headers end with an empty line and may arrive in several pieces. After 2 s of
        // silence the loop gives up and goes on with what has come.
        while (request.find("\r\n\r\n") == std::string::npos && waitReadable(connection, 2000)) {
            const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
            if (received <= 0) {
                // The client left before its request was complete: it gets no reply and is not
                // counted.
                return;
            }
            request.append(buffer, static_cast<size_t>(received));
        }
        const size_t lengthField = request.find("Content-Length: ");
        if (lengthField != std::string::npos) {
            // 16 is the length of "Content-Length: ", and stoul stops at the end of the number.
            // With 100 bytes of headers and a length of 5, reading goes on until 105 bytes are
            // there.
            const size_t bodyLength = std::stoul(request.substr(lengthField + 16));
            while (request.size() - (request.find("\r\n\r\n") + 4) < bodyLength &&
                   waitReadable(connection, 2000)) {
                const ssize_t received = ::recv(connection, buffer, sizeof buffer, 0);
                if (received <= 0) {
                    return;
                }
                request.append(buffer, static_cast<size_t>(received));
            }
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            lastRequest_ = request;
        }
        // Counted after the text is stored, so a test that sees the new count also finds this
        // request or a later one in lastRequest().
        ++requests_;
        // In "GET /a HTTP/1.1" the first space is at 3 and the next at 6, so the path is the two
        // characters from 4. A query string stays part of it.
        const size_t pathStart = request.find(' ') + 1;
        const std::string path =
            request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        const auto found = answers_.find(path);
        const auto redirect = redirects_.find(path);
        const std::string location = redirect != redirects_.end() ? redirect->second : "";
        // A path in both tables takes its status and body from `answers_` and still gets the
        // Location header.
        const Answer answer = found != answers_.end() ? found->second
                              : location.empty()      ? Answer{404, "no such page"}
                                                      : Answer{302, ""};
        if (answer.stall) {
            // Until the client hangs up or the server stops.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!stopping_ && std::chrono::steady_clock::now() < deadline) {
                // Bytes that still arrive are read and dropped; only a closed or failed connection
                // ends the wait early, without a reply.
                if (waitReadable(connection, 20) &&
                    ::recv(connection, buffer, sizeof buffer, 0) <= 0) {
                    return;
                }
            }
        }
        // Content-Length lets the client see where the body ends. MSG_NOSIGNAL turns sending to a
        // client that has gone into an error instead of a SIGPIPE that would end the test program.
        const std::string reply =
            "HTTP/1.0 " + std::to_string(answer.status) +
            " Fixed\r\nContent-Length: " + std::to_string(answer.body.size()) +
            (location.empty() ? "" : "\r\nLocation: " + location) +
            "\r\nConnection: close\r\n\r\n" + answer.body;
        ::send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    // Both tables are only read once the thread runs, so they need no lock.
    std::map<std::string, Answer> answers_;
    std::map<std::string, std::string> redirects_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    // Guards `lastRequest_`; mutable so that the const getter can lock it.
    mutable std::mutex mutex_;
    std::string lastRequest_;
    std::thread thread_;
};

}  // namespace velmora_test
