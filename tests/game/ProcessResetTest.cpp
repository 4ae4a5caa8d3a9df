/*
 * Drives a launch to the root scene, dirties static settings, hooks and singletons, calls
 * ve::ProcessState::resetAll once, and then compares what is left with the starting values. The
 * order matters: assertions before the reset show that there was something to clear, so the null
 * and zero checks after it cannot pass just because nothing was ever filled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/text/FontCache.h"
#include "engine/ui/TextInput.h"
#include "game/app/BackgroundAudio.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/data/records/DebugLevelModeSettings.h"
#include "game/gameplay/buffs/BuffSeams.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerFiles.h"
#include "game/player/StoreIdentifiers.h"
#include "game/player/WallClock.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "services/backend/GS.h"
#include "services/common/SimulatedWaits.h"
#include "services/host/JavaRegistry.h"
#include "services/plugins/IAPPlugin.h"
#include "tests/game/support/LaunchWorld.h"

namespace {

using launch_test::LaunchWorld;

// A whole launch to the root scene fills the managers, the services, the engine's caches and the
// data stores; on top the test changes every store it can reach. One reset must leave nothing.
TEST(ProcessReset, AfterAWholeLaunchAndEveryStoreChangedTheProcessIsFresh) {
    LaunchWorld world;
    // A launch that returns false counts as missing content, so the test is skipped and not
    // failed.
    if (!world.launch()) {
        GTEST_SKIP() << "the content pack is not built";
    }
    ASSERT_TRUE(world.driver().runToRootScene());
    world.driver().runFrames(10);
    // The results are dropped; the calls are there so that these singletons take part in the reset
    // even if the launch did not touch them.
    ve::FontCache::getInstance();
    ve::TextInput::getInstance();
    ve::HttpClient::getInstance();
    services::SimulatedWaits::getInstance();
    Settings::resType = "SD";
    Settings::resFactor = 4;
    Settings::en = true;
    Settings::debugMode = 0;
    DebugLevelModeSettings::useDebugData = true;
    // Nothing draws these two numbers before the reset, so a count of 0 afterwards comes from the
    // reset itself.
    ve::Random::scriptInts({1, 2});
    PlayerFiles::setWriter([](const rapidjson::Value&, const std::string&) { return false; });
    WallClock::setSource([] { return int64_t{5}; });
    BuffSeams::setBlockedNectar([](unsigned) {});
    ASSERT_GT(Cache::getMaxLevel(), 0u);
    ASSERT_NE(PlayerDataManager::getInstance(), nullptr);
    ASSERT_FALSE(ve::ProcessState::instanceNames().empty());

    ve::ProcessState::resetAll();

    // Comparing with an empty vector, not calling empty(), makes a failure print the names that
    // survived.
    EXPECT_EQ(ve::ProcessState::instanceNames(), std::vector<std::string>{});
    EXPECT_EQ(ve::Director::peekInstance(), nullptr);
    EXPECT_EQ(PlayerDataManager::getInstance(), nullptr);
    EXPECT_EQ(AchievementsManager::getInstance(), nullptr);
    EXPECT_EQ(DialogsManager::getInstance(), nullptr);
    EXPECT_EQ(SplashLayersManager::getInstance(), nullptr);
    EXPECT_EQ(FormulaManager::getInstance(), nullptr);
    EXPECT_EQ(StringsManager::getInstance(), nullptr);
    EXPECT_EQ(backend::GS::getInstance(), nullptr);
    EXPECT_EQ(plugins::IAPPlugin::getInstance(), nullptr);
    EXPECT_EQ(Cache::getMaxLevel(), 0u);
    EXPECT_EQ(Settings::resType, "HDR");
    EXPECT_EQ(Settings::resFactor, 1);
    EXPECT_FALSE(Settings::en);
    EXPECT_TRUE(Settings::isLevelMode());
    EXPECT_FALSE(DebugLevelModeSettings::useDebugData);
    EXPECT_EQ(ve::Random::scriptedIntsLeft(), 0u);
    EXPECT_TRUE(BackgroundAudio::getPausedIds().empty());
    // The current time cannot be predicted, so the check only rules out the fixed 5 set above.
    EXPECT_NE(WallClock::now(), 5);
}

}  // namespace
