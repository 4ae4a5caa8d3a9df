#include "services/desktop/DesktopServices.h"

#include <gtest/gtest.h>

#include "BackendTestFolder.h"
#include "services/host/JavaClasses.h"
#include "services/host/JavaRegistry.h"
#include "services/plugins/AdColonyPlugin.h"
#include "services/plugins/AnalyticsPlugin.h"
#include "services/plugins/FacebookPlugin.h"
#include "services/plugins/IAPPlugin.h"

namespace {

TEST(DesktopServicesTest, InstallsEveryServiceWhileItLives) {
    BackendTestFolder folder;
    host::StaticMethodInfo info;
    {
        services::DesktopServices desktop({"velmora"});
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

}  // namespace
