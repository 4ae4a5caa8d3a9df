/*
 * Carries out one HTTP request with libcurl and follows redirects itself instead of leaving them
 * to the library. That lets perform check the host of each hop before performOnce connects, so
 * only loopback hosts are contacted. Each hop sets up the shared handle afresh and writes its
 * outcome into the response. One object owns one handle, so its transfers must run one after
 * another.
 */
#include "engine/network/CurlTransfer.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <set>

#include "engine/base/Log.h"
#include "engine/network/HttpResponse.h"

namespace ve {
namespace {

constexpr const char* kTag = "http";
constexpr int kMaxRedirects = 5;

// Links the receive callback to the response body it fills. The flag records why the callback
// stopped, since libcurl itself would only report a write error.
struct Receiver {
    std::vector<char>* body;
    size_t maxSize;
    bool tooLarge = false;
};

size_t receiveBody(char* data, size_t size, size_t count, void* userData) {
    auto* receiver = static_cast<Receiver*>(userData);
    const size_t bytes = size * count;
    // Counts the bytes as delivered, after decoding, so it also catches a body whose size was not
    // announced or which grows when unpacked. With a limit of 100 and 60 held, 40 more fit and 41
    // do not.
    if (receiver->body->size() + bytes > receiver->maxSize) {
        receiver->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    receiver->body->insert(receiver->body->end(), data, data + bytes);
    return bytes;
}

// A nonzero result makes libcurl give up the transfer, so setting the flag from another thread
// ends a running request.
int checkAbort(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(userData)->load() ? 1 : 0;
}

// libcurl does not copy the header list, so this object has to live until the transfer has
// finished.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

// Other 3xx codes, such as 304, are not followed and end as an error status.
bool isRedirect(long code) {
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// True the first time a host is refused in this process.
bool firstRefusalOf(const std::string& host) {
    static std::mutex mutex;
    static std::set<std::string> refused;
    std::lock_guard<std::mutex> lock(mutex);
    return refused.insert(host).second;
}

// False, with the response failed and (once per host) a warning, when the address leaves this
// machine.
bool staysOnThisMachine(const std::string& url, HttpResponse& response) {
    const std::string host = hostOfUrl(url);
    if (host.empty()) {
        Log::warning(kTag, "%s refused: not a web address", urlForLog(url).c_str());
        response.setErrorBuffer("not a web address");
        return false;
    }
    // Judges the host as written in the URL and looks up no names, so a name other than localhost
    // is refused even if it would resolve to this machine.
    if (isLoopbackHost(host)) {
        return true;
    }
    if (firstRefusalOf(host)) {
        Log::warning(kTag, "Refused the outside host %s: only this machine is reached",
                     host.c_str());
    }
    response.setErrorBuffer("outside host refused: " + host);
    return false;
}

}  // namespace

CurlTransfer::CurlTransfer() : handle_(curl_easy_init()) {}

CurlTransfer::~CurlTransfer() {
    curl_easy_cleanup(static_cast<CURL*>(handle_));
}

void CurlTransfer::perform(const HttpTransferRequest& request, const HttpTransferSettings& settings,
                           const std::atomic<bool>& abort, HttpResponse& response) {
    // A working copy, because redirects change the address, method and body, while the final
    // warning still names the address first asked for.
    HttpTransferRequest hop = request;
    for (int redirects = 0;; ++redirects) {
        // Runs for each hop, so a redirect to an outside host is refused before any connection is
        // made.
        if (!staysOnThisMachine(hop.url, response)) {
            return;
        }
        const std::string next = performOnce(hop, settings, abort, response);
        if (next.empty()) {
            break;
        }
        // The counter starts at 0, so up to six requests go out: the first and five redirects. It
        // fails only if the sixth answers with yet another redirect.
        if (redirects == kMaxRedirects) {
            response.responseData().clear();
            response.setErrorBuffer("more than " + std::to_string(kMaxRedirects) + " redirects");
            break;
        }
        // As browsers do: after 301, 302 and 303 the next request is a GET without a body.
        if (response.getResponseCode() != 307 && response.getResponseCode() != 308) {
            hop.type = HttpRequest::Type::GET;
            hop.data.clear();
        }
        hop.url = next;
        // The redirect's own body must go, or the next answer would be appended to it and the size
        // limit would count both.
        response.responseData().clear();
    }
    if (!response.isSucceed()) {
        Log::warning(kTag, "%s failed (%ld): %s", urlForLog(request.url).c_str(),
                     response.getResponseCode(), response.getErrorBuffer().c_str());
    }
}

// Returns the address to go to next, or nothing when the exchange is over; success or the error
// text is then in the response.
std::string CurlTransfer::performOnce(const HttpTransferRequest& request,
                                      const HttpTransferSettings& settings,
                                      const std::atomic<bool>& abort, HttpResponse& response) {
    CURL* curl = static_cast<CURL*>(handle_);
    if (!curl) {
        response.setErrorBuffer("libcurl could not start");
        return {};
    }
    // Clears the options of the previous hop, several of which point at that call's local
    // variables, while open connections stay available for reuse.
    curl_easy_reset(curl);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    Receiver receiver{&response.responseData(), settings.maxResponseSize};
    HeaderList headers;
    for (const std::string& header : request.headers) {
        headers.list = curl_slist_append(headers.list, header.c_str());
    }

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // The star turns proxies off for all hosts, including those set in the environment, so the
    // connection goes straight to the host that was checked.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // Keeps libcurl from using signals for timeouts, which would be a hazard in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, settings.connectTimeoutMs);
    // Limits the whole request including connecting, not a single read, and starts anew with each
    // redirect.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, settings.readTimeoutMs);
    // Stops early when the server announces too large a body; receiveBody covers the cases where
    // no size is known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(settings.maxResponseSize));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receiveBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &receiver);
    // Progress reporting is off by default, and without this line checkAbort would never be
    // called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &abort);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
    if (request.type == HttpRequest::Type::POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes. libcurl does not copy the data, so
        // the request must stay unchanged until the transfer ends.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.data.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.data.data());
    }

    const CURLcode result = curl_easy_perform(curl);
    // Stays 0 when no answer arrived, for instance after a failed connection.
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    response.setResponseCode(code);
    // Comes before the general error check so that the message names the size limit, and drops the
    // partial body.
    if (receiver.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.responseData().clear();
        response.setErrorBuffer("answer larger than " + std::to_string(settings.maxResponseSize) +
                                " bytes");
        return {};
    }
    if (result != CURLE_OK) {
        // libcurl does not fill the buffer for every error, so its general text for the code is
        // the fallback.
        response.setErrorBuffer(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
        return {};
    }
    char* location = nullptr;
    // libcurl gives the target as a complete address even when the server sent a relative one. A
    // redirect without a target falls through and fails by its status.
    if (isRedirect(code) && curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
        location != nullptr) {
        return location;
    }
    if (code < 200 || code >= 300) {
        response.setErrorBuffer("HTTP status " + std::to_string(code));
    } else {
        response.setErrorBuffer("");
        response.setSucceed(true);
    }
    return {};
}

// Returns the host in lower case, or nothing if the URL does not parse, which includes one without
// a scheme. Lower case makes the localhost comparison and the once-per-host warning independent of
// spelling.
std::string hostOfUrl(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return {};
    }
    std::string lowered(host);
    curl_free(host);
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost") {
        return true;
    }
    in_addr ipv4{};
    if (inet_pton(AF_INET, host.c_str(), &ipv4) == 1) {
        // The whole IPv4 loopback block counts, not just one address: the top byte in host order
        // must be 127.
        return (ntohl(ipv4.s_addr) >> 24) == 127;
    }
    in6_addr ipv6{};
    // An IPv6 host comes from the URL in square brackets, which inet_pton does not accept, so they
    // are cut off. The length test rules out empty brackets.
    return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
           inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &ipv6) == 1 &&
           IN6_IS_ADDR_LOOPBACK(&ipv6);
}

// Cuts at the first question mark or hash, so /a?k=1 is logged as /a and query values stay out of
// the log. With neither present the whole URL is kept.
std::string urlForLog(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

}  // namespace ve
