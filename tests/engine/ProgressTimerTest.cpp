/*
 * Checks which part of a sprite a progress timer shows, by reading the outline it computes rather
 * than drawing it. Outline points are fractions of the sprite, from (0, 0) at the bottom left to
 * (1, 1) at the top right. The bar tests run through a table of midpoints and change rates, and
 * the radial tests follow the fan of points around the centre.
 */
#include "engine/nodes/ProgressTimer.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"

namespace {

using ve::ProgressTimer;
using ve::Vec2;

class ProgressTimerTest : public ve::testing::EngineTest {
protected:
    // A sprite without a texture is enough, as the outline is compared in fractions and not in the
    // 100 x 20 units.
    ProgressTimer* timer() {
        ve::Sprite* sprite = ve::Sprite::create();
        sprite->setTextureRect({0, 0, 100, 20});
        return ProgressTimer::create(sprite);
    }
};

// `midpoint` is where the bar grows from and `rate` the axes along which it grows. A rate of 0 on
// an axis keeps the full extent there.
struct BarCase {
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    Vec2 min;
    Vec2 max;
};

class ProgressBarTest : public ProgressTimerTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarTest, ShowsThePartGrownFromTheMidpoint) {
    const BarCase& bar = GetParam();
    ProgressTimer* progress = timer();
    progress->setType(ProgressTimer::Type::BAR);
    progress->setMidpoint(bar.midpoint);
    progress->setBarChangeRate(bar.rate);
    progress->setPercentage(bar.percentage);
    const auto outline = progress->getShownOutline();
    ASSERT_EQ(outline.size(), 4u);
    // Points 0 and 2 are opposite corners, so together they fix the rectangle. At 50 percent from
    // the centre it runs from 0.25 to 0.75.
    EXPECT_TRUE(outline[0].fuzzyEquals(bar.min, 1e-5f)) << outline[0].x << "," << outline[0].y;
    EXPECT_TRUE(outline[2].fuzzyEquals(bar.max, 1e-5f)) << outline[2].x << "," << outline[2].y;
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ProgressBarTest,
    ::testing::Values(BarCase{{0, 0.5f}, {1, 0}, 25, {0, 0}, {0.25f, 1}},         // from the left
                      BarCase{{1, 0.5f}, {1, 0}, 25, {0.75f, 0}, {1, 1}},         // from the right
                      BarCase{{0.5f, 0.5f}, {1, 0}, 50, {0.25f, 0}, {0.75f, 1}},  // from the centre
                      BarCase{{0.5f, 0}, {0, 1}, 40, {0, 0}, {1, 0.4f}},          // upwards
                      BarCase{{0, 0}, {1, 1}, 100, {0, 0}, {1, 1}},
                      // The loading bar and the satiety bar: a corner midpoint, full height.
                      BarCase{{0, 0}, {1, 0}, 5, {0, 0}, {0.05f, 1}}));

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelveOClock) {
    ProgressTimer* progress = timer();
    // No type is set, so this also relies on radial being the default. A quarter of the turn ends
    // at three o'clock.
    progress->setPercentage(25);
    auto fan = progress->getShownOutline();
    // The centre, twelve o'clock, the top-right corner, three o'clock.
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_TRUE(fan[1].fuzzyEquals({0.5f, 1}, 1e-5f));
    EXPECT_TRUE(fan[2].fuzzyEquals({1, 1}, 1e-5f));
    EXPECT_TRUE(fan[3].fuzzyEquals({1, 0.5f}, 1e-5f));

    // The same quarter runs the other way and ends at nine o'clock.
    progress->setReverseDirection(true);
    fan = progress->getShownOutline();
    ASSERT_EQ(fan.size(), 4u);
    EXPECT_TRUE(fan[2].fuzzyEquals({0, 1}, 1e-5f));
    EXPECT_TRUE(fan[3].fuzzyEquals({0, 0.5f}, 1e-5f));
}

TEST_F(ProgressTimerTest, PercentageIsClampedAndZeroShowsNothing) {
    ProgressTimer* progress = timer();
    progress->setPercentage(150);
    EXPECT_EQ(progress->getPercentage(), 100);
    EXPECT_EQ(progress->getShownOutline().size(), 7u);  // centre, top, four corners, top again
    // A negative percentage gives an empty outline, so callers must be ready for no points.
    progress->setPercentage(-5);
    EXPECT_TRUE(progress->getShownOutline().empty());
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
