/*
 * Checks the edge rules of rectangles, the order in which transforms combine and the rounding of
 * colours, using small values that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace {

using namespace ve;

struct PointCase {
    Vec2 point;
    bool inside;
};

TEST(RectTest, ContainsPointIncludesTheEdges) {
    // The far edges lie at 10 + 30 = 40 and 20 + 40 = 60, and points on them count as inside.
    const Rect rect{10, 20, 30, 40};
    for (const PointCase& c :
         {PointCase{{10, 20}, true}, PointCase{{40, 60}, true}, PointCase{{25, 40}, true},
          PointCase{{9.9f, 30}, false}, PointCase{{25, 60.1f}, false}}) {
        EXPECT_EQ(rect.containsPoint(c.point), c.inside) << c.point.x << ", " << c.point.y;
    }
    EXPECT_EQ(rect.getMidX(), 25);
    EXPECT_EQ(rect.getMaxY(), 60);
}

TEST(RectTest, IntersectionAndUnion) {
    const Rect rect{0, 0, 10, 10};
    EXPECT_TRUE(rect.intersectsRect({5, 5, 10, 10}));
    EXPECT_TRUE(rect.intersectsRect({10, 10, 1, 1}));  // touching corners
    EXPECT_FALSE(rect.intersectsRect({11, 0, 1, 1}));
    // The union spans x from 0 to 15 and y from -5 to 10.
    EXPECT_EQ(rect.unionWithRect({5, -5, 10, 10}), (Rect{0, -5, 15, 15}));
}

TEST(AffineTransformTest, ConcatAppliesTheFirstThenTheSecond) {
    const auto scale = AffineTransform::scaling(2, 3);
    const auto move = AffineTransform::translation(10, 20);
    // Scaling first takes (1, 1) to (2, 3) and then (12, 23); moving first gives (11, 21) and then
    // (22, 63).
    EXPECT_EQ(AffineTransform::concat(scale, move).apply({1, 1}), (Vec2{12, 23}));
    EXPECT_EQ(AffineTransform::concat(move, scale).apply({1, 1}), (Vec2{22, 63}));
    const auto both = scale.then(AffineTransform::rotation(0.5f)).then(move);
    EXPECT_TRUE(both.inverted().apply(both.apply({3, -4})).fuzzyEquals({3, -4}, 1e-5f));
}

TEST(ColorTest, ConversionsRoundToTheNearestByte) {
    // 0.5 * 255 is 127.5, which must become 128 and not be cut to 127.
    EXPECT_EQ(Color4B(Color4F{1, 0.5f, 0, 1}), (Color4B{255, 128, 0, 255}));
    EXPECT_EQ(Color3B(Color4B{1, 2, 3, 4}), (Color3B{1, 2, 3}));
    EXPECT_EQ(Color4F(Color4B::WHITE), Color4F::WHITE);
}

}  // namespace
