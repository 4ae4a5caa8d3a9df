/*
 * Runs a blocking HTTP request, POST or libcurl's default GET, on a handle kept for the object's
 * life and records the outcome in the response. perform() resets the handle, sets the options,
 * lets libcurl call back for body data and abort checks, then sorts the result into an error text
 * or success.
 */
#include "engine/network/CurlTransfer.h"

#include <curl/curl.h>

#include <memory>

#include "engine/network/HttpResponse.h"

namespace ve {
namespace {

struct Receiver {
    std::vector<char>* body;
    size_t maxSize;
    bool tooLarge = false;
};

size_t receiveBody(char* data, size_t size, size_t count, void* userData) {
    auto* receiver = static_cast<Receiver*>(userData);
    const size_t bytes = size * count;
    // The limit is checked before copying, so a refused block adds nothing to the body.
    if (receiver->body->size() + bytes > receiver->maxSize) {
        receiver->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    receiver->body->insert(receiver->body->end(), data, data + bytes);
    return bytes;
}

// libcurl calls this during the transfer; a nonzero return stops it with an error, which lets
// another thread cancel perform().
int checkAbort(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

// Frees the list when perform() returns; libcurl does not copy it, so it must outlive the
// transfer.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

}  // namespace

CurlTransfer::CurlTransfer() : handle_(curl_easy_init()) {}

CurlTransfer::~CurlTransfer() {
    curl_easy_cleanup(static_cast<CURL*>(handle_));
}

void CurlTransfer::perform(const HttpTransferRequest& request, const HttpTransferSettings& settings,
                           const std::atomic<bool>& abort, HttpResponse& response) {
    CURL* curl = static_cast<CURL*>(handle_);
    if (!curl) {
        response.setErrorBuffer("libcurl could not start");
        return;
    }
    // Clears options left by the last request but keeps live connections for reuse.
    curl_easy_reset(curl);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Receiver receiver{&response.responseData(), settings.maxResponseSize};
    HeaderList headers;
    for (const std::string& header : request.headers) {
        headers.list = curl_slist_append(headers.list, header.c_str());
    }

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    // Limits the whole transfer, connecting included, not just the wait for data.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, settings.readTimeoutMs);
    // Stops early when the server announces a larger size; receiveBody() covers answers of
    // unannounced size.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings.maxResponseSize));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    // The abort callback is not called while progress is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    if (request.type == HttpRequest::Type::POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // An explicit size lets the data hold zero bytes; POSTFIELDS keeps just the pointer, so
        // request.data must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.data.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.data.data());
    }

    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    response.setResponseCode(code);
    // Tested first because a refusal by receiveBody() surfaces as a generic write error, which
    // would hide the cause.
    if (receiver.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.responseData().clear();
        response.setErrorBuffer("answer larger than " + std::to_string(settings.maxResponseSize) +
                                " bytes");
    } else if (result != CURLE_OK) {
        response.setErrorBuffer(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
    } else if (code < 200 || code >= 300) {
        response.setErrorBuffer("HTTP status " + std::to_string(code));
    } else {
        response.setSucceed(true);
    }
}

// Cuts the query and fragment: "a/b?c=1" becomes "a/b"; with neither present, npos keeps the whole
// string.
std::string urlForLog(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace ve
