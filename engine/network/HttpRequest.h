#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ve {

class HttpClient;
class HttpResponse;

// One HTTP request. Shared ownership: whoever keeps a request holds a std::shared_ptr, and the
// client holds its own while the request is in flight, so letting go of it (even from inside its
// callback, even twice) can never free it under the client. To abandon a request before its answer
// arrives, detach its callback: setResponseCallback(nullptr).
class HttpRequest {
public:
    enum class Type { GET, POST };
    // Runs on the main thread; the response lives for the call.
    using ResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

    static std::shared_ptr<HttpRequest> create() { return std::make_shared<HttpRequest>(); }

    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    // The body of a POST.
    void setRequestData(std::string data) { data_ = std::move(data); }
    const std::string& getRequestData() const { return data_; }
    // Lines such as "Content-Type: application/json".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    void setResponseCallback(ResponseCallback callback) { callback_ = std::move(callback); }
    const ResponseCallback& getResponseCallback() const { return callback_; }

private:
    std::string url_;
    Type type_ = Type::GET;
    std::string tag_;
    std::string data_;
    std::vector<std::string> headers_;
    ResponseCallback callback_;
};

}  // namespace ve
