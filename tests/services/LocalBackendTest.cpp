/*
 * Drives the local backend with sign-ins, level results and leaderboard requests, and checks the
 * answers, the log and what outlives a restart. The fixture puts a LocalBackend behind a GS
 * client; its helpers build a request, send it and step the client with Update so that the answer
 * callback runs. Results and ladders belong to the player who signed in last, so the order of the
 * helper calls decides whose they are. A restart replaces client and backend but keeps the folder,
 * so what survives comes from files. The last test sends raw JSON straight to the backend.
 */
#include "services/backend/LocalBackend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "BackendTestFolder.h"
#include "engine/base/Log.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"
#include "services/backend/LocalProfile.h"

namespace {

using backend::GS;

// The local backend as the game reaches it: through the client, one process after another.
class LocalBackendTest : public ::testing::Test {
protected:
    LocalBackendTest() {
        // The folder comes before the first backend, and tests also write their own files into it
        // without creating it.
        std::filesystem::create_directories(folder_.file("backend"));
        restart();
    }

    void restart() {
        // The old client goes before the new backend is built; a plain assignment would build the
        // new one while the old one still lives.
        client_.reset();
        client_ = std::make_unique<GS>(std::make_shared<backend::LocalBackend>());
        client_->Initialise(std::make_shared<backend::IGSPlatform>("", "", false, false));
    }

    std::string signIn(const std::string& socialId, const std::string& name) {
        client_->Reset();
        std::string userId;
        backend::FacebookConnectRequest connect(client_.get());
        connect.SetAccessToken(backend::LocalProfile{socialId, name}.toAccessToken());
        // The callback writes to a local variable, so it has to run inside the Update below,
        // before this method returns. If no successful answer comes in that step, the returned id
        // is empty.
        connect.Send([&](const backend::AuthenticationResponse& r) { userId = r.GetUserId(); },
                     nullptr, 5.0f);
        client_->Update(0.05f);
        return userId;
    }

    void levelDone(int level, int time, int score) {
        backend::LogEventRequest event(client_.get());
        event.SetEventKey("LEVEL_DONE");
        event.SetEventAttribute("SCORE", score);
        event.SetEventAttribute("TIME", time);
        event.SetEventAttribute("LEVEL", level);
        event.SetDurable(true);
        event.Send(nullptr, nullptr, 10.0f);
        // Durable requests in these tests get two client steps before their effect is checked, the
        // others one.
        client_->Update(0.05f);
        client_->Update(0.05f);
    }

    // With no error callback, a failed request gives the same empty list as a ladder without
    // results.
    std::vector<backend::LeaderboardData> ladder(int level) {
        std::vector<backend::LeaderboardData> entries;
        backend::SocialLeaderboardDataRequest request(client_.get());
        request.SetEntryCount(100);
        request.SetSocial(true);
        request.SetDontErrorOnNotSocial(true);
        request.SetLeaderboardShortCode("LEVELS.LEVEL." + std::to_string(level));
        request.Send([&](const backend::LeaderboardDataResponse& r) { entries = r.GetData(); },
                     nullptr, 15.0f);
        client_->Update(0.05f);
        return entries;
    }

    // The list holds social ids such as "222", not player ids such as "player-2". Some tests write
    // it after the backend was built and still expect it to count.
    void writeFriends(const std::string& json) {
        std::ofstream(folder_.file("backend/friends.json")) << json;
    }

