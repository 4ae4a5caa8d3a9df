/*
 * Checks how energy and ad charges grow back with time. ResourceRefill is first stepped alone with
 * a given time, then PlayerDataManager is driven on the world's settable clock. A start of 0 means
 * that no refill is running: spending leaves it at 0, the next update() sets it to now, and
 * reaching the cap clears it. A refill is held in memory only and is computed again from the
 * stored start after a restart.
 */
#include "game/player/ResourceRefill.h"

#include <gtest/gtest.h>

#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

// Being constexpr, it lets the brace initialisers below narrow to uint32_t; with a variable they
// would not compile.
constexpr int64_t kNow = 1'700'000'000;

// One refill step of a resource of cap 5, with an interval of 600 s and a portion of 1 unless the
// row says otherwise.
TEST(ResourceRefillTest, OneStepOverTheWallClock) {
    // With 1000 s gone, 1000 / 600 gives one portion and the 400 s left over are lost, as the
    // start moves to now. After 3000 s five portions fill the cap and the start becomes 0. In the
    // last row 70000 intervals of 65535 come to about 4.59 billion, more than 32 bits hold, yet
    // the amount must be 5. An interval of 0 must not be divided by and leaves amount and start as
    // they were.
    const struct {
        const char* name;
        uint16_t amount;
        uint32_t start;
        int64_t now;
        uint64_t interval;
        uint32_t portion;
        uint16_t expectedAmount;
        uint32_t expectedStart;
    } table[] = {
        {"one interval and a rest: the rest is dropped", 2, kNow - 1000, kNow, 600, 1, 3, kNow},
        {"within the interval", 2, kNow - 599, kNow, 600, 1, 2, kNow - 599},
        {"exactly one interval", 2, kNow - 600, kNow, 600, 1, 3, kNow},
        {"many intervals fill to the cap and stop the clock", 0, kNow - 3000, kNow, 600, 1, 5, 0},
        {"a bigger portion is capped", 3, kNow - 600, kNow, 600, 4, 5, 0},
        {"no refill running: the clock starts", 4, 0, kNow, 600, 1, 4, kNow},
        {"at the cap nothing runs", 5, 0, kNow, 600, 1, 5, 0},
        {"above the cap nothing runs and nothing wraps", 9, kNow - 5000, kNow, 600, 1, 9, 0},
        {"a clock set back restarts the refill clock", 1, kNow + 5000, kNow, 600, 1, 1, kNow},
        {"an interval of 0 refills nothing", 1, kNow - 5000, kNow, 0, 1, 1, kNow - 5000},
        {"a huge portion does not wrap", 1, kNow - 600 * 70000, kNow, 600, 65535, 5, 0},
    };
    for (const auto& row : table) {
        ResourceRefill refill{row.amount, 5, row.start};
        refill.step(row.now, row.interval, row.portion);
        EXPECT_EQ(refill.amount, row.expectedAmount) << row.name;
        EXPECT_EQ(refill.start, row.expectedStart) << row.name;
    }
}

// The time left is start + interval - now, held between 0 and the interval: 100 s gone leave 500,
// 700 s gone would give -100 and wrap in the unsigned result, and a start 10,000 s ahead would
// give 10,600.
TEST(ResourceRefillTest, RemainingTimeStaysWithinOneInterval) {
    const struct {
        uint32_t start;
        int64_t now;
        uint64_t expected;
    } table[] = {
        {0, kNow, 0},                // no refill running
        {kNow - 100, kNow, 500},     //
        {kNow - 700, kNow, 0},       // overdue: never below 0
        {kNow + 10'000, kNow, 600},  // the clock went back
    };
    for (const auto& row : table) {
        // Const, so asking for the remaining time cannot advance the refill.
        const ResourceRefill refill{1, 5, row.start};
        EXPECT_EQ(refill.remainingTime(row.now, 600), row.expected) << row.start;
    }
}

// The booted player has 5 energy, refilled by one every 600 s, and 3 ad charges with 1800 s each;
// the tests count on these numbers.
class PlayerEnergyTest : public ::testing::Test {
protected:
    void SetUp() override { player_ = world_.boot(); }

    PlayerWorld world_;
    PlayerDataManager* player_ = nullptr;
};

TEST_F(PlayerEnergyTest, SpendingLeavesTheClockToTheNextStepWhichRefillsWithoutWriting) {
    EXPECT_TRUE(player_->spendEnergy());
    EXPECT_EQ(player_->getEnergyRefillStartTime(), 0u);
    // Placed after the spending, so that only writes made by the updates are counted.
    world_.forgetWrites();
    player_->update(1.0f / 60);
    EXPECT_EQ(player_->getEnergyRefillStartTime(), static_cast<uint32_t>(world_.now));
    EXPECT_EQ(player_->getEnergyRemainingTime(), 600u);
    // 601 s complete one interval, which brings 4 back to the cap of 5 and so stops the clock.
    world_.now += 601;
    player_->update(1.0f / 60);
    EXPECT_EQ(player_->getEnergy(), 5);
    EXPECT_EQ(player_->getEnergyRefillStartTime(), 0u);
    EXPECT_EQ(player_->getEnergyRemainingTime(), 0u);
    EXPECT_EQ(world_.playerWrites(), 0);
}

TEST_F(PlayerEnergyTest, ARestartRecomputesTheRefillFromTheStoredStart) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(player_->spendEnergy());
    }
    EXPECT_FALSE(player_->spendEnergy());
    // Starts the clock; without this step the file would hold no start to compute the refill from.
    player_->update(0);
    player_->writeDataToFile("");  // the start reaches the file with any later save
    // 1300 s are two whole intervals and a rest of 100 s, hence 2 energy.
    world_.now += 1300;
    player_->update(0);
    EXPECT_EQ(player_->getEnergy(), 2);  // the process is killed here: this was never written

    player_ = world_.restart();
    // Loading alone refills nothing; the first update applies the 1300 s once more.
    EXPECT_EQ(player_->getEnergy(), 0);
    player_->update(0);
    EXPECT_EQ(player_->getEnergy(), 2);
}

