/*
 * Checks the player's nectar, which has a spendable part and a blocked part: getGameCurrency(true)
 * gives their sum and getGameCurrency(false) the spendable part alone. The tests cover spending,
 * unblocking, the upper limit and bought packs, each on a newly booted world.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Log.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override { player_ = world_.boot(); }

    PlayerWorld world_;
    PlayerDataManager* player_ = nullptr;
};

TEST_F(WalletTest, BlockedNectarCountsInTheTotalButCannotBeSpent) {
    player_->setGameCurrency(70);
    player_->addBlockedGameCurrency(30);
    EXPECT_EQ(player_->getGameCurrency(false), 70);
    EXPECT_EQ(player_->getGameCurrency(true), 100);
    // 80 is within the total of 100 but over the spendable 70. A refused spend takes nothing, not
    // even the part that is there.
    EXPECT_FALSE(player_->spendGameCurrency(80, false));
    EXPECT_EQ(player_->getGameCurrency(true), 100);
    EXPECT_TRUE(player_->spendGameCurrency(70, false));
    EXPECT_EQ(player_->getGameCurrency(true), 30);
    EXPECT_EQ(player_->getGameCurrency(false), 0);
    EXPECT_TRUE(player_->spendGameCurrency(30, true));  // from the whole total

    // The blocked part is never saved: after a restart the whole total is spendable.
    player_->addBlockedGameCurrency(40);
    // The total was spent down to 0, so the 40 found after the restart are the formerly blocked
    // ones. The old pointer is replaced by the one restart returns.
    player_ = world_.restart();
    EXPECT_EQ(player_->getGameCurrency(false), 40);
}

TEST_F(WalletTest, UnblockingTakesAwayFromTheBlockedPartAndNeverBelowZero) {
    player_->addBlockedGameCurrency(30);
    player_->unblockGameCurrency(12.5f);
    // 30 less 12.5 leaves 17.5, which reads as 17.
    EXPECT_EQ(player_->getBlockedGameCurrency(), 17u);
    player_->unblockGameCurrency(100.0f);
    EXPECT_EQ(player_->getBlockedGameCurrency(), 0u);
    player_->addBlockedGameCurrency(5);
    // Without an amount the whole blocked part is released.
    player_->unblockGameCurrency();
    EXPECT_EQ(player_->getBlockedGameCurrency(), 0u);
}

TEST_F(WalletTest, NectarArithmeticCannotOverflow) {
    player_->setGameCurrency(UINT_MAX);
    EXPECT_EQ(player_->getGameCurrency(true), INT_MAX);
    player_->addGameCurrency(UINT_MAX);
    EXPECT_EQ(player_->getGameCurrency(true), INT_MAX);
    player_->setGameCurrency(INT_MAX - 10);
    // The total has room for 10 more below INT_MAX, so 10 of the 50 are blocked and the rest is
    // dropped.
    player_->addBlockedGameCurrency(50);
    EXPECT_EQ(player_->getGameCurrency(true), INT_MAX);
    EXPECT_EQ(player_->getBlockedGameCurrency(), 10u);  // only what the total took
    // The amount must be compared as unsigned: read as an int it would be -1 and pass as
    // affordable.
    EXPECT_FALSE(player_->spendGameCurrency(UINT_MAX, true));
    EXPECT_EQ(player_->getGameCurrency(true), INT_MAX);
}

TEST_F(WalletTest, ABoughtNectarPackCreditsItsPackOnce) {
    const struct {
        const char* product;
        int credit;
    } table[] = {{"nectar_small", 100},
                 {"nectar_middle", 300},
                 {"nectar_big", 700},
                 {"nectar_giant", 2000},
                 {"unknown_pack", 0}};
    for (const auto& row : table) {
        // Starting from zero makes the balance equal to the credit of this row.
        player_->setGameCurrency(0);
        ve::ScopedLogCapture log;
        // Each product has its own transaction id, since a repeated id would not be credited.
        Events::IAPBoughtItemData data(row.product, std::string("transaction-") + row.product);
        world_.dispatch(Events::IAP_BOUGHT_ITEM, &data);
        EXPECT_EQ(player_->getGameCurrency(true), row.credit) << row.product;
        EXPECT_TRUE(log.contains(std::string("IAP id ") + row.product));
        // An unknown product is still logged by its id, but adds nothing.
        EXPECT_EQ(log.contains("ADDED"), row.credit > 0) << row.product;
    }
}

}  // namespace
