#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/network/HttpRequest.h"

namespace ve {

// The answer to one request, handed to its callback on the main thread.
class HttpResponse {
public:
    HttpResponse() = default;
    explicit HttpResponse(std::shared_ptr<HttpRequest> request) : request_(std::move(request)) {}

    HttpRequest* getHttpRequest() const { return request_.get(); }
    // The transfer completed with a 2xx status.
    bool isSucceed() const { return succeed_; }
    // The HTTP status, 0 when no answer came (connection failure, time-out).
    long getResponseCode() const { return responseCode_; }
    // The body as received (also for a 404 and the like).
    const std::vector<char>& getResponseData() const { return data_; }
    // Why it did not succeed; empty on success.
    const std::string& getErrorBuffer() const { return error_; }

    void setHttpRequest(std::shared_ptr<HttpRequest> request) { request_ = std::move(request); }
    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { responseCode_ = code; }
    std::vector<char>& responseData() { return data_; }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }

private:
    std::shared_ptr<HttpRequest> request_;
    bool succeed_ = false;
    long responseCode_ = 0;
    std::vector<char> data_;
    std::string error_;
};

}  // namespace ve