// The device clock was set back while the game was closed: the stored starts lie ahead of now.
TEST_F(PlayerEnergyTest, AClockSetBackBetweenRunsRestartsBothRefillClocks) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(player_->spendEnergy());
    }
    // The nectar reward is chosen, because the other type would give energy and disturb the 2
    // expected below.
    player_->setAdsRewardType(true);
    player_->spendAds();
    player_->update(0);
    player_->writeDataToFile("");
    world_.now -= 100'000;

    player_ = world_.restart();
    // Asked before any update, while the stored start still lies 100,000 s ahead.
    EXPECT_EQ(player_->getEnergyRemainingTime(), 600u);  // never more than one interval
    EXPECT_EQ(player_->getAdsRemainingTime(), 1800u);
    player_->update(0);
    EXPECT_EQ(player_->getEnergy(), 2);  // nothing is filled at once
    EXPECT_EQ(player_->getAdsNumber(), 2u);
    EXPECT_EQ(player_->getEnergyRefillStartTime(), static_cast<uint32_t>(world_.now));
    EXPECT_EQ(player_->getAdsRefillStartTime(), static_cast<uint32_t>(world_.now));
    world_.now += 600;
    player_->update(0);
    EXPECT_EQ(player_->getEnergy(), 3);
}

TEST_F(PlayerEnergyTest, AddingEnergyStopsAtTheCapAndStopsTheClock) {
    player_->spendEnergy();
    player_->spendEnergy();
    player_->update(0);
    player_->addEnergy(1);
    EXPECT_EQ(player_->getEnergy(), 4);
    EXPECT_NE(player_->getEnergyRefillStartTime(), 0u);
    // Added in 16 bits, 4 + 65535 would wrap to 3.
    player_->addEnergy(65535);
    EXPECT_EQ(player_->getEnergy(), 5);
    EXPECT_EQ(player_->getEnergyRefillStartTime(), 0u);
    player_->resetEnergy();
    EXPECT_EQ(player_->getEnergy(), 0);
    EXPECT_FALSE(player_->isExistEnergy());
}

TEST_F(PlayerEnergyTest, AdChargesRefillOneAHalfHourAndTheirRewardFollowsTheType) {
    player_->setAdsRewardType(true);
    player_->spendAds();
    EXPECT_EQ(player_->getAdsNumber(), 2u);
    EXPECT_EQ(player_->getGameCurrency(true), 125);  // "AdsReward"
    // Leaves room below the cap, so that the energy reward of the second ad can be seen.
    player_->spendEnergy();
    player_->setAdsRewardType(false);
    player_->spendAds();
    EXPECT_EQ(player_->getEnergy(), 5);
    player_->update(0);
    EXPECT_EQ(player_->getAdsRemainingTime(), 1800u);  // "AdsRefillTime" 0.5 h
    // Two charges were spent, so two intervals bring 1 back to 3 and the clock stops.
    world_.now += 1800 * 2;
    player_->update(0);
    EXPECT_EQ(player_->getAdsNumber(), 3u);
    EXPECT_EQ(player_->getAdsRemainingTime(), 0u);
}

// The fourth ad finds no charge left; the unsigned count must stay at 0 and not wrap.
TEST_F(PlayerEnergyTest, AnAdWatchedWithoutAChargeKeepsTheCountAtZero) {
    for (int i = 0; i < 4; ++i) {
        player_->spendAds();
    }
    EXPECT_EQ(player_->getAdsNumber(), 0u);
    EXPECT_FALSE(player_->isCanViewAds());
}

TEST_F(PlayerEnergyTest, TheWatchedAdEventUnlocksTheStoreAchievementAndSpendsACharge) {
    world_.dispatch(Events::ADS_WATCHED);
    EXPECT_EQ(player_->getAdsNumber(), 2u);
    // Comparing the whole list also shows that nothing else was unlocked.
    EXPECT_EQ(world_.unlockedAchievements(), std::vector<std::string>{"achievementWatchedAd"});
}

}  // namespace
