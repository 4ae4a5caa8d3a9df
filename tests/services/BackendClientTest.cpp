/*
 * Checks the backend client: sending, answers, sign-in, the durable request queue and the loading
 * of credentials. Requests go from the client to a backend double, and their answers are held
 * until the case calls Update, which also moves the clock for time-outs and resends. The session
 * and the durable queue live in files in a temporary folder, so building a new client over the
 * same folder plays the part of a restarted game. Two Updates often stand together: the first
 * sends a queued request and the second delivers its answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "BackendTestFolder.h"
#include "engine/base/Log.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"
#include "services/backend/ScriptedBackend.h"

namespace {

using backend::GS;
using backend::ScriptedBackend;

class BackendClientTest : public ::testing::Test {
protected:
    BackendClientTest() { restart(); }

    // A new process: a fresh client and a fresh backend double over the same writable folder.
    void restart() {
        // The old client goes before its backend is replaced. The new backend starts with an empty
        // request list and no scripted answers, so counts taken after a restart cover just the new
        // run, and answers have to be scripted again.
        client_.reset();
        server_ = std::make_shared<ScriptedBackend>();
        platform_ = std::make_shared<backend::IGSPlatform>("", "", false, false);
        client_ = std::make_unique<GS>(server_);
        // Initialise reads the stored session and queue, so both are known before the first
        // Update.
        client_->Initialise(platform_);
    }

    // The answer is scripted before the request is sent, because the backend double picks its
    // answer when the request arrives. The client is signed in only once the Update at the end has
    // delivered it.
    void signIn(const std::string& userId = "player-7") {
        server_->answerNext(R"({"@class": ".AuthenticationResponse", "userId": ")" + userId +
                            R"(", "displayName": "Ann", "authToken": "t0k"})");
        backend::FacebookConnectRequest connect(client_.get());
        connect.SetAccessToken("token");
        connect.Send(nullptr, nullptr, 5.0f);
        client_->Update(0.05f);
    }

    // The callbacks write through outcome, so it has to outlive the answer or the time-out. An
    // optional that is still empty means neither callback has run; null means the caller does not
    // care.
    void sendLevelDone(int level, std::optional<std::string>* outcome = nullptr) {
        backend::LogEventRequest request(client_.get());
        request.SetEventKey("LEVEL_DONE");
        request.SetEventAttribute("SCORE", 900);
        request.SetEventAttribute("TIME", 40);
        request.SetEventAttribute("LEVEL", level);
        request.SetDurable(true);
        request.Send(
            [outcome](const auto&) {
                if (outcome)
                    *outcome = "success";
            },
            [outcome](const auto& response) {
                if (outcome)
                    *outcome = response.GetErrors().GetJSON();
            },
            10.0f);
    }

    // Members are destroyed in reverse order, so the client goes first and the folder last, while
    // the files the client may touch are still there.
    BackendTestFolder folder_;
    std::shared_ptr<ScriptedBackend> server_;
    std::shared_ptr<backend::IGSPlatform> platform_;
    std::unique_ptr<GS> client_;
};

TEST_F(BackendClientTest, AnswersReachCallbacksOnlyFromUpdate) {
    server_->answerNext(R"({"@class": ".AccountDetailsResponse", "userId": "player-1",
                            "externalIds": {"FB": "1234"}})");
    std::string facebookId;
    backend::AccountDetailsRequest request(client_.get());
    request.Send(
        [&](const backend::AccountDetailsResponse& response) {
            facebookId = response.GetExternalIds().GetString("FB").value_or("?");
        },
        nullptr, 5.0f);

    // The request has already reached the backend, yet the callback has not run. An Update of no
    // time at all is then enough to deliver the answer.
    ASSERT_EQ(server_->requestCount(), 1u);
    EXPECT_EQ(facebookId, "") << "answered from inside Send";
    client_->Update(0.0f);
    EXPECT_EQ(facebookId, "1234");
}

TEST_F(BackendClientTest, ErrorsAndTimeOutsReachTheErrorCallbackOnce) {
    server_->failNext(R"({"code": "BAD_LEVEL"})");
    // Scripted answers are used in the order of the requests: the first request gets the error and
    // the second gets silence.
    server_->ignoreNext();
    int successes = 0;
    std::vector<std::string> errors;
    for (int i = 0; i < 2; ++i) {
        backend::SocialLeaderboardDataRequest request(client_.get());
        request.SetLeaderboardShortCode("LEVELS.LEVEL.1");
        request.Send(
            [&](const auto&) { ++successes; },
            [&](const auto& response) { errors.push_back(response.GetErrors().GetJSON()); }, 5.0f);
    }
    // At 4.9 s the second request is still inside its limit of 5 s, so just the scripted error has
    // arrived. The next 0.1 s reaches the limit and brings the time-out.
    client_->Update(4.9f);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], R"({"code":"BAD_LEVEL"})");

    client_->Update(0.1f);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], R"({"error":"timeout"})");

    server_->answer(1, R"({"data": []})");  // too late: the request has already timed out
    client_->Update(0.05f);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(BackendClientTest, SignInKeepsTheSessionUntilReset) {
    EXPECT_FALSE(client_->GetAuthenticated());
    signIn("player-7");
    EXPECT_TRUE(client_->GetAuthenticated());
    EXPECT_EQ(platform_->GetUserId(), "player-7");

    // A request sent after sign-in carries the session's token without the caller setting it.
    backend::AccountDetailsRequest(client_.get()).Send();
    EXPECT_EQ(server_->requests().back().GetString("authToken").value_or(""), "t0k");

    restart();
    EXPECT_TRUE(client_->GetAuthenticated()) << "the session survives a restart";
    EXPECT_EQ(platform_->GetUserId(), "player-7");

    // Reset clears the stored session as well as the one in memory: the next request has no token,
    // and the restart below finds nothing to restore.
    client_->Reset();
    EXPECT_FALSE(client_->GetAuthenticated());
    EXPECT_EQ(platform_->GetUserId(), "");
    backend::EndSessionRequest(client_.get()).Send();
    EXPECT_FALSE(server_->requests().back().HasMember("authToken"));
    restart();
    EXPECT_FALSE(client_->GetAuthenticated());
}

// The backend's answer is a success, but the client checks the user id before accepting it and
// turns the answer into an error. An id holding a path such as ../ is refused, and no session
// begins.
TEST_F(BackendClientTest, SignInWithAnUnsafeUserIdIsRefused) {
    ve::ScopedLogCapture log;
    server_->answerNext(R"({"userId": "../PlayerData", "displayName": "Eve"})");
    std::string outcome;
    backend::FacebookConnectRequest connect(client_.get());
    connect.Send([&](const auto&) { outcome = "success"; },
                 [&](const auto& response) { outcome = response.GetErrors().GetJSON(); }, 5.0f);
    client_->Update(0.05f);

    EXPECT_EQ(outcome, R"({"userId":"NOT_VALID"})");
    EXPECT_FALSE(client_->GetAuthenticated());
    EXPECT_TRUE(log.contains("sign-in refused"));
}

TEST_F(BackendClientTest, DurableRequestsWaitForASessionAndSurviveRestarts) {
    std::optional<std::string> outcome;
    sendLevelDone(3, &outcome);
    client_->Update(0.05f);
    EXPECT_EQ(server_->requestCount(), 0u) << "nothing is sent before the player signs in";
    // The time-out counts from the moment of queueing, even though nothing was sent. It ends the
    // wait of the callback but not the life of the stored request.
    client_->Update(10.0f);
    EXPECT_EQ(outcome, R"({"error":"timeout"})");
    EXPECT_EQ(client_->pendingDurableCount(), 1u) << "a time-out keeps the durable request";

    signIn();
    // Scripted after signIn, whose own request would otherwise use it up. The queued event is then
    // sent and left without an answer, as when the game is closed too early.
    server_->ignoreNext();  // the backend never answers this attempt
    client_->Update(0.05f);
    ASSERT_EQ(server_->requestsOf(".LogEventRequest").size(), 1u);

    restart();
    // A standing answer serves every request of this type and not just the next one.
    server_->setStandingAnswer(".LogEventRequest", R"({"@class": ".LogEventResponse"})");
    client_->Update(0.05f);
    const auto resent = server_->requestsOf(".LogEventRequest");
    ASSERT_EQ(resent.size(), 1u) << "the restarted client resends what was not acknowledged";
    EXPECT_EQ(resent[0].GetString("eventKey"), "LEVEL_DONE");
    EXPECT_EQ(resent[0].GetGSDataObject("attributes")->GetInt("LEVEL"), 3);
    EXPECT_EQ(resent[0].GetString("authToken"), "t0k");
    // The Update before this one sent the request again; this one delivers the acknowledgement,
    // which takes it out of the queue.
    client_->Update(0.05f);
    EXPECT_EQ(client_->pendingDurableCount(), 0u);

    restart();
    // Half a minute passes in one step to show that the acknowledged request is gone from the file
    // too and not merely waiting for its retry time.
    client_->Update(30.0f);
    EXPECT_EQ(server_->requestCount(), 0u) << "an acknowledged request is not sent again";
}

// A durable request belongs to the account it was queued under: the signed-in one, else the
// game's account. It goes only while that account is signed in, across restarts; one of an older
// queue, which names no account, goes with the next sign-in.
TEST_F(BackendClientTest, QueuedRequestsGoOnlyWhileTheirAccountIsSignedIn) {
    // Lists the levels the current backend has received, in order of arrival. Each call also
    // checks that the account, which is kept in the queue, is left out of what is sent. A missing
    // level would show up as 0.
    const auto levelsSent = [this] {
        std::vector<int64_t> levels;
        for (const auto& request : server_->requestsOf(".LogEventRequest")) {
            EXPECT_FALSE(request.GetString("account").has_value()) << "the account is not sent";
            levels.push_back(request.GetGSDataObject("attributes")->GetInt("LEVEL").value_or(0));
        }
        return levels;
    };
    // Has to be called again after each restart, since both the account function and the standing
    // answer belong to objects that restart replaces.
    const auto withStandingAnswers = [this] {
        client_->SetAccountWhenSignedOut([] { return std::string("ann"); });
        server_->setStandingAnswer(".LogEventRequest", R"({"@class": ".LogEventResponse"})");
    };
    withStandingAnswers();
    sendLevelDone(1);  // signed out: the game's account, Ann's
    signIn("bob");
    client_->Update(0.05f);
    EXPECT_EQ(levelsSent(), std::vector<int64_t>{}) << "Ann's result waits while Bob plays";
    // Queued while Bob is signed in, so it is his and goes with the next Update, overtaking Ann's
    // older entry, which stays in the queue.
    sendLevelDone(2);  // Bob's
    client_->Update(0.05f);
    EXPECT_EQ(levelsSent(), std::vector<int64_t>{2});
    client_->Update(0.05f);  // its acknowledgement

    // An entry of an older queue, without an account, written beside Ann's.
    std::ifstream in(folder_.file("backend/durable.json"));
    std::string queue((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The edit below depends on the exact text of the file, so a change in its format ends the
    // case here, with the file's content in the message.
    ASSERT_NE(queue.find(R"("account":"ann")"), std::string::npos) << queue;
    const size_t requests = queue.find(R"("requests":[)");
    ASSERT_NE(requests, std::string::npos) << queue;
    // The text searched for is 12 characters long, so the insertion point is just behind the
    // opening bracket. The new entry ends in a comma because Ann's entry follows it.
    queue.insert(requests + 12, R"({"@class":".LogEventRequest","eventKey":"LEVEL_DONE",)"
                                R"("attributes":{"LEVEL":7},"requestId":"durable-90"},)");
    // The unnamed stream closes at the end of the statement, so the whole file is on disk before
    // the restarted client reads it.
    std::ofstream(folder_.file("backend/durable.json"), std::ios::trunc) << queue;

    restart();  // Bob's session is restored
    withStandingAnswers();
    client_->Update(0.05f);
    EXPECT_EQ(levelsSent(), std::vector<int64_t>{7}) << "the old entry goes with Bob";
    // Bob's session is ended first, and then Ann signs in on the same backend. The list therefore
    // grows from {7} to {7, 1}; Bob's level 2 went to the backend before the restart and is not in
    // it.
    client_->Reset();
    signIn("ann");
    client_->Update(0.05f);
    EXPECT_EQ(levelsSent(), (std::vector<int64_t>{7, 1}));
    const auto sent = server_->requestsOf(".LogEventRequest");
    EXPECT_EQ(sent.back().GetString("authToken"), "t0k");
    client_->Update(0.05f);
    EXPECT_EQ(client_->pendingDurableCount(), 0u);
}

TEST_F(BackendClientTest, UnansweredDurableRequestsAreResentWhileRunning) {
    signIn();
    server_->ignoreNext();
    // The second attempt gets this answer. Through ScriptedBackend an empty object counts as an
    // acknowledgement, unlike the raw {} in the last case below.
    server_->answerNext("{}");
    std::optional<std::string> outcome;
    sendLevelDone(1, &outcome);
    client_->Update(0.05f);
    EXPECT_EQ(server_->requestsOf(".LogEventRequest").size(), 1u);
    // With the 0.05 s before it this passes the 10 s limit, so the callback hears of the time-out
    // while the request stays queued.
    client_->Update(10.0f);
    EXPECT_EQ(outcome, R"({"error":"timeout"})");
    // Once the retry time has passed, this Update sends the request again and the next one takes
    // the answer. The outcome stays at the time-out, as the callbacks were used up by it.
    client_->Update(GS::kDurableRetrySeconds);
    client_->Update(0.05f);
    EXPECT_EQ(server_->requestsOf(".LogEventRequest").size(), 2u);
    EXPECT_EQ(client_->pendingDurableCount(), 0u);
    EXPECT_EQ(outcome, R"({"error":"timeout"})") << "callbacks are answered once";
}

TEST_F(BackendClientTest, DurableRequestRefusedForWantOfSessionIsKept) {
    signIn();
    // This error speaks of the session and not of the event, so the client does not treat the
    // request as dealt with. It stays in the queue and goes again after the retry time.
    server_->failNext(R"({"authentication": "NOT_AUTHORISED"})");
    sendLevelDone(2);
    client_->Update(0.05f);
    client_->Update(0.05f);
    EXPECT_EQ(client_->pendingDurableCount(), 1u);
    server_->answerNext("{}");
    client_->Update(GS::kDurableRetrySeconds);
    client_->Update(0.05f);
    EXPECT_EQ(server_->requestsOf(".LogEventRequest").size(), 2u);
    EXPECT_EQ(client_->pendingDurableCount(), 0u);
}

TEST_F(BackendClientTest, CorruptDurableQueueIsSetAsideAndLogged) {
    std::filesystem::create_directories(folder_.file("backend"));
    // The file is written while the first client is already running, so a restart is needed to
    // have it read. The unreadable file is renamed rather than deleted, and the client begins with
    // an empty queue.
    std::ofstream(folder_.file("backend/durable.json")) << "{not json";
    ve::ScopedLogCapture log;
    restart();
    EXPECT_EQ(client_->pendingDurableCount(), 0u);
    EXPECT_TRUE(log.contains("corrupt"));
    EXPECT_TRUE(std::filesystem::exists(folder_.file("backend/durable.json.corrupt")));
}

TEST_F(BackendClientTest, CallbackMaySendTheNextRequest) {
    server_->setStandingAnswer(".AccountDetailsRequest", R"({"userId": "player-1"})");
    int answers = 0;
    // A std::function lets the lambda call itself. The callbacks hold it by reference, so it must
    // stay alive until the last answer has come, which it does here.
    std::function<void()> sendOne = [&] {
        backend::AccountDetailsRequest request(client_.get());
        request.Send(
            [&](const auto&) {
                if (++answers < 3)
                    sendOne();
            },
            nullptr, 5.0f);
    };
    sendOne();
    client_->Update(0.05f);
    // The request sent from the callback is answered by the backend at once, but its callback is
    // held for the next Update. Three answers thus take three Updates, and a callback that keeps
    // sending cannot trap one Update in a loop.
    EXPECT_EQ(answers, 1)
        << "an answer to a request sent from a callback waits for the next update";
    client_->Update(0.05f);
    client_->Update(0.05f);
    EXPECT_EQ(answers, 3);
}

}  // namespace

namespace {

TEST(BackendCredentialsTest, ComeFromTheDeploymentAndAreNeverLogged) {
    BackendTestFolder folder;
    ::unsetenv("VELMORA_BACKEND_API_KEY");
    ::unsetenv("VELMORA_BACKEND_API_SECRET");
    // The capture opens before the first load and stays open over all three, so the check at the
    // end covers each source of the credentials.
    ve::ScopedLogCapture log;
    // With neither variables nor file the key is simply empty and nothing throws. The variables
    // are cleared beforehand so that the machine's own settings cannot reach the case.
    EXPECT_TRUE(backend::BackendCredentials::fromDeployment().apiKey.empty());

    std::filesystem::create_directories(folder.file("backend"));
    std::ofstream(folder.file("backend/credentials.json"))
        << R"({"apiKey": "K3yFromFile0", "apiSecret": "S3cretFromFile"})";
    const auto fromFile = backend::BackendCredentials::fromDeployment();
    EXPECT_EQ(fromFile.apiKey, "K3yFromFile0");
    EXPECT_EQ(fromFile.apiSecret, "S3cretFromFile");

    ::setenv("VELMORA_BACKEND_API_KEY", "K3yFromEnv00", 1);
    ::setenv("VELMORA_BACKEND_API_SECRET", "S3cretFromEnv", 1);
    // The file is still there, so this shows that the environment wins over it when both give
    // values.
    const auto fromEnvironment = backend::BackendCredentials::fromDeployment();
    ::unsetenv("VELMORA_BACKEND_API_KEY");
    ::unsetenv("VELMORA_BACKEND_API_SECRET");
    EXPECT_EQ(fromEnvironment.apiKey, "K3yFromEnv00");
    EXPECT_EQ(fromEnvironment.apiSecret, "S3cretFromEnv");

    // The two fragments are the beginnings shared by the values from the file and from the
    // environment, so one search finds either. The log may say that a key is set but not show it.
    for (const char* secret : {"K3yFrom", "S3cretFrom"}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
    EXPECT_TRUE(log.contains("API key set"));
}

}  // namespace

namespace {

// A backend whose answers are raw text, one per request in order.
class RawAnswers : public backend::Transport {
public:
    explicit RawAnswers(std::vector<std::string> answers) : answers_(std::move(answers)) {}
    // Each request is recorded, and the reply comes from inside send while answers remain. After
    // the last one a request gets no reply at all, as if the backend were silent.
    void send(const std::string& requestJson, Reply reply) override {
        requests.push_back(requestJson);
        if (next_ < answers_.size()) {
            reply(answers_[next_++]);
        }
    }
    std::vector<std::string> requests;

private:
    std::vector<std::string> answers_;
    size_t next_ = 0;
};

TEST(BackendClientRawAnswerTest, AnUnreadableAnswerDoesNotAcknowledgeADurableRequest) {
    // The four texts are not JSON, empty, JSON but not an object, and an object without the fields
    // of an answer. Each gets its own folder, so a queue left by one cannot reach the next.
    for (const char* unreadable : {"<html>502 Bad Gateway</html>", "", "[1, 2]", "{}"}) {
        BackendTestFolder folder;
        // The answers are used in order: one for the sign-in, the unreadable one for the first try
        // of the event, and an acknowledgement for the second try.
        auto server = std::make_shared<RawAnswers>(
            std::vector<std::string>{R"({"userId": "player-1", "authToken": "t"})", unreadable,
                                     R"({"@class": ".LogEventResponse"})"});
        GS client(server);
        client.Initialise(std::make_shared<backend::IGSPlatform>("", "", false, false));
        backend::FacebookConnectRequest(&client).Send(nullptr, nullptr, 5.0f);
        client.Update(0.05f);
        ASSERT_TRUE(client.GetAuthenticated()) << unreadable;

        std::vector<std::string> errors;
        backend::LogEventRequest event(&client);
        event.SetEventKey("LEVEL_DONE");
        event.SetDurable(true);
        event.Send(
            nullptr, [&](const auto& r) { errors.push_back(r.GetErrors().GetJSON()); }, 10.0f);
        ve::ScopedLogCapture log;
        // The first Update sends the queued event and the second handles its answer. The caller
        // gets an error straight away instead of waiting out the 10 s, while the request stays in
        // the queue.
        client.Update(0.05f);
        client.Update(0.05f);
        EXPECT_EQ(errors, std::vector<std::string>{R"({"error":"unreadable answer"})"})
            << unreadable;
        EXPECT_TRUE(log.contains("Unreadable backend answer")) << unreadable;
        EXPECT_EQ(client.pendingDurableCount(), 1u) << unreadable;

        client.Update(GS::kDurableRetrySeconds);
        client.Update(0.05f);
        // The three are the sign-in, the first try and the resend. The acknowledged resend empties
        // the queue without calling the error callback a second time.
        EXPECT_EQ(server->requests.size(), 3u) << unreadable;
        EXPECT_EQ(client.pendingDurableCount(), 0u) << unreadable;
        EXPECT_EQ(errors.size(), 1u) << "callbacks are answered once";
    }
}

}  // namespace
