#pragma once

#include <string>

#include "engine/network/HttpTransport.h"

namespace ve {

// One blocking transfer with a reusable libcurl handle (kept connections are reused). Only http
// and https are allowed, redirects included: a URL read from an answer cannot reach local files.
//
// The desktop build has no outside service to talk to, so only this machine is reached: an
// address (or a redirect, followed here up to five times) naming any host but localhost, 127.x.x.x
// or [::1] is refused before its name is looked up, with one warning per host, and no proxy is
// used.
class CurlTransfer : public HttpTransport {
public:
    CurlTransfer();
    ~CurlTransfer() override;
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    void perform(const HttpTransferRequest& request, const HttpTransferSettings& settings,
                 const std::atomic<bool>& abort, HttpResponse& response) override;

private:
    // One request without following redirects; the redirect's address when the answer is one.
    std::string performOnce(const HttpTransferRequest& request,
                            const HttpTransferSettings& settings, const std::atomic<bool>& abort,
                            HttpResponse& response);

    void* handle_;
};

// The address's host as libcurl reads it ("[::1]" with its brackets), lower case; empty when the
// address is not one.
std::string hostOfUrl(const std::string& url);
// localhost, 127.0.0.0/8 or [::1].
bool isLoopbackHost(const std::string& host);

// The URL without its query and fragment, for log lines (a query may carry a token).
std::string urlForLog(const std::string& url);

}  // namespace ve
