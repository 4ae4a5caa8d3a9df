/*
 * Drives ve::HttpClient against a small server on this machine and checks what reaches the
 * response callback. A test sends a request, the client's worker thread carries it out and hands a
 * function to the dispatcher, which puts it in MainThreadQueue; the test thread then runs the
 * queue, and the callback fills an Answer. Nothing is delivered until the test runs the queue,
 * which lets it change or drop a request before its answer arrives. Two tests remove the
 * dispatcher and run the Director's frames instead. The client is a singleton, so the fixture
 * resets it around each test.
 */
#include "engine/network/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/network/CurlTransfer.h"
#include "engine/scene/Director.h"
#include "support/LoopbackHttpServer.h"

namespace {

using velmora_test::LoopbackHttpServer;

// Stands in for the scheduler's main-thread queue: the test's own thread is the main thread.
class MainThreadQueue {
public:
    // Called from the client's worker thread. The function, the count and the thread flag change
    // under one lock, so the waiting side sees them together.
    void post(std::function<void()> function) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (std::this_thread::get_id() != mainThread_) {
                postedFromOtherThreads_ = true;
            }
            functions_.push_back(std::move(function));
            ++posted_;
        }
        // Notified after the lock is released, so the woken thread does not run straight into a
        // held mutex.
        wake_.notify_all();
    }

    // Runs queued functions until `posted` have arrived in all, or a few seconds pass.
    bool runUntilPosted(int posted) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            std::deque<std::function<void()>> ready;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // The predicate covers functions posted before the wait began as well as spurious
                // wake-ups.
                wake_.wait_until(lock, deadline, [&] { return !functions_.empty(); });
                // Moves the whole batch out, so that the functions run without the lock. A
                // callback may send another request, and the worker has to be able to post its
                // answer meanwhile.
                ready.swap(functions_);
            }
            for (auto& function : ready) {
                function();
            }
            std::lock_guard<std::mutex> lock(mutex_);
            // An empty queue is required too, so a function that arrived while the batch ran is
            // run before returning.
            if (posted_ >= posted && functions_.empty()) {
                return true;
            }
            // Checked after the batch, so functions that were ready at the deadline still run.
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
        }
    }

    bool postedFromOtherThreads() const { return postedFromOtherThreads_; }
    std::thread::id mainThread() const { return mainThread_; }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> functions_;
    int posted_ = 0;
    bool postedFromOtherThreads_ = false;
    // Taken at construction, so the queue has to be created on the thread that will run it; the
    // fixture's member is.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

// What the callback saw, copied out so that the checks do not depend on the response afterwards.
// The callback writes through a reference, so an Answer has to outlive any chance of its callback
// running. The code starts at -1 because 0 is a real outcome, the one a timeout gives.
struct Answer {
    bool called = false;
    bool onMainThread = false;
    bool succeed = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
};