    // Members are destroyed in reverse order, so the client and its backend go while the folder
    // object still exists.
    BackendTestFolder folder_;
    std::unique_ptr<GS> client_;
};

TEST_F(LocalBackendTest, PlayersOfThisMachineKeepTheirIds) {
    // Ids are numbered in the order of first sign-in. After the restart the same social id must
    // find its old player again instead of getting "player-3".
    const std::string ann = signIn("111", "Ann");
    const std::string bob = signIn("222", "Bob");
    EXPECT_EQ(ann, "player-1");
    EXPECT_EQ(bob, "player-2");
    restart();
    EXPECT_EQ(signIn("111", "Ann"), ann);
}

// Ann keeps 40 because 45 is slower, even with the higher score. The stranger's 10 would lead but
// is filtered out, which leaves Bob with 35 at rank 1 and Ann with 40 at rank 2.
TEST_F(LocalBackendTest, LevelDoneEventsMakeTheSocialLadder) {
    writeFriends(R"({"friends": ["222"]})");
    const std::string ann = signIn("111", "Ann");
    levelDone(3, 40, 900);
    levelDone(3, 45, 2000);  // slower: not the best result
    signIn("333", "Stranger");
    levelDone(3, 10, 5000);  // not a friend
    const std::string bob = signIn("222", "Bob");
    levelDone(3, 35, 800);

    // The ladder is seen by the signed-in player, so Ann has to come back after Bob: the friends
    // file names Bob, and her own entry is included without being listed.
    signIn("111", "Ann");
    const auto entries = ladder(3);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].GetUserId(), bob);
    EXPECT_EQ(entries[0].GetUserName(), "Bob");
    EXPECT_EQ(entries[0].GetRank(), 1);
    EXPECT_EQ(entries[1].GetUserId(), ann);
    EXPECT_EQ(entries[1].GetRank(), 2);
    // Time, score and external ids are read from the entry's JSON.
    const auto json = backend::GSData::fromJSON(entries[1].GetJSON());
    EXPECT_EQ(json.GetInt("TIME"), 40);
    EXPECT_EQ(json.GetInt("SCORE"), 900);
    EXPECT_EQ(json.GetGSDataObject("externalIds")->GetString("FB"), "111");
    EXPECT_TRUE(ladder(4).empty());
}

// All times are 30, so the score decides: Ann's 700 beats Bob's 500 although his came first. Her
// later 600 must not replace the 700.
TEST_F(LocalBackendTest, EqualTimesRankByScoreAndTheBestResultStays) {
    writeFriends(R"({"friends": ["222"]})");
    signIn("222", "Bob");
    levelDone(1, 30, 500);
    const std::string ann = signIn("111", "Ann");
    levelDone(1, 30, 700);
    levelDone(1, 30, 600);
    const auto entries = ladder(1);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].GetUserId(), ann);
    EXPECT_EQ(backend::GSData::fromJSON(entries[0].GetJSON()).GetInt("SCORE"), 700);
}

TEST_F(LocalBackendTest, LeaderboardsEntriesHoldThePlayersOwnResults) {
    signIn("111", "Ann");
    levelDone(1, 20, 100);
    backend::GSRequestData level2;
    // Level 2 arrives in a bulk update and level 1 as a single event; both have to end up in the
    // same stored results.
    level2.AddNumber("SCORE", 300).AddNumber("TIME", 50).AddNumber("LEVEL", 2);
    backend::GSRequestData data;
    data.AddObjectList("LEVELS", {level2});
    backend::LogEventRequest update(client_.get());
    update.SetEventKey("UPDATE_DATA");
    update.SetEventAttribute("DATA", data);
    update.SetDurable(true);
    update.Send();
    client_->Update(0.05f);
    client_->Update(0.05f);
    // No sign-in follows this restart, so the request below also depends on the session being kept
    // across it.
    restart();

    std::optional<backend::GSData> answer;
    backend::LeaderboardsEntriesRequest request(client_.get());
    request.SetLeaderboards({"LEVELS.LEVEL.1", "LEVELS.LEVEL.2", "LEVELS.LEVEL.3"});
    request.SetSocial(true);
    request.Send([&](const auto& r) { answer = r.GetBaseData(); }, nullptr, 15.0f);
    client_->Update(0.05f);
    ASSERT_TRUE(answer);
    const auto level1 = answer->GetGSDataObjectList("LEVELS.LEVEL.1");
    ASSERT_TRUE(level1 && level1->size() == 1u);
    EXPECT_EQ((*level1)[0].GetInt("TIME"), 20);
    const auto level2Entries = answer->GetGSDataObjectList("LEVELS.LEVEL.2");
    ASSERT_TRUE(level2Entries && level2Entries->size() == 1u);
    EXPECT_EQ((*level2Entries)[0].GetInt("SCORE"), 300);
    // A level without results must still be present in the answer, as an empty list and not as an
    // absent one.
    const auto level3 = answer->GetGSDataObjectList("LEVELS.LEVEL.3");
    ASSERT_TRUE(level3);
    EXPECT_TRUE(level3->empty());
}

