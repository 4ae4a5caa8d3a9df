// The purchase pop-ups' arithmetic: the water offers' amounts and prices, the revival price
// ladder and the goal window of an achievement card.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "game/data/records/OtherSettings.h"
#include "game/ui/popups/AchievementGoalWindow.h"
#include "game/ui/popups/RevivalPrice.h"
#include "game/ui/popups/WaterOfferPrices.h"

namespace {

// Fills just the unit price and the size of the small offer. The other settings keep whatever
// OtherSettings constructs them with, so the cases below may rely on these two alone.
OtherSettings waterSettings(uint16_t price, int add) {
    OtherSettings settings;
    settings.energyPrice = price;
    settings.energyAdd = add;
    return settings;
}

// Both prices are units times the price of one. The last row needs care: 60000 * 60000 =
// 3,600,000,000 fits uint32_t but not a signed int, which is what two uint16_t operands promote
// to, so the product has to be formed in a wider or unsigned type.
TEST(WaterOfferPrices, SmallAndFillUpOffersFollowTheReserve) {
    struct Case {
        uint16_t price;
        int add;
        uint32_t energy, cap;
        uint32_t smallAmount, smallPrice, missing, fillUpPrice;
    };
    const Case cases[] = {
        {2, 1, 7, 10, 1, 2, 3, 6},     // the worked example: 6 for 3 units
        {2, 1, 10, 10, 1, 2, 0, 0},    // full: nothing is missing
        {2, 1, 12, 10, 1, 2, 0, 0},    // above the cap: full, not a wrapped amount
        {2, 0, 0, 10, 0, 0, 10, 20},   // no small amount
        {2, -5, 0, 10, 0, 0, 10, 20},  // a negative small amount reads as none
        {0, 3, 4, 10, 3, 0, 6, 0},     // free water
        {60000, 2, 0, 60000, 2, 120000, 60000, 3600000000u},  // beyond 16 bits, no wrap
    };
    // EXPECT lets the loop go on after a bad row; the streamed price, small amount and reserve
    // tell which row it was.
    for (const Case& c : cases) {
        const WaterOfferPrices prices =
            WaterOfferPrices::compute(waterSettings(c.price, c.add), c.energy, c.cap);
        EXPECT_EQ(prices.smallAmount, c.smallAmount) << c.price << " " << c.add << " " << c.energy;
        EXPECT_EQ(prices.smallPrice, c.smallPrice) << c.price << " " << c.add << " " << c.energy;
        EXPECT_EQ(prices.missing, c.missing) << c.price << " " << c.add << " " << c.energy;
        EXPECT_EQ(prices.fillUpPrice, c.fillUpPrice) << c.price << " " << c.add << " " << c.energy;
    }
}

// The computed prices are dropped on purpose, as the messages are what is tested. The capture has
// to exist before compute() runs.
TEST(WaterOfferPrices, OddSettingsAreLogged) {
    ve::ScopedLogCapture log;
    WaterOfferPrices::compute(waterSettings(0, -1), 0, 10);
    EXPECT_TRUE(log.contains("EnergyAdd is -1"));
    EXPECT_TRUE(log.contains("EnergyPrice is 0"));
}

// The rounding is applied once, to the full product: 10 * 1.5 * 1.5 = 22.5 gives 23, and 10 *
// 3.375 = 33.75 gives 34. Multiplying the already rounded 23 again would give 34.5 and so 35.
TEST(RevivalPrice, GrowsByTheFactorAndRoundsHalfUp) {
    const uint32_t expected[] = {10, 15, 23, 34};
    for (unsigned earlier = 0; earlier < 4; ++earlier) {
        EXPECT_EQ(RevivalPrice::forRevivals(earlier, 10, 1.5f), expected[earlier]) << earlier;
    }
}

TEST(RevivalPrice, BrokenSettingsAskAPriceInRange) {
    ve::ScopedLogCapture log;
    // 1e30 cubed is far beyond what a float holds, and so is 2 to the 200th two lines on; both
    // must end at the cap rather than in an undefined conversion to an integer.
    EXPECT_EQ(RevivalPrice::forRevivals(3, 10, 1e30f), RevivalPrice::kMaxPrice);
    EXPECT_TRUE(log.contains("out of range"));
    EXPECT_EQ(RevivalPrice::forRevivals(200, 10, 2.0f), RevivalPrice::kMaxPrice);
    // NaN makes every ordered comparison false, so a plain "above the maximum" test would let it
    // through. The price expected is the cap, not 0, which would make the revival free.
    EXPECT_EQ(RevivalPrice::forRevivals(1, 10, std::numeric_limits<float>::quiet_NaN()),
              RevivalPrice::kMaxPrice);
    EXPECT_EQ(RevivalPrice::forRevivals(1, 10, -2.0f), 0u);
    // Drops the messages of the calls above, so that the next check can be met by the negative
    // base price alone.
    log.clear();
    EXPECT_EQ(RevivalPrice::forRevivals(0, -10, 1.5f), 0u);
    EXPECT_TRUE(log.contains("RevivalBasePrice is -10"));
    EXPECT_EQ(RevivalPrice::forRevivals(2, 0, 1.5f), 0u);
}

// The current goal stands third where there is room: 5 gives 3 to 8. Near the start the window
// stays at 1 to 6, and near the end it is pushed back, so 9 of 10 gives 5 to 10 instead of 7 to
// 12. With 4 goals the window is still 1 to 6, so last may lie beyond the number of goals and a
// user of the window must check for that.
TEST(AchievementGoalWindow, SixGoalsAroundTheCurrentOne) {
    struct Case {
        size_t goals;
        uint16_t current, first, last;
    };
    const Case cases[] = {
        {10, 5, 3, 8},   {10, 2, 1, 6},  {10, 1, 1, 6}, {10, 3, 1, 6}, {10, 9, 5, 10},
        {10, 10, 5, 10}, {10, 7, 5, 10}, {10, 6, 4, 9}, {4, 3, 1, 6},  {7, 4, 2, 7},
    };
    for (const Case& c : cases) {
        const AchievementGoalWindow window = AchievementGoalWindow::around(c.goals, c.current);
        EXPECT_EQ(window.first, c.first) << c.goals << " goals, current " << c.current;
        EXPECT_EQ(window.last, c.last) << c.goals << " goals, current " << c.current;
    }
}

}  // namespace
