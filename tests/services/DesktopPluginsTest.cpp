/*
 * Checks the desktop ad, social and store plugins by the events they send to one recording
 * listener. A call such as show, login or purchase starts a wait on the shared SimulatedWaits
 * clock, and advance() moves that clock until the result arrives. Events become short texts in a
 * single list, so one comparison covers both their content and their order. The clock is reset
 * before and after each fixture test, so that no wait passes from one to the next.
 */
#include "services/plugins/DesktopPlugins.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "BackendTestFolder.h"
#include "engine/base/Log.h"
#include "services/common/SimulatedWaits.h"

namespace {

using plugins::IAPProduct;

// Listens to all three plugins at once. The callbacks with empty bodies leave no trace, so an
// event sent to one of them goes unnoticed by these tests.
struct RecordingListener : plugins::AdColonyListener,
                           plugins::FacebookListener,
                           plugins::IAPListener {
    void onAdColonyChange(const plugins::AdColonyAdInfo&, bool) override {}
    void onAdColonyReward(const plugins::AdColonyAdInfo& info, const std::string&, int amount,
                          bool success) override {
        // Zone, amount and result in one text: one unit for zone v4vc gives "reward v4vc 1 ok".
        events.push_back("reward " + info.zoneId + " " + std::to_string(amount) +
                         (success ? " ok" : " failed"));
    }
    void onAdColonyStarted(const plugins::AdColonyAdInfo&) override { events.push_back("started"); }
    void onAdColonyFinished(const plugins::AdColonyAdInfo&) override {
        events.push_back("finished");
    }

    void onLogin(bool success, const std::string& message) override {
        events.push_back(std::string(success ? "login ok: " : "login failed: ") + message);
    }
    void onSharedSuccess(const std::string&) override {}
    void onSharedFailed(const std::string&) override {}
    void onSharedCancel() override {}
    void onAPI(const std::string&, const std::string&) override {}
    void onPermission(bool, const std::string&) override {}
    void onFetchFriends(bool, const std::string&) override {}
    void onRequestInvitableFriends(const std::string&) override {}
    void onInviteFriendsWithInviteIdsResult(bool, const std::string&) override {}
    void onInviteFriendsResult(bool, const std::string&) override {}
    void onGetUserInfo(const std::string&) override {}

    void onInitialized(bool success) override {
        events.push_back(success ? "init ok" : "init failed");
    }
    void onSuccess(const IAPProduct& product) override {
        events.push_back("bought " + product.id);
        // Kept out of the event texts, because the tests only require these IDs to be filled and
        // different and do not fix their values.
        transactions.push_back(product.transactionId);
    }
    void onFailure(const IAPProduct& product, const std::string& message) override {
        events.push_back("failed " + product.id + ": " + message);
    }
    void onCanceled(const IAPProduct&) override {}
    void onRestored(const IAPProduct&) override {}
    void onProductRequestSuccess(const std::vector<IAPProduct>& products) override {
        for (const IAPProduct& product : products) {
            events.push_back("product " + product.id);
        }
    }
    void onProductRequestFailure(const std::string& message) override {
        events.push_back("products failed: " + message);
    }
    void onRestoreComplete(bool, const std::string&) override {}

    std::vector<std::string> events;
    std::vector<std::string> transactions;
};

class DesktopPluginsTest : public ::testing::Test {
protected:
    DesktopPluginsTest() { services::SimulatedWaits::resetInstance(); }
    ~DesktopPluginsTest() override { services::SimulatedWaits::resetInstance(); }
    void advance(float seconds) { services::SimulatedWaits::getInstance().update(seconds); }

    RecordingListener listener_;
};

TEST_F(DesktopPluginsTest, RewardedVideoRewardsAfterItsWait) {
    plugins::DesktopAdColony ads;
    ads.setListener(&listener_);
    // A video asked for before init is dropped, not kept for later: the list further down has a
    // single "started".
    ads.show("v4vc");
    EXPECT_TRUE(listener_.events.empty()) << "not ready before init";
    ads.init();
    ads.show("v4vc");
    ads.show("v4vc");  // one video at a time
    EXPECT_EQ(listener_.events, std::vector<std::string>{"started"});
    // Stops 0.1 seconds before the end, so neither the finish nor the reward may have come yet.
    advance(plugins::DesktopAdColony::kVideoSeconds - 0.1f);
    EXPECT_EQ(listener_.events.size(), 1u);
    advance(0.1f);
    // The order matters too: the video is reported as finished before the reward is given.
    EXPECT_EQ(listener_.events,
              (std::vector<std::string>{"started", "finished", "reward v4vc 1 ok"}));
}

TEST_F(DesktopPluginsTest, SocialLoginNeedsALocalProfile) {
    plugins::DesktopFacebook without(std::nullopt);
    without.setListener(&listener_);
    without.login({"public_profile", "user_friends"});
    // Even a login that cannot succeed reports nothing from inside the call; its failure comes
    // after the same wait as a success.
    EXPECT_TRUE(listener_.events.empty());
    advance(plugins::DesktopFacebook::kLoginSeconds);
    ASSERT_EQ(listener_.events.size(), 1u);
    EXPECT_NE(listener_.events[0].find("login failed: No local social profile"), std::string::npos);
    EXPECT_FALSE(without.isLoggedIn());
    EXPECT_EQ(without.getAccessToken(), "");

    plugins::DesktopFacebook with(backend::LocalProfile{"1001", "Ann"});
    with.setListener(&listener_);
    with.login({"public_profile"});
    advance(plugins::DesktopFacebook::kLoginSeconds);
    EXPECT_TRUE(with.isLoggedIn());
    EXPECT_EQ(listener_.events.back(), "login ok: Logged in as Ann");
    // The token carries the profile: reading it back gives the social ID that the plugin was built
    // with.
    const auto profile = backend::LocalProfile::fromAccessToken(with.getAccessToken());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->socialId, "1001");
    with.logout();
    EXPECT_EQ(with.getAccessToken(), "");
}

