/*
 * Checks how achievement progress is loaded, saved, completed and reset, by running the real
 * manager inside a test world and reading back the file it writes. Each test puts a progress file
 * in place if it needs one, boots the world, then compares the manager's state with the saved
 * JSON. The settings and the completion listener are in place before any boot, so completions
 * raised while loading would be counted too.
 */
#include "game/player/achievements/AchievementsManager.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

// The order matters: Pounced is index 0 and Missed index 1, both in the manager and in the records
// it saves. The goal 0.3 has no exact binary form, so it shows where a value passes through a
// float.
constexpr const char* kAchievements = R"([
    {"Name": "Pounced", "Goals": [{"Goal": 10, "Reward": 5}, {"Goal": 50, "Reward": 7},
                                  {"Goal": 100, "Reward": 11}]},
    {"Name": "Missed", "Goals": [{"Goal": 0.3, "Reward": 1}, {"Goal": 2, "Reward": 1}]}])";

class AchievementsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.putSettings("Achievements.data", kAchievements);
        world_.dispatcher().addCustomEventListener(Events::ACHIEVEMENT_COMPLETED,
                                                   [this](ve::EventCustom*) { ++completed_; });
    }

    AchievementsManager* manager() const { return AchievementsManager::getInstance(); }
    // The index follows the order of the settings; at() throws on a bad index instead of reading
    // past the end.
    Achievement* achievement(size_t index) const {
        return manager()->getAchievementsConst().at(index).get();
    }
    rapidjson::Document file() const { return world_.decode(world_.achievementsFile()); }

    PlayerWorld world_;
    int completed_ = 0;
};

TEST_F(AchievementsManagerTest, TheFirstStartWritesAnEmptyListAndTheNextStartReadsZero) {
    world_.boot();
    EXPECT_EQ(world_.writesTo(world_.achievementsFile()), 1);
    EXPECT_TRUE(file().IsArray());
    EXPECT_EQ(file().Size(), 0u);

    world_.restart();
    EXPECT_FLOAT_EQ(achievement(0)->getProgress(), 0);
    // Goal indexes count from 1.
    EXPECT_EQ(achievement(0)->getCurrentGoal().index, 1);
    const rapidjson::Document saved = file();
    ASSERT_EQ(saved.Size(), 2u);
    EXPECT_EQ(world_.memberNames(saved[0]),
              (std::vector<std::string>{"Name", "CurrentGoal", "Progress", "AllAchieved"}));
    EXPECT_STREQ(saved[1]["Name"].GetString(), "Missed");
    // The saved goal has been narrowed to float, so it equals 0.3f widened to double, about
    // 0.30000001, and not 0.3.
    EXPECT_DOUBLE_EQ(saved[1]["CurrentGoal"].GetDouble(), static_cast<double>(0.3f));
    EXPECT_FALSE(saved[1]["AllAchieved"].GetBool());
}

TEST_F(AchievementsManagerTest, StoredProgressCountsGoalsAsReachedWithoutPayingThemAgain) {
    world_.putAchievementsFile(R"([{"Name": "Ghost", "Progress": 3},
        {"Name": "Pounced", "Progress": 120, "CurrentGoal": 10, "AllAchieved": false}])");
    PlayerDataManager* player = world_.boot();
    Achievement* pounced = achievement(0);
    // 120 is past 10, 50 and 100, so the stored progress decides, and the stored CurrentGoal of 10
    // and AllAchieved of false are overruled.
    EXPECT_TRUE(pounced->isAllAchieved());
    EXPECT_EQ(pounced->getCurrentGoal().index, 3);
    EXPECT_FLOAT_EQ(pounced->getProgress(), 100);  // capped at the last goal
    EXPECT_EQ(completed_, 0);
    EXPECT_EQ(player->getBlockedGameCurrency(), 0u);

    // The achievement the file lacked starts at 0 and is added by the save after reading; the
    // stored one the settings lack follows as it was.
    const rapidjson::Document saved = file();
    ASSERT_EQ(saved.Size(), 3u);
    EXPECT_STREQ(saved[1]["Name"].GetString(), "Missed");
    EXPECT_DOUBLE_EQ(saved[1]["Progress"].GetDouble(), 0.0);
    EXPECT_DOUBLE_EQ(saved[0]["Progress"].GetDouble(), 100.0);
    EXPECT_TRUE(saved[0]["AllAchieved"].GetBool());
    EXPECT_STREQ(saved[2]["Name"].GetString(), "Ghost");
    EXPECT_EQ(saved[2]["Progress"].GetInt(), 3);
}

