/*
 * Checks how the ad, social login and store listeners turn plugin callbacks into game events. The
 * fixture puts scripted plugins and a scripted backend behind the global instances, and EventLog
 * writes down, in order, the events it listens for. Most tests call the callbacks directly; the
 * last two swap in the desktop versions and let simulated time carry the calls. Backend answers
 * arrive during the client's update, so a login needs an update() before its event is seen.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scheduler/Scheduler.h"
#include "game/data/Events.h"
#include "game/player/AdColonyCustomListener.h"
#include "game/player/FacebookCustomListener.h"
#include "game/player/IAPCustomListener.h"
#include "services/backend/GS.h"
#include "services/backend/LocalBackend.h"
#include "services/backend/ScriptedBackend.h"
#include "services/common/SimulatedWaits.h"
#include "services/desktop/DesktopServices.h"
#include "services/host/JavaRegistry.h"
#include "services/plugins/DesktopPlugins.h"
#include "services/plugins/ScriptedPlugins.h"

namespace {

// The events the listeners send, as "name" or "name payload".
class EventLog {
public:
    // The callbacks capture this, so the log has to stay at one address for as long as the
    // dispatcher may still send.
    explicit EventLog(ve::EventDispatcher& dispatcher) {
        dispatcher.addCustomEventListener(
            Events::ADS_WATCHED, [this](ve::EventCustom*) { events.push_back("ads watched"); });
        dispatcher.addCustomEventListener(Events::FACEBOOK_LOGIN_FAILED, [this](ve::EventCustom*) {
            events.push_back("login failed");
        });
        dispatcher.addCustomEventListener(
            Events::FACEBOOK_LOGIN_SUCCESSFUL, [this](ve::EventCustom* event) {
                const auto* data = static_cast<Events::FacebookLoginData*>(event->getUserData());
                events.push_back("login " + data->userId + " " + data->displayName);
            });
        dispatcher.addCustomEventListener(Events::IAP_BOUGHT_ITEM, [this](ve::EventCustom* event) {
            const auto* data = static_cast<Events::IAPBoughtItemData*>(event->getUserData());
            events.push_back("bought " + data->name + " " + data->transactionId);
        });
        dispatcher.addCustomEventListener(Events::IAP_PRODUCT_INFO, [this](ve::EventCustom* event) {
            const auto* data = static_cast<Events::IAPProductInfoData*>(event->getUserData());
            // std::to_string() prints six decimals, so a price of 0.5 is logged as 0.500000.
            events.push_back("product " + data->name + " " + std::to_string(data->price));
        });
    }
    std::vector<std::string> events;
};

class PluginListenersTest : public ::testing::Test {
protected:
    PluginListenersTest() {
        // The process id and the test's name keep runs side by side out of one another's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-listeners-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        ve::FileUtils::resetInstance();
        ve::FileUtils::getInstance()->setWritablePath(folder_.string());
        server_ = std::make_shared<backend::ScriptedBackend>();
        useBackend(server_);
        auto facebook = std::make_unique<plugins::ScriptedFacebook>();
        // The raw pointer is taken before the plugin becomes the owner. It holds good until
        // another instance is set, so tests that install a desktop plugin must not touch
        // facebook_.
        facebook_ = facebook.get();
        facebook_->loggedIn = true;
        facebook_->accessToken = "fb-token";
        plugins::FacebookPlugin::setInstance(std::move(facebook));
        auto store = std::make_unique<plugins::ScriptedIAP>();
        store_ = store.get();
        plugins::IAPPlugin::setInstance(std::move(store));
        ve::AutoreleasePool::getInstance()->clear();  // the dispatcher holds the listeners
    }
    // The instances are global, so the ones set here are reset, or the next test would start with
    // this test's plugins and backend. The folder goes last.
    ~PluginListenersTest() override {
        backend::GS::resetInstance();
        plugins::FacebookPlugin::resetInstance();
        plugins::IAPPlugin::resetInstance();
        services::SimulatedWaits::resetInstance();
        ve::FileUtils::resetInstance();
        std::filesystem::remove_all(folder_);
    }

    void useBackend(std::shared_ptr<backend::Transport> transport) {
        auto client = std::make_unique<backend::GS>(std::move(transport));
        client->Initialise(std::make_shared<backend::IGSPlatform>("", "", false, false));
        backend::GS::setInstance(std::move(client));
    }
    // Moves the client's time on; waiting answers are delivered and timeouts run out in here.
    void update(float dt) { backend::GS::getInstance()->Update(dt); }

    std::filesystem::path folder_;
    ve::EventDispatcher dispatcher_;
    // Needs dispatcher_ to be built already, so it must stay declared below it.
    EventLog log_{dispatcher_};
    std::shared_ptr<backend::ScriptedBackend> server_;
    plugins::ScriptedFacebook* facebook_ = nullptr;
    plugins::ScriptedIAP* store_ = nullptr;
};

TEST_F(PluginListenersTest, OnlyASuccessfulVideoRewardIsAnAdWatched) {
    ve::ScopedLogCapture lines;
    AdColonyCustomListener listener(&dispatcher_);
    const plugins::AdColonyAdInfo info{"video", "v4vc"};
    listener.onAdColonyStarted(info);
    listener.onAdColonyReward(info, "nectar", 5, false);
    listener.onAdColonyChange(info, true);
    listener.onAdColonyFinished(info);
    EXPECT_TRUE(log_.events.empty());
    listener.onAdColonyReward(info, "nectar", 5, true);
    EXPECT_EQ(log_.events, std::vector<std::string>{"ads watched"});
    EXPECT_TRUE(lines.contains("AdColony Started"));
    EXPECT_TRUE(lines.contains("AdColony Change 1 video"));
    EXPECT_TRUE(lines.contains("AdColony Finished"));
}

TEST_F(PluginListenersTest, SocialLoginBecomesABackendSignIn) {
    FacebookCustomListener listener(&dispatcher_);
    // The answer is queued first because onLogin() sends the request at once.
    server_->answerNext(R"({"userId": "player-9", "displayName": "Ann", "authToken": "t"})");
    listener.onLogin(true, "ok");
    const auto connects = server_->requestsOf(".FacebookConnectRequest");
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0].GetString("accessToken"), "fb-token");
    EXPECT_TRUE(log_.events.empty()) << "the answer waits for the client's update";
    update(0.05f);
    EXPECT_EQ(log_.events, std::vector<std::string>{"login player-9 Ann"});
    EXPECT_TRUE(backend::GS::getInstance()->GetAuthenticated());
}

TEST_F(PluginListenersTest, EveryFailedSignInIsALoginFailed) {
    FacebookCustomListener listener(&dispatcher_);
    listener.onLogin(false, "cancelled");
    EXPECT_EQ(log_.events, std::vector<std::string>{"login failed"});
    EXPECT_EQ(server_->requestCount(), 0u);

    // Three more failures follow the cancelled one: a refusal by the backend, an answer whose user
    // id contains path separators, and no answer at all.
    server_->failNext(R"({"accessToken": "NOT_VALID"})");
    listener.onLogin(true, "ok");
    update(0.05f);
    server_->answerNext(R"({"userId": "../../etc", "displayName": "Eve"})");
    listener.onLogin(true, "ok");
    update(0.05f);
    server_->ignoreNext();
    listener.onLogin(true, "ok");
    // One tenth of a second short of the timeout nothing new may have come: the 3 events are the
    // earlier failures. The next 0.1 seconds reach the limit and bring the fourth.
    update(FacebookCustomListener::kConnectTimeoutSeconds - 0.1f);
    EXPECT_EQ(log_.events.size(), 3u);
    update(0.1f);
    EXPECT_EQ(log_.events, std::vector<std::string>(4, "login failed"));
    EXPECT_FALSE(backend::GS::getInstance()->GetAuthenticated());
}

TEST_F(PluginListenersTest, StoreInitialisationAsksForTheProducts) {
    IAPCustomListener listener(&dispatcher_);
    listener.onInitialized(false);
    EXPECT_EQ(store_->refreshCount, 0);
    listener.onInitialized(true);
    EXPECT_EQ(store_->debugSettings, std::vector<bool>{true});
    EXPECT_EQ(store_->refreshCount, 1);
}

TEST_F(PluginListenersTest, PurchasesAndProductsBecomeEventsInOrder) {
    IAPCustomListener listener(&dispatcher_);
    std::vector<plugins::IAPProduct> products;
    const float prices[] = {0.5f, 1.5f, 2.5f, 3.5f};
    for (size_t i = 0; i < 4; ++i) {
        plugins::IAPProduct product;
        // The ids come from the plugin's own list, in its order. The prices are exact in binary,
        // so their printed form has no rounding in it.
        product.id = plugins::nectarPackProductIds()[i];
        product.priceValue = prices[i];
        products.push_back(product);
    }
    listener.onProductRequestSuccess(products);
    listener.onFailure(products[0], "declined");
    listener.onCanceled(products[0]);
    listener.onProductRequestFailure("offline");
    plugins::IAPProduct bought = products[2];
    bought.transactionId = "tx-1";
    listener.onSuccess(bought);
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(log_.events, (std::vector<std::string>{
                               "product nectar_small 0.500000", "product nectar_middle 1.500000",
                               "product nectar_big 2.500000", "product nectar_giant 3.500000",
                               "bought nectar_big tx-1"}));
}

TEST_F(PluginListenersTest, DesktopLoginSignsTheLocalProfileInToTheLocalBackend) {
    useBackend(std::make_shared<backend::LocalBackend>());
    plugins::FacebookPlugin::setInstance(
        std::make_unique<plugins::DesktopFacebook>(backend::LocalProfile{"1001", "Ann"}));
    FacebookCustomListener listener(&dispatcher_);
    plugins::FacebookPlugin::getInstance()->setListener(&listener);
    plugins::FacebookPlugin::getInstance()->login({"public_profile", "user_friends"});
    // Two clocks are involved: the simulated wait ends the social login, whose callback asks the
    // backend, and the client's update then delivers the answer. The reverse order would find no
    // request to answer.
    services::SimulatedWaits::getInstance().update(plugins::DesktopFacebook::kLoginSeconds);
    update(0.05f);
    EXPECT_EQ(log_.events, std::vector<std::string>{"login player-1 Ann"});
}

TEST_F(PluginListenersTest, DesktopServicesReachTheGameAsEventsOnTheGameClock) {
    ::unsetenv("VELMORA_SOCIAL_PROFILE");
    // The constructor clears the folder's path without creating it, and std::ofstream creates no
    // folders.
    std::filesystem::create_directories(folder_);
    // The temporary stream closes at the end of the statement, so the profile is complete on disk
    // before the services start.
    std::ofstream(folder_ / "social-profile.json") << R"({"id": "1001", "name": "Ann"})";
    ve::Scheduler scheduler;
    {
        services::DesktopServices desktop({}, scheduler);
        useBackend(services::DesktopServices::backendTransport());
        // Other tests call Update() by hand; here the scheduler does it about every 0.05 seconds.
        // The fixture's address serves as the key for unscheduling below.
        scheduler.schedule([](float dt) { backend::GS::getInstance()->Update(dt); }, this, 0.05f,
                           false, "backend update");
        AdColonyCustomListener ads(&dispatcher_);
        FacebookCustomListener facebook(&dispatcher_);
        IAPCustomListener store(&dispatcher_);
        plugins::AdColonyPlugin::getInstance()->init();
        plugins::AdColonyPlugin::getInstance()->setListener(&ads);
        plugins::FacebookPlugin::getInstance()->init();
        plugins::FacebookPlugin::getInstance()->setListener(&facebook);
        plugins::IAPPlugin::getInstance()->init();
        plugins::IAPPlugin::getInstance()->setListener(&store);

        plugins::FacebookPlugin::getInstance()->login({"public_profile", "user_friends"});
        plugins::AdColonyPlugin::getInstance()->show("v4vc");
        plugins::IAPPlugin::getInstance()->purchase("nectar_big");
        // 180 ticks of 1/60 second make 3 seconds of game time, enough for the simulated waits
        // started above to end.
        for (int tick = 0; tick < 3 * 60; ++tick) {
            scheduler.tick(1.0f / 60);
        }
        ASSERT_EQ(log_.events.size(), 7u);
        EXPECT_EQ(log_.events[0], "login player-1 Ann");
        // The rest of the transaction id is left open, so the check is for the beginning: rfind()
        // with position 0 can match there and nowhere else.
        EXPECT_EQ(log_.events[1].rfind("bought nectar_big desktop-", 0), 0u) << log_.events[1];
        EXPECT_EQ(log_.events[2], "ads watched");
        // Events come in the order the waits end, not the order of the calls: the purchase was
        // asked for after the video but is reported before it.
        EXPECT_EQ(std::vector<std::string>(log_.events.begin() + 3, log_.events.end()),
                  (std::vector<std::string>{
                      "product nectar_small 0.990000", "product nectar_middle 2.990000",
                      "product nectar_big 4.990000", "product nectar_giant 9.990000"}));
        scheduler.unscheduleAllForTarget(this);
    }
    // The destructor does not reset this registry, so it is done here, once the desktop services
    // are gone.
    host::JavaRegistry::resetInstance();
}

}  // namespace
