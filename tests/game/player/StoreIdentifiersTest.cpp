/*
 * Checks that a JSON file in the writable folder can give each role its store identifier, and that
 * a role without a usable entry keeps its own name as the identifier. The fixture resets the
 * shared instance around each test, and each test writes its file before the first get().
 */
#include "game/player/StoreIdentifiers.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TestFolder.h"

namespace {

class StoreIdentifiersTest : public test_support::FolderTest {
protected:
    StoreIdentifiersTest() {
        ve::FileUtils::resetInstance();
        ve::FileUtils::getInstance()->setWritablePath(folder_.string());
        StoreIdentifiers::resetInstance();
    }
    ~StoreIdentifiersTest() override {
        StoreIdentifiers::resetInstance();
        ve::FileUtils::resetInstance();
    }
    void writeFile(const std::string& text) const { put("store-identifiers.json", text); }
};

TEST_F(StoreIdentifiersTest, TheDeploymentNamesTheRolesItKnows) {
    // The number has the wrong type and the empty text names nothing, so both roles fall back to
    // their own names.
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
    // Exactly two: roles that the file leaves out are not logged.
    EXPECT_EQ(log.count("is not an identifier"), 2u);
}

TEST_F(StoreIdentifiersTest, AFileThatIsNotJsonIsLoggedAndIgnored) {
    // An array that is never closed fails to parse as a whole, so every role checked keeps its
    // default.
    writeFile("[oops");
    ve::ScopedLogCapture log;
    EXPECT_EQ(StoreIdentifiers::get().achievementLevels100, "achievementLevels100");
    EXPECT_TRUE(log.contains("store-identifiers.json"));
}

}  // namespace
