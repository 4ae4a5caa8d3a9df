/*
 * Checks the decisions taken before a level starts, calling LevelStartCheck directly on the booted
 * world's player data with no screen involved. Each case first rebuilds the progress, energy,
 * options and bonuses it depends on, since these live in shared player data and would otherwise
 * carry over from the case before. The expected result is a step: start, buy energy, or one of the
 * two bonus offers.
 */
#include <gtest/gtest.h>

#include "game/data/Cache.h"
#include "game/data/records/LevelData.h"
#include "game/ui/screens/LevelStartCheck.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::ScreenWorld;
using Step = LevelStartCheck::Step;

class LevelStartCheckTest : public ::testing::Test {
protected:
    void SetUp() override { world_.boot(); }

    // Searches upwards from level 1. A result of 0 is no level number and means that the pack has
    // no level with paid bonuses.
    static unsigned firstLevelWithPaidBonuses() {
        for (unsigned level = 1; level <= Cache::getMaxLevel(); ++level) {
            if (Cache::getLevelData(level).hasPaidBonuses) {
                return level;
            }
        }
        return 0;
    }

    ScreenWorld world_;
};

TEST_F(LevelStartCheckTest, EnergyIsAskedByTheWayTheLevelIsPlayed) {
    // The pack: level 1 needs no energy, level 2 only as the newest level, level 3 always.
    const struct {
        unsigned newest;
        unsigned level;
        bool energy;
        bool lacks;
    } table[] = {
        {1, 1, false, false}, {2, 2, false, true}, {3, 2, false, false},
        {3, 3, false, true},  {4, 3, false, true}, {4, 3, true, false},
    };
    for (const auto& row : table) {
        ScreenWorld::player().resetLevelsProgress(false);
        // Completing the levels below `newest` leaves that one as the next to win. For a newest
        // level of 1 this asks for level 0, so nothing is completed.
        ScreenWorld::completeLevelsUpTo(row.newest - 1);
        ScreenWorld::player().resetEnergy();
        if (row.energy) {
            ScreenWorld::player().addEnergy(1);
        }
        // A start counts as a replay unless the level is the newest. Level 2 shows the difference:
        // with 2 the newest it lacks energy, with 3 the newest it is a replay and needs none.
        EXPECT_EQ(LevelStartCheck::isReplay(row.level), row.level != row.newest) << row.level;
        EXPECT_EQ(LevelStartCheck::lacksEnergy(row.level), row.lacks)
            << "level " << row.level << " with " << row.newest << " the newest";
        // Compared with BuyEnergy alone, because a level that has enough energy may still lead to
        // some other step.
        EXPECT_EQ(LevelStartCheck::run(row.level) == Step::BuyEnergy, row.lacks) << row.level;
    }
}

TEST_F(LevelStartCheckTest, PaidBonusOffersByOptionsBonusesAndLevel) {
    const unsigned bonusLevel = firstLevelWithPaidBonuses();
    // Below the offer level no offer is made, so the rows that expect one would fail for a reason
    // that has nothing to do with them.
    ASSERT_GE(bonusLevel, Cache::getOtherSettings().minLevelWithOfferBonuses);
    const struct {
        const char* name;
        bool replay;
        bool offerBuying;
        bool offerUsing;
        bool enoughBonuses;
        Step step;
        bool bonusesAfter;  // the paid-bonus switch, on before the check
    } table[] = {
        {"newest, nothing owned", false, true, true, false, Step::OfferBuyBonuses, true},
        {"newest, enough owned", false, true, true, true, Step::Start, true},
        {"newest, buying offer off", false, false, true, false, Step::Start, true},
        {"replay, using offer on", true, true, true, false, Step::OfferEnableBonuses, true},
        {"replay, using offer off", true, true, false, false, Step::Start, false},
    };
    for (const auto& row : table) {
        PlayerDataManager& player = ScreenWorld::player();
        player.resetLevelsProgress(false);
        // Completing the bonus level itself makes the start a replay; stopping one short leaves it
        // as the newest level.
        ScreenWorld::completeLevelsUpTo(row.replay ? bonusLevel : bonusLevel - 1);
        player.setOption("OfferBuyingBonuses", row.offerBuying);
        player.setOption("OfferUsingBonuses", row.offerUsing);
        player.setAvailablePaidBonuses({});
        if (row.enoughBonuses) {
            // Gives one more than kEnoughBonuses, so the row does not depend on whether the limit
            // itself counts as enough.
            player.addPaidBonus(player.getAvailablePaidBonusesNames().empty()
                                    ? "Beetle"
                                    : player.getAvailablePaidBonusesNames().front(),
                                PlayerDataManager::kEnoughBonuses + 1);
        }
        player.enableBonuses();
        EXPECT_EQ(LevelStartCheck::run(bonusLevel), row.step) << row.name;
        // run() can change the paid-bonus switch as well as return a step: a replay with the using
        // offer turned off starts with the bonuses off. In the other rows the switch keeps its
        // state.
        EXPECT_EQ(player.isEnabledBonuses(), row.bonusesAfter) << row.name;
    }
}

TEST_F(LevelStartCheckTest, NoOfferBelowTheOfferLevelOrWithoutPaidBonuses) {
    PlayerDataManager& player = ScreenWorld::player();
    player.setOption("OfferBuyingBonuses", true);
    player.setAvailablePaidBonuses({});
    for (unsigned level = 1; level <= Cache::getMaxLevel(); ++level) {
        player.resetLevelsProgress(false);
        ScreenWorld::completeLevelsUpTo(level - 1);
        const LevelData data = Cache::getLevelData(level);
        if (!data.hasPaidBonuses || level < Cache::getOtherSettings().minLevelWithOfferBonuses) {
            player.enableBonuses();
            // Calls the bonus part directly rather than run(), so the energy a level needs cannot
            // decide the step first.
            EXPECT_EQ(LevelStartCheck::offerBonuses(level), Step::Start) << level;
            EXPECT_TRUE(player.isEnabledBonuses()) << "the switch stays at level " << level;
        }
    }
}

TEST_F(LevelStartCheckTest, AfterTheLastWinEveryStartIsAReplay) {
    ScreenWorld::completeLevelsUpTo(Cache::getMaxLevel());
    // With 0 as the last opened level no real level is the newest, so the first and the last level
    // alike count as replays.
    EXPECT_EQ(ScreenWorld::player().getLastOpenedLevel(), 0u);
    for (unsigned level : {1u, Cache::getMaxLevel()}) {
        EXPECT_TRUE(LevelStartCheck::isReplay(level)) << level;
    }
}

}  // namespace