TEST_F(AchievementsManagerTest, TheSessionGoalsListTheCompletionsOfTheSessionInOrder) {
    world_.putAchievementsFile(R"([{"Name": "Pounced", "Progress": 9}])");
    world_.boot();
    world_.startSession(1);
    // The miss is sent first, yet Pounced is expected first in the list. Pounced goes from 9 to
    // its goal of 10, and Missed passes 0.3 but not 2, which gives one goal each.
    world_.dispatch(Events::PLANT_MISSED_ATTACK);
    world_.dispatch(Events::PLANT_BEGAN_ATTACK);
    world_.stopSession(1, true);
    const std::vector<AchievementGoalData>& goals = manager()->getSessionAchievements();
    ASSERT_EQ(goals.size(), 2u);
    EXPECT_DOUBLE_EQ(goals[0].goal, 10);  // Pounced comes first in the settings
    EXPECT_EQ(goals[0].reward, 5);
    EXPECT_DOUBLE_EQ(goals[1].goal, 0.3);
    world_.startSession(1);
    EXPECT_TRUE(manager()->getSessionAchievements().empty());
}

TEST_F(AchievementsManagerTest, AnUnreadableFileIsKeptAsideAndTheProgressStartsAtZero) {
    {
        // The inner scope closes the stream, so the text is on disk before the boot reads it.
        std::ofstream broken(world_.achievementsFile());
        broken << "garbage";
    }
    ve::ScopedLogCapture log;
    world_.boot();
    EXPECT_TRUE(log.contains("wasn't uploaded"));
    EXPECT_EQ(
        ve::FileUtils::getInstance()->getStringFromFile(world_.achievementsFile() + ".broken"),
        "garbage");
    EXPECT_FLOAT_EQ(achievement(0)->getProgress(), 0);
    // Both achievements are written here, unlike a first start without a file, which writes an
    // empty list.
    EXPECT_EQ(file().Size(), 2u);

    // A second broken file is kept beside the first.
    {
        std::ofstream broken(world_.achievementsFile());
        broken << "more garbage";
    }
    world_.restart();
    EXPECT_EQ(
        ve::FileUtils::getInstance()->getStringFromFile(world_.achievementsFile() + ".broken2"),
        "more garbage");
}

TEST_F(AchievementsManagerTest, ResettingBringsEveryAchievementBackToItsFirstGoal) {
    world_.putAchievementsFile(R"([{"Name": "Pounced", "Progress": 120},
                                   {"Name": "Missed", "Progress": 1}])");
    world_.boot();
    manager()->resetProgress();
    EXPECT_FALSE(achievement(0)->isAllAchieved());
    EXPECT_FLOAT_EQ(achievement(0)->getProgress(), 0);
    EXPECT_EQ(achievement(0)->getCurrentGoal().index, 1);
    // Neither loading progress past the goals nor resetting it announces a completion.
    EXPECT_EQ(completed_, 0);
    // The reset has reached the file without a separate save call.
    EXPECT_DOUBLE_EQ(file()[0]["Progress"].GetDouble(), 0.0);

    const std::string copy = world_.writable("PlayerAchievementsOther.data");
    EXPECT_TRUE(manager()->saveUserData(copy));
    EXPECT_EQ(world_.decode(copy).Size(), 2u);
}

}  // namespace
