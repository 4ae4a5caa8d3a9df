/*
 * Plays one level on the built content pack and checks that its result survives a restart. The
 * order matters: boot, spend energy, play and win level 1, then restart and read everything again.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

// The player's progression over the shipped settings: the loading stages, a won level heard
// through the real dispatcher, and the files read back as a restart reads them.
TEST(PlayerDataContentTest, AWonLevelOnTheShippedSettingsIsKeptAcrossARestart) {
    PlayerWorld world;
    if (!world.useBuiltContent()) {
        GTEST_SKIP() << "the content pack is not built";
    }
    PlayerDataManager* player = world.boot();
    const OtherSettings settings = Cache::getOtherSettings();
    // Winning level 1 is expected to open level 2, so the content needs at least two levels.
    ASSERT_GT(Cache::getMaxLevel(), 1u);
    EXPECT_EQ(player->getGameCurrency(true), settings.defaultNectar);
    EXPECT_EQ(player->getEnergy(), settings.energyMax);
    EXPECT_EQ(player->getLevelsProgress().size(), Cache::getMaxLevel());
    const auto& achievements = AchievementsManager::getInstance()->getAchievementsConst();
    EXPECT_EQ(achievements.size(), 13u);
    for (const auto& achievement : achievements) {
        EXPECT_FALSE(achievement->getGoals().empty()) << achievement->getName();
    }

    const LevelData first = Cache::getLevelData(1);
    world.startSession(1);
    EXPECT_TRUE(player->spendEnergy());
    world.stopSession(1, true, 321);
    // The time passed in is exactly that of the third star entry, so meeting it still earns all
    // three stars.
    world.levelUp(1, static_cast<unsigned>(first.stars[2].time), 321);
    EXPECT_EQ(player->getLevelState(2), LevelProgressData::Current);
    EXPECT_EQ(player->getLevelProgressData(1).recievedStars, 3u);

    // The pointer is taken again because the checks below must read the manager that was filled
    // from the files.
    player = world.restart();
    EXPECT_EQ(player->getLevelState(1), LevelProgressData::Completed);
    EXPECT_EQ(player->getLevelProgressData(1).bestScore, 321);
    // The energy spent before the win stays spent.
    EXPECT_EQ(player->getEnergy(), settings.energyMax - 1);
    for (const auto& achievement : AchievementsManager::getInstance()->getAchievementsConst()) {
        if (achievement->getName() == "PlayedGames") {
            EXPECT_FLOAT_EQ(achievement->getProgress(), 1);
        }
    }
}

}  // namespace
