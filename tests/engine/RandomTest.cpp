/*
 * Checks seeding, ranges and scripted draws of the random source. Its state is static and shared
 * by the whole process, so the fixture clears the script around each test, and tests that draw
 * real random numbers seed first.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using ve::Random;

class RandomTest : public ::testing::Test {
protected:
    // Cleared before as well as after, so draws left over from a test elsewhere cannot answer the
    // first calls here.
    void SetUp() override { Random::clearScript(); }
    void TearDown() override { Random::clearScript(); }
};

TEST_F(RandomTest, TheSameSeedGivesTheSameDraws) {
    auto draws = [] {
        std::vector<double> values;
        for (int index = 0; index < 5; ++index) {
            values.push_back(Random::intInRange(0, 1000));
            values.push_back(Random::real01());
        }
        return values;
    };
    Random::seed(42);
    const std::vector<double> first = draws();
    Random::seed(42);
    EXPECT_EQ(draws(), first);
}

TEST_F(RandomTest, IntegersIncludeBothEndsInEitherOrderAndRealsStayBelowOne) {
    Random::seed(7);
    std::set<int> seen;
    for (int index = 0; index < 400; ++index) {
        // The bounds are given high end first on purpose. With three possible values, 400 draws
        // leave ample room to see them all.
        seen.insert(Random::intInRange(3, 1));
        const double real = Random::real01();
        ASSERT_GE(real, 0.0);
        ASSERT_LT(real, 1.0);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(Random::intInRange(5, 5), 5);
}

TEST_F(RandomTest, ScriptedDrawsComeFirstAndIntegersAreClampedToTheRange) {
    // Scripted values are used up in order: 2 fits the range 0 to 10, 99 is cut to 10 and -5 is
    // raised to 0.
    Random::scriptInts({2, 99, -5});
    Random::scriptReals({0.25});
    EXPECT_EQ(Random::intInRange(0, 10), 2);
    EXPECT_EQ(Random::intInRange(0, 10), 10);
    EXPECT_EQ(Random::intInRange(0, 10), 0);
    EXPECT_EQ(Random::real01(), 0.25);
    EXPECT_EQ(Random::scriptedIntsLeft(), 0u);
    EXPECT_EQ(Random::scriptedRealsLeft(), 0u);
}

}  // namespace