TEST_F(DesktopPluginsTest, SocialLoginReadsTheProfileSettingAtEachLogin) {
    BackendTestFolder folder;
    ::unsetenv("VELMORA_SOCIAL_PROFILE");
    // Built without a profile, unlike the two plugins in the test above, so each login has to find
    // one in the environment or the file.
    plugins::DesktopFacebook facebook;
    facebook.setListener(&listener_);
    // Runs one whole login, wait included, and returns a copy of the last event, which is the
    // result of that login.
    const auto login = [&] {
        facebook.login({"public_profile", "user_friends"});
        advance(plugins::DesktopFacebook::kLoginSeconds);
        return listener_.events.back();
    };
    // Searching backwards from position 0 can only match at the start, so a result of 0 means that
    // the text begins with this prefix.
    EXPECT_EQ(login().rfind("login failed: No local social profile", 0), 0u);

    std::ofstream(folder.file("social-profile.json")) << R"({"id": "1001", "name": "Ann"})";
    EXPECT_EQ(login(), "login ok: Logged in as Ann") << "written while the game runs";
    EXPECT_EQ(backend::LocalProfile::fromAccessToken(facebook.getAccessToken())->socialId, "1001");

    ::setenv("VELMORA_SOCIAL_PROFILE", "2002:Bob", 1);
    EXPECT_EQ(login(), "login ok: Logged in as Bob") << "the environment comes first";
    ::setenv("VELMORA_SOCIAL_PROFILE", "20x2:Eve", 1);
    ve::ScopedLogCapture log;
    // The file with Ann's profile is still there, so this failure shows that a bad value in the
    // environment is refused and not passed over in favour of the file. The token of Bob's login
    // is gone afterwards as well.
    EXPECT_EQ(login().rfind("login failed", 0), 0u);
    EXPECT_TRUE(log.contains("is not a number"));
    EXPECT_EQ(facebook.getAccessToken(), "");
    ::unsetenv("VELMORA_SOCIAL_PROFILE");
}

TEST_F(DesktopPluginsTest, StoreListsTheNectarPacksAndSellsWithUniqueTransactions) {
    plugins::DesktopIAP store;
    store.setListener(&listener_);
    store.init("");
    // Lets the store finish starting before it is asked for anything, so "init ok" comes first in
    // the list.
    advance(plugins::DesktopIAP::kStoreSeconds);
    store.refresh();
    // The same pack twice in a row is two separate sales, each with its own transaction ID. An
    // unknown pack ends in onFailure instead, and the purchases around it are not affected.
    store.purchase("nectar_big");
    store.purchase("nectar_big");
    store.purchase("nectar_huge");
    // One wait is enough for the refresh and all three purchases. Their results arrive in the
    // order of the calls.
    advance(plugins::DesktopIAP::kStoreSeconds);
    EXPECT_EQ(
        listener_.events,
        (std::vector<std::string>{"init ok", "product nectar_small", "product nectar_middle",
                                  "product nectar_big", "product nectar_giant", "bought nectar_big",
                                  "bought nectar_big", "failed nectar_huge: Unknown product"}));
    ASSERT_EQ(listener_.transactions.size(), 2u);
    EXPECT_NE(listener_.transactions[0], listener_.transactions[1]);
    EXPECT_FALSE(listener_.transactions[0].empty());
}

TEST_F(DesktopPluginsTest, WaitsOfAPluginThatIsGoneDoNothing) {
    {
        // The store is destroyed while its init wait is still running. When the clock passes that
        // moment, the wait must neither use the destroyed plugin nor call the listener, which is
        // still alive.
        plugins::DesktopIAP store;
        store.setListener(&listener_);
        store.init("");
    }
    advance(plugins::DesktopIAP::kStoreSeconds);
    EXPECT_TRUE(listener_.events.empty());
}

}  // namespace
