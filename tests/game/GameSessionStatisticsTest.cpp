/*
 * Feeds a session's tally with insects and times and checks which figures follow. The insects are
 * built from level 6's settings and handed to addInsect with an eaten flag that can differ from
 * what the insect itself says. The getters then show the totals, the entry of each kind and the
 * list of single records, which also keeps insects that were not eaten.
 */
#include "game/gameplay/GameSessionStatistics.h"

#include <gtest/gtest.h>

#include "game/gameplay/AgressiveInsect.h"
#include "support/GameplayFixture.h"

namespace {

class GameSessionStatisticsTest : public gameplay_test::GameplayFixture {};

TEST_F(GameSessionStatisticsTest, CountsEatenInsectsByKindAndOnlyPositiveCalories) {
    level_ = Cache::setCurrentLevel(6);
    GameSessionStatistics statistics;
    // The entry for a kind of the level is there before any insect is added.
    EXPECT_EQ(statistics.getEatenInsects().count("Fly"), 1u);
    Insect* fly = addInsect("Fly", 1);
    fly->setCalories(7.5f);
    fly->setScores(3);
    const InsectSettings* waspSettings =
        level_->insectsSettings.getInsectSettings(InsectType::Agressive, "Wasp", 1);
    ve::RefPtr<AgressiveInsect> wasp = AgressiveInsect::create(*waspSettings, 2, true);
    wasp->setCalories(-20);
    // Three records, two of them eaten. The total takes the fly's 7.5 calories as 7 and leaves out
    // the wasp's -20, which only the wasp's own entry keeps.
    statistics.addInsect(fly, true);
    statistics.addInsect(wasp.get(), true);
    statistics.addInsect(fly, false);
    EXPECT_EQ(statistics.getNumberInsectsEaten(), 2);
    EXPECT_EQ(statistics.getNumberUsualInsectsEaten(), 1);
    EXPECT_EQ(statistics.getNumberWaspsEaten(), 1);
    EXPECT_EQ(statistics.getCalories(), 7u);
    EXPECT_EQ(statistics.getEatenInsects().at("Wasp").calories, -20);
    EXPECT_EQ(statistics.getEatenInsects().at("Fly").scores, 3);
    ASSERT_EQ(statistics.getInsectStatistics().size(), 3u);
    EXPECT_EQ(statistics.getInsectStatistics()[1].type, "Agressive");
    EXPECT_FALSE(statistics.getInsectStatistics()[2].eaten);
    EXPECT_FLOAT_EQ(statistics.getInsectStatistics()[2].percentInZone, 0);
}

TEST_F(GameSessionStatisticsTest, OnlyAnEatenCurrencyBonusAddsNectar) {
    level_ = Cache::setCurrentLevel(6);
    GameSessionStatistics statistics;
    Insect* bee = addInsect("Bee", 1);
    ASSERT_EQ(bee->getBuffType(), BuffType::UpGameCurrency);
    const float size = bee->getBuffsSettings().front().floatParameters.at("UpGameCurrencySize");
    statistics.addInsect(bee, true);  // flew away: its own mark says not eaten
    EXPECT_FLOAT_EQ(statistics.getRecievedNectarByBonus(), 0);
    // The flag passed to addInsect is true both times, so the insect's own mark, set by this
    // death, is what makes the nectar count.
    bee->die(true, true);
    statistics.addInsect(bee, true);
    EXPECT_FLOAT_EQ(statistics.getRecievedNectarByBonus(), size);
}

TEST(GameSessionTimeTest, WholeSecondsAndTenthsRoundDown) {
    GameSessionStatistics statistics;
    // Rounding to the nearest would give 60 and 60.0 here; cutting gives 59 and 59.9.
    statistics.setTime(59.99f);
    EXPECT_EQ(statistics.getTime(), 59u);
    EXPECT_FLOAT_EQ(statistics.getExactTime(), 59.9f);
}

}  // namespace
