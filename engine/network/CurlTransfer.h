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

// One blocking transfer with a reusable libcurl handle (kept connections are reused). Only http
// and https are allowed, redirects included: a URL read from an answer cannot reach local files.
class CurlTransfer {
public:
    CurlTransfer();
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Fills the response; stops early (as a failure) once `abort` is set.
    void perform(const HttpTransferRequest& request, const HttpTransferSettings& settings,
                 const std::atomic<bool>& abort, HttpResponse& response);

private:
    void* handle_;
};

// The URL without its query and fragment, for log lines (a query may carry a token).
std::string urlForLog(const std::string& url);

}  // namespace ve