// The two failures give different error texts, so a value left in the string by the first request
// cannot pass the second check.
TEST_F(LocalBackendTest, RequestsNeedASessionAndAValidToken) {
    std::string error;
    backend::AccountDetailsRequest details(client_.get());
    details.Send(
        nullptr, [&](const auto& r) { error = r.GetErrors().GetJSON(); }, 5.0f);
    client_->Update(0.05f);
    EXPECT_EQ(error, R"({"authentication":"NOT_AUTHORISED"})");

    backend::FacebookConnectRequest connect(client_.get());
    // The id part mixes digits with letters, while the tokens that are accepted in these tests
    // have digits only.
    connect.SetAccessToken("local-profile:12ab:Mallory");
    connect.Send(
        nullptr, [&](const auto& r) { error = r.GetErrors().GetJSON(); }, 5.0f);
    client_->Update(0.05f);
    EXPECT_EQ(error, R"({"accessToken":"NOT_VALID"})");
    EXPECT_FALSE(client_->GetAuthenticated());
}

TEST_F(LocalBackendTest, AccountDetailsNameTheSocialId) {
    signIn("4242", "Ann");
    std::string facebookId;
    backend::AccountDetailsRequest details(client_.get());
    details.SetDurable(true);
    details.Send(
        [&](const auto& r) { facebookId = r.GetExternalIds().GetString("FB").value_or(""); },
        nullptr, 5.0f);
    client_->Update(0.05f);
    client_->Update(0.05f);
    EXPECT_EQ(facebookId, "4242");
}

TEST_F(LocalBackendTest, CorruptStateIsSetAsideAndFriendsFileErrorsAreLogged) {
    // The fixture's constructor has already started a backend, so the corrupt file takes effect
    // only at the restart below. The log capture has to be in place before that restart.
    std::ofstream(folder_.file("backend/local.json")) << "[1,";
    writeFriends("{}");
    ve::ScopedLogCapture log;
    restart();
    EXPECT_EQ(signIn("111", "Ann"), "player-1");
    levelDone(1, 20, 100);
    // A friends file without its list costs only the friends: the player's own entry still
    // appears.
    EXPECT_EQ(ladder(1).size(), 1u);
    EXPECT_TRUE(log.contains("corrupt"));
    EXPECT_TRUE(log.contains("no list \"friends\""));
}

}  // namespace

namespace {

// The local backend reached directly, with requests no client of ours would build.
TEST(LocalBackendRequestTest, ResultsWithNumbersThatDoNotFitAreIgnored) {
    BackendTestFolder folder;
    backend::LocalBackend local;
    std::string answer;
    // Each answer replaces the one before, and it is read right after send returns, with no update
    // step in between.
    const auto reply = [&](const std::string& json) { answer = json; };
    local.send(R"({"@class": ".FacebookConnectRequest", "requestId": "1",
                   "accessToken": "local-profile:111:Ann"})",
               reply);
    const std::string token = backend::GSData::fromJSON(answer).GetString("authToken").value_or("");
    ASSERT_FALSE(token.empty());
    // The time is pasted in as raw JSON text, so it can be a number that the int parameters of the
    // fixture's helper could not carry.
    const auto levelDone = [&](const std::string& time) {
        local.send(R"({"@class": ".LogEventRequest", "requestId": "2", "authToken": ")" + token +
                       R"(", "eventKey": "LEVEL_DONE", "attributes": {"SCORE": 10, "TIME": )" +
                       time + R"(, "LEVEL": 1}})",
                   reply);
    };
    ve::ScopedLogCapture log;
    // 1e300 is a valid JSON number but exceeds every 64-bit integer; the negative one tests the
    // lower limit.
    levelDone("1e300");
    levelDone("-1e300");
    EXPECT_EQ(log.count("Result ignored"), 2u);
    // A stored negative time would rank as faster than 30 and stay, so finding exactly one entry
    // with 30 shows that neither bad result was kept.
    levelDone("30");
    local.send(R"({"@class": ".SocialLeaderboardDataRequest", "requestId": "3", "authToken": ")" +
                   token + R"(", "entryCount": 100, "leaderboardShortCode": "LEVELS.LEVEL.1"})",
               reply);
    const auto entries = backend::GSData::fromJSON(answer).GetGSDataObjectList("data");
    ASSERT_TRUE(entries && entries->size() == 1u);
    EXPECT_EQ((*entries)[0].GetLong("TIME"), 30);
}

}  // namespace
