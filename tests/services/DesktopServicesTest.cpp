#include "services/desktop/DesktopServices.h"

#include <gtest/gtest.h>

#include "BackendTestFolder.h"
#include "engine/scheduler/Scheduler.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"
#include "services/plugins/AdColonyPlugin.h"
#include "services/plugins/AnalyticsPlugin.h"
#include "services/plugins/DesktopPlugins.h"
#include "services/plugins/FacebookPlugin.h"
#include "services/plugins/IAPPlugin.h"

namespace {

// Counts only rewards reported with success; the other callbacks do nothing.
struct RewardCounter : plugins::AdColonyListener {
    void onAdColonyChange(const plugins::AdColonyAdInfo&, bool) override {}
    void onAdColonyReward(const plugins::AdColonyAdInfo&, const std::string&, int,
                          bool success) override {
        rewards += success ? 1 : 0;
    }
    void onAdColonyStarted(const plugins::AdColonyAdInfo&) override {}
    void onAdColonyFinished(const plugins::AdColonyAdInfo&) override {}
    int rewards = 0;
};

TEST(DesktopServicesTest, InstallsEveryServiceWhileItLives) {
    BackendTestFolder folder;
    ve::Scheduler scheduler;
    host::StaticMethodInfo info;
    {
        services::DesktopServices desktop({}, scheduler);
        EXPECT_NE(plugins::AdColonyPlugin::getInstance(), nullptr);
        EXPECT_NE(plugins::FacebookPlugin::getInstance(), nullptr);
        EXPECT_NE(plugins::IAPPlugin::getInstance(), nullptr);
        EXPECT_NE(plugins::AnalyticsPlugin::getInstance(), nullptr);
        EXPECT_TRUE(host::JavaRegistry::getInstance().getStaticMethodInfo(
            info, host::kActivityClass, "removeUpdaterAndPlayerData", "()V"));
        EXPECT_NE(services::DesktopServices::backendTransport(), nullptr);
    }
    EXPECT_EQ(plugins::FacebookPlugin::getInstance(), nullptr);
    EXPECT_FALSE(host::JavaRegistry::getInstance().getStaticMethodInfo(info, host::kActivityClass,
                                                                       "restart", "()V"));
    host::JavaRegistry::resetInstance();
}

TEST(DesktopServicesTest, TheStandInsWaitOnTheSchedulersTicks) {
    BackendTestFolder folder;
    ve::Scheduler scheduler;
    // Declared outside the block, so it is still valid if a wait were to fire after the services
    // have gone.
    RewardCounter listener;
    {
        services::DesktopServices desktop({}, scheduler);
        plugins::AdColonyPlugin* ads = plugins::AdColonyPlugin::getInstance();
        ads->init();
        ads->setListener(&listener);
        ads->show("v4vc");
        const int ticks = static_cast<int>(plugins::DesktopAdColony::kVideoSeconds * 60);
        // Starts at 1, so it runs one tick fewer than the video needs; the single tick after the
        // first check completes it.
        for (int i = 1; i < ticks; ++i) {
            scheduler.tick(1.0f / 60);
        }
        EXPECT_EQ(listener.rewards, 0);
        scheduler.tick(1.0f / 60);
        EXPECT_EQ(listener.rewards, 1);
        // This second video is left unfinished on purpose: the block ends while its wait is still
        // running.
        ads->show("v4vc");
    }
    // One tick as long as a whole video would complete the second wait if it were still attached,
    // and would raise the count to 2.
    scheduler.tick(plugins::DesktopAdColony::kVideoSeconds);
    EXPECT_EQ(listener.rewards, 1) << "the waits leave with the services";
    host::JavaRegistry::resetInstance();
}

// A scripted run's rewarded video: its reward lands on the tick after the wait ends, every run.
TEST(DesktopServicesTest, AScriptedRunsVideoRewardComesOnTheTickAfterItsWait) {
    BackendTestFolder folder;
    ve::Scheduler scheduler;
    std::vector<int> rewardTicks;
    // The callback captures this by reference and the loop below counts with it, so each reward
    // records the tick in which it came.
    int tick = 0;
    {
        host::DesktopJavaSide::Options javaSide;
        javaSide.rewardsOnGameTimeline = true;
        services::DesktopServices desktop(javaSide, scheduler);
        host::JavaRegistry& java = host::JavaRegistry::getInstance();
        java.registerNativeMethod(host::kUnityAdsClass, "reward", "(Ljava/lang/String;)V",
                                  [&](const host::JavaArgs&) {
                                      rewardTicks.push_back(tick);
                                      return host::JavaValue{};
                                  });
        host::StaticMethodInfo initialise;
        host::StaticMethodInfo show;
        ASSERT_TRUE(java.getStaticMethodInfo(initialise, host::kUnityAdsClass, "UnityAdsInitialize",
                                             "(Ljava/lang/String;Z)V"));
        ASSERT_TRUE(java.getStaticMethodInfo(show, host::kUnityAdsClass, "UnityAdsShow",
                                             "(Ljava/lang/String;)V"));
        java.callStaticVoidMethod(initialise, {std::string(""), false});
        java.callStaticVoidMethod(show, {std::string("rewardedVideo")});
        // The video starts before tick 1, and 120 ticks of 1/60 s make its 2 s. The ticks after
        // 121 would show a reward that came late or twice.
        for (tick = 1; tick <= 130; ++tick) {
            scheduler.tick(1.0f / 60);
        }
    }
    // The 2 s wait ends in tick 120.
    EXPECT_EQ(rewardTicks, std::vector<int>{121});
    host::JavaRegistry::resetInstance();
}

}  // namespace