// Runs the director's frames until the answer has come, or a few seconds pass.
void runFramesUntilCalled(const Answer& answer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answer.called && std::chrono::steady_clock::now() < deadline) {
        // Gives the worker time between frames instead of spinning through them.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ve::Director::getInstance()->mainLoop(1.0f / 60);
    }
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from a new client, so that timeouts, size limits or a transport set by an earlier
        // test do not carry over.
        ve::HttpClient::resetInstance();
        client()->setMainThreadDispatcher(
            [this](std::function<void()> function) { queue_.post(std::move(function)); });
    }
    // The dispatcher captures the fixture, so the client has to go before queue_ and server_ are
    // destroyed, which happens after TearDown.
    void TearDown() override { ve::HttpClient::resetInstance(); }

    ve::HttpClient* client() { return ve::HttpClient::getInstance(); }

    // Builds a request whose callback records everything in `answer`. Both `answer` and the
    // fixture are captured by reference or pointer, so neither may go away while the callback can
    // still run.
    std::shared_ptr<ve::HttpRequest> request(const std::string& url, Answer& answer) {
        auto request = ve::HttpRequest::create();
        request->setUrl(url);
        // The tag repeats the address, so a test can tell that the response leads back to its own
        // request.
        request->setTag(url);
        request->setResponseCallback(
            [&answer, this](ve::HttpClient* from, ve::HttpResponse* response) {
                answer.called = true;
                answer.onMainThread = std::this_thread::get_id() == queue_.mainThread();
                answer.succeed = response->isSucceed();
                answer.code = response->getResponseCode();
                answer.body.assign(response->getResponseData().begin(),
                                   response->getResponseData().end());
                answer.error = response->getErrorBuffer();
                answer.tag = response->getHttpRequest()->getTag();
                EXPECT_EQ(from, client());
            });
        return request;
    }

    // Maps a path to its status and body. The third value, set for /stall, makes the server hold
    // the answer back; a path not listed gets a 404 with "no such page".
    LoopbackHttpServer server_{{
        {"/avatar.json", {200, R"({"data":{"url":"http://example.invalid/a.png"}})"}},
        {"/big", {200, std::string(5000, 'x')}},
        {"/stall", {200, "late", true}},
    }};
    MainThreadQueue queue_;
};

TEST_F(HttpClientTest, ASuccessfulAnswerReachesTheCallbackOnTheMainThread) {
    Answer answer;
    client()->send(request(server_.url("/avatar.json"), answer));
    ASSERT_TRUE(queue_.runUntilPosted(1));

    ASSERT_TRUE(answer.called);
    // These two lines show the hand-over together: the post came from another thread, the callback
    // ran on this one.
    EXPECT_TRUE(answer.onMainThread);
    EXPECT_TRUE(queue_.postedFromOtherThreads());
    EXPECT_TRUE(answer.succeed);
    EXPECT_EQ(answer.code, 200);
    EXPECT_EQ(answer.body, R"({"data":{"url":"http://example.invalid/a.png"}})");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.tag, server_.url("/avatar.json"));
}

TEST_F(HttpClientTest, ByDefaultTheAnswerComesThroughTheSchedulersMainThreadQueue) {
    // The answer goes through the Director's scheduler here, so the test starts with a new one and
    // leaves none of its state behind.
    ve::Director::resetInstance();
    // A null dispatcher selects the default route.
    client()->setMainThreadDispatcher(nullptr);
    Answer answer;
    client()->send(request(server_.url("/avatar.json"), answer));
    runFramesUntilCalled(answer);
    EXPECT_TRUE(answer.called);
    EXPECT_TRUE(answer.onMainThread);
    EXPECT_TRUE(answer.succeed);
    ve::Director::resetInstance();
}

TEST_F(HttpClientTest, TheDirectorMayBeResetWhileAnAnswerIsOnItsWay) {
    client()->setMainThreadDispatcher(nullptr);
    // Keeps the stalled request short, so that the worker gives up on it while the test is still
    // running.
    client()->setTimeoutForRead(0.3f);
    Answer dropped;
    client()->send(request(server_.url("/stall"), dropped));
    // Its scheduler goes away before the worker hands the answer over (ASan watches the hand-over).
    ve::Director::resetInstance();
    // A second request shows that the worker survived the reset and that answers reach the new
    // Director. The frames run for it would also deliver the first answer if that had been queued
    // there.
    Answer next;
    client()->send(request(server_.url("/avatar.json"), next));
    runFramesUntilCalled(next);
    EXPECT_FALSE(dropped.called);
    EXPECT_TRUE(next.called);
    EXPECT_TRUE(next.succeed);
    ve::Director::resetInstance();
}

TEST_F(HttpClientTest, APostCarriesItsBodyAndHeaders) {
    Answer answer;
    auto post = request(server_.url("/avatar.json"), answer);
    post->setRequestType(ve::HttpRequest::Type::POST);
    post->setRequestData(R"({"level":3})");
    post->setHeaders({"Content-Type: application/json"});
    client()->send(post);
    ASSERT_TRUE(queue_.runUntilPosted(1));
    EXPECT_TRUE(answer.succeed);
    const std::string received = server_.lastRequest();
    // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
    // with" check.
    EXPECT_EQ(received.rfind("POST /avatar.json ", 0), 0u) << received;
    EXPECT_NE(received.find("Content-Type: application/json"), std::string::npos);
    // The body is 11 characters long and has to be the last thing in the request.
    EXPECT_EQ(received.substr(received.size() - 11), R"({"level":3})");
}

// An error status counts as a failure, yet the server's page is still handed over, unlike an
// answer over the size limit.
TEST_F(HttpClientTest, ANotFoundAnswerFailsWithItsCodeAndBody) {
    Answer answer;
    client()->send(request(server_.url("/nobody.json"), answer));
    ASSERT_TRUE(queue_.runUntilPosted(1));
    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(answer.succeed);
    EXPECT_EQ(answer.code, 404);
    EXPECT_EQ(answer.body, "no such page");
    EXPECT_NE(answer.error.find("404"), std::string::npos);
}

TEST_F(HttpClientTest, ASilentServerTimesOutAndTheNextRequestStillGoesThrough) {
    client()->setTimeoutForRead(0.3f);
    Answer stalled;
    Answer next;
    const auto started = std::chrono::steady_clock::now();
    client()->send(request(server_.url("/stall"), stalled));
    client()->send(request(server_.url("/avatar.json"), next));
    ASSERT_TRUE(queue_.runUntilPosted(2));

    // Two requests within 3 seconds is possible only if the 0.3 second timeout ended the first
    // one.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    ASSERT_TRUE(stalled.called);
    EXPECT_FALSE(stalled.succeed);
    // No status line ever arrived, so there is no code to report.
    EXPECT_EQ(stalled.code, 0);
    EXPECT_FALSE(stalled.error.empty());
    ASSERT_TRUE(next.called);
    EXPECT_TRUE(next.succeed);
}

TEST_F(HttpClientTest, ADetachedCallbackIsNotCalledAndTheDroppedRequestIsSafe) {
    Answer detached;
    Answer kept;
    {
        // The callback is detached after sending. Even if the worker has its answer by then, the
        // callback cannot have run, because this thread has not run the queue yet.
        auto abandoned = request(server_.url("/avatar.json"), detached);
        client()->send(abandoned);
        // What a sprite destroyed while its download is pending does: detach, then let go.
        abandoned->setResponseCallback(nullptr);
    }
    client()->send(request(server_.url("/avatar.json"), kept));
    // The detached request still posts its hand-over, so two posts are expected although one
    // callback runs.
    ASSERT_TRUE(queue_.runUntilPosted(2));
    EXPECT_FALSE(detached.called);
    EXPECT_TRUE(kept.called);
    // Detaching does not cancel: the server saw both requests.
    EXPECT_EQ(server_.requestCount(), 2);
}

TEST_F(HttpClientTest, ACallbackMayDropItsOwnRequestAndSendTheNextOne) {
    std::shared_ptr<ve::HttpRequest> pending = ve::HttpRequest::create();
    Answer second;
    pending->setUrl(server_.url("/nobody.json"));
    // The lambda replaces the callback it is running from and releases its request, then goes on
    // using its captures. That holds only while the client keeps the callback and the request
    // alive until the call returns.
    pending->setResponseCallback([&](ve::HttpClient* from, ve::HttpResponse*) {
        // Both the retry and the owner's release happen inside the callback.
        pending->setResponseCallback(nullptr);
        pending.reset();
        pending = request(server_.url("/avatar.json"), second);
        from->send(pending);
    });
    client()->send(pending);
    // The first post is the 404 that triggers the retry, the second is the retry's own answer.
    ASSERT_TRUE(queue_.runUntilPosted(2));
    EXPECT_TRUE(second.succeed);
}

TEST_F(HttpClientTest, AnAnswerOverTheSizeLimitFails) {
    client()->setMaxResponseSize(1000);
    Answer answer;
    client()->send(request(server_.url("/big"), answer));
    ASSERT_TRUE(queue_.runUntilPosted(1));
    EXPECT_FALSE(answer.succeed);
    // The 5,000 character page is dropped entirely, not cut to the first 1,000.
    EXPECT_TRUE(answer.body.empty());
    EXPECT_NE(answer.error.find("1000"), std::string::npos);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
    Answer answer;
    client()->send(request("file:///etc/hostname", answer));
    // A refused scheme is reported through the callback like any other failure, hence the one
    // post.
    ASSERT_TRUE(queue_.runUntilPosted(1));
    EXPECT_FALSE(answer.succeed);
    EXPECT_TRUE(answer.body.empty());
}

// The desktop build reaches this machine only: an outside host, named directly, behind a user part
// or in a redirect, is refused before libcurl looks its name up (so the error is ours, not a
// failed lookup), and warned about once.
TEST_F(HttpClientTest, OnlyThisMachineIsReachedRedirectsIncluded) {
    const std::string port = std::to_string(server_.port());
    // The first list holds pages, the second maps a path to its redirect target. /in stays on this
    // server, /loop leads back to itself, and the other two leave for outside hosts.
    LoopbackHttpServer redirects({{"/ok", {200, "here"}}},
                                 {
                                     {"/in", "/ok"},
                                     {"/out", "http://redirect.outside.example/ok"},
                                     {"/loop", "/loop"},
                                     {"/user-part", "http://127.0.0.1@user.outside.example/"},
                                 });
    const struct {
        std::string url;
        bool succeeds;
        std::string error;  // a part of it; empty: the check let it through
    } table[] = {
        {redirects.url("/ok"), true, ""},
        {"http://localhost:" + std::to_string(redirects.port()) + "/ok", true, ""},
        {redirects.url("/in"), true, ""},
        // Our server listens on IPv4 only: the connection fails, the check let it through.
        {"http://[::1]:" + port + "/ok", false, ""},
        {"http://name.outside.example/avatar.json", false, "outside host refused: name.outside"},
        {"https://8.8.8.8/", false, "outside host refused: 8.8.8.8"},
        {"http://127.0.0.1@user.outside.example:" + port + "/", false,
         "outside host refused: user.outside"},
        {redirects.url("/out"), false, "outside host refused: redirect.outside"},
        {redirects.url("/user-part"), false, "outside host refused: user.outside"},
        {redirects.url("/loop"), false, "more than 5 redirects"},
    };
    ve::ScopedLogCapture log;
    // Counts the requests so far, because runUntilPosted compares with a total that is not reset
    // between rows.
    int sent = 0;
    for (const auto& row : table) {
        SCOPED_TRACE(row.url);
        Answer answer;
        client()->send(request(row.url, answer));
        ASSERT_TRUE(queue_.runUntilPosted(++sent));
        EXPECT_EQ(answer.succeed, row.succeeds);
        if (row.succeeds) {
            EXPECT_EQ(answer.body, "here");
        } else if (row.error.empty()) {
            // The request may fail for any other reason; it just must not be the host check that
            // stopped it.
            EXPECT_EQ(answer.error.find("outside host"), std::string::npos) << answer.error;
        } else {
            EXPECT_NE(answer.error.find(row.error), std::string::npos) << answer.error;
            EXPECT_EQ(answer.error.find("resolve"), std::string::npos) << answer.error;
        }
    }
    // This host is refused twice, once named directly and once through a redirect, and is still
    // warned about once.
    EXPECT_EQ(log.count("Refused the outside host user.outside.example"), 1u)
        << "one warning per host";
    // Five rows are refused for their host, but two share one, which leaves four warnings.
    EXPECT_EQ(log.count("Refused the outside host"), 4u);
}

// The host comes back in lower case, without port or user part, and an IPv6 address keeps its
// brackets. The whole 127 block is loopback, while a name that merely begins like a loopback
// address is not. Text that is no address gives an empty host, which is not loopback.
TEST(LoopbackHostTest, OnlyLocalhostAndTheLoopbackAddressesAreLoopback) {
    const struct {
        const char* url;
        const char* host;
        bool loopback;
    } table[] = {
        {"http://localhost/", "localhost", true},
        {"http://LOCALHOST:80/", "localhost", true},
        {"http://127.0.0.1:9/", "127.0.0.1", true},
        {"http://127.255.0.1/", "127.255.0.1", true},
        {"http://[::1]:9/", "[::1]", true},
        {"http://127.0.0.1@outside.example/", "outside.example", false},
        {"http://127.0.0.1.outside.example/", "127.0.0.1.outside.example", false},
        {"http://localhost.outside.example/", "localhost.outside.example", false},
        {"http://128.0.0.1/", "128.0.0.1", false},
        {"http://[::2]/", "[::2]", false},
        {"not an address", "", false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(ve::hostOfUrl(row.url), row.host);
        EXPECT_EQ(ve::isLoopbackHost(ve::hostOfUrl(row.url)), row.loopback);
    }
}

// The transport is a seam: the client hands it the request on its worker thread and delivers
// whatever it answered.
TEST_F(HttpClientTest, AGivenTransportCarriesTheRequestsSentAfterwards) {
    struct Fixed : ve::HttpTransport {
        // Runs on the worker thread. Writing `asked` without a lock works because the test reads
        // it after runUntilPosted, whose mutex orders the two.
        void perform(const ve::HttpTransferRequest& request, const ve::HttpTransferSettings&,
                     const std::atomic<bool>&, ve::HttpResponse& response) override {
            asked = request.url;
            response.setResponseCode(200);
            response.setSucceed(true);
            response.responseData().assign({'o', 'k'});
        }
        std::string asked;
    };
    // The test keeps its own pointer, so it can read `asked` afterwards.
    auto transport = std::make_shared<Fixed>();
    client()->setTransport(transport);
    Answer answer;
    // An outside host is fine here: the given transport answers for any address and nothing is
    // looked up.
    client()->send(request("http://anywhere.example/x", answer));
    ASSERT_TRUE(queue_.runUntilPosted(1));
    EXPECT_TRUE(answer.succeed);
    EXPECT_EQ(answer.body, "ok");
    EXPECT_EQ(transport->asked, "http://anywhere.example/x");

    // Null brings back the default transport for the requests that follow.
    client()->setTransport(nullptr);
    Answer fromServer;
    client()->send(request(server_.url("/avatar.json"), fromServer));
    ASSERT_TRUE(queue_.runUntilPosted(2));
    EXPECT_TRUE(fromServer.succeed) << "back to libcurl";
}

TEST_F(HttpClientTest, ResettingTheClientWhileARequestIsUnderWayDropsItsAnswer) {
    Answer answer;
    client()->send(request(server_.url("/stall"), answer));
    // Lets the worker get into the transfer, so that the reset interrupts a running request and
    // not a waiting one.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto started = std::chrono::steady_clock::now();
    ve::HttpClient::resetInstance();
    // libcurl looks at the abort flag at least once a second; the server would stall for 10.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    // Asks for no posts, so it waits for a late answer until the deadline and would run one that
    // did arrive.
    queue_.runUntilPosted(0);
    EXPECT_FALSE(answer.called);
}

}  // namespace
