#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/network/HttpRequest.h"

namespace ve {

class HttpResponse;

struct HttpTransferSettings {
    long connectTimeoutMs = 30000;
    long readTimeoutMs = 60000;  // the whole transfer, connecting included
    size_t maxResponseSize = 16 * 1024 * 1024;
};

// What the worker needs of a request, copied on the main thread when it is sent.
struct HttpTransferRequest {
    std::string url;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string data;
    std::vector<std::string> headers;
};

// Carries one request to its answer on the client's worker thread, one request at a time. It
// logs why a transfer failed; the client only hands the response on.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    // Fills the response; stops early (as a failure) once `abort` is set.
    virtual void perform(const HttpTransferRequest& request, const HttpTransferSettings& settings,
                         const std::atomic<bool>& abort, HttpResponse& response) = 0;
};

}  // namespace ve
