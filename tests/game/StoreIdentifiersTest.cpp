/*
 * Checks how StoreIdentifiers reads store-identifiers.json from the writable folder: a role with a
 * usable string takes it, and one without keeps its own name as its value. The file has to be
 * written before the first get(), which loads it.
 */
#include "game/player/StoreIdentifiers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

class StoreIdentifiersTest : public ::testing::Test {
protected:
    StoreIdentifiersTest() {
        // The process id and the test name keep parallel runs out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-store-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        // The new FileUtils gets its folder before StoreIdentifiers is reset, so the next load
        // looks there.
        ve::FileUtils::resetInstance();
        ve::FileUtils::getInstance()->setWritablePath(folder_.string());
        StoreIdentifiers::resetInstance();
    }
    ~StoreIdentifiersTest() override {
        StoreIdentifiers::resetInstance();
        ve::FileUtils::resetInstance();
        std::filesystem::remove_all(folder_);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before get()
    // reads it.
    void writeFile(const std::string& text) {
        std::ofstream(folder_ / "store-identifiers.json") << text;
    }

    std::filesystem::path folder_;
};

TEST_F(StoreIdentifiersTest, TheDeploymentNamesTheRolesItKnows) {
    writeFile(R"({"achievementLevels10": "CgkI-10", "leaderboardTotalScore": "CgkI-total",
                  "achievementWatchedAd": 5, "achievementSocialLogin": ""})");
    ve::ScopedLogCapture log;
    const StoreIdentifiers& ids = StoreIdentifiers::get();
    EXPECT_EQ(ids.achievementLevels10, "CgkI-10");
    EXPECT_EQ(ids.leaderboardTotalScore, "CgkI-total");
    EXPECT_EQ(ids.achievementWatchedAd, "achievementWatchedAd");
    EXPECT_EQ(ids.achievementSocialLogin, "achievementSocialLogin");
    EXPECT_TRUE(log.contains("\"achievementWatchedAd\" is not an identifier"));
    EXPECT_TRUE(log.contains("\"achievementSocialLogin\" is not an identifier"));
    // Exactly two: roles absent from the file are not reported.
    EXPECT_EQ(log.count("is not an identifier"), 2u);
}

TEST_F(StoreIdentifiersTest, AFileThatIsNotJsonIsLoggedAndIgnored) {
    writeFile("[oops");
    ve::ScopedLogCapture log;
    EXPECT_EQ(StoreIdentifiers::get().achievementLevels100, "achievementLevels100");
    EXPECT_TRUE(log.contains("store-identifiers.json"));
}

}  // namespace
