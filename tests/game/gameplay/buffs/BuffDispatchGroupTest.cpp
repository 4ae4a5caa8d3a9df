/*
 * Dispatches a group of particles from one point towards a target, then checks how many there are,
 * which way they scatter and when the group reports its arrival. `dispatch` takes four counts from
 * ve::Random, so each test scripts the numbers before calling it and then reads the particles. The
 * RefPtr in each test keeps the group readable after it has left the scene.
 */
#include "game/gameplay/buffs/BuffDispatchGroup.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/game/support/GameplayFixture.h"

namespace {

class BuffDispatchGroupTest : public gameplay_test::GameplayFixture {};

TEST_F(BuffDispatchGroupTest, ScattersToEveryQuarterThenArrivesAndCallsBackOnce) {
    ve::RefPtr<BuffDispatchGroup> group = BuffDispatchGroup::create(BuffDispatchColor::Green);
    int calls = 0;
    group->setDispatchedCallback([&calls] { ++calls; });
    scene_->addChild(group.get());
    ve::Random::scriptInts({1, 1, 1, 1});
    const ve::Vec2 from{100, 100};
    group->dispatch(from, {50, 300});
    ASSERT_EQ(group->getDispatches().size(), 4u);
    // The comparisons below are strict, so a particle still at the start would count as left and
    // below; ten ticks give the particles time to leave it.
    tick(10);
    std::set<std::pair<bool, bool>> quarters;
    for (const auto& particle : group->getDispatches()) {
        const ve::Vec2 at = particle->getHead()->getPosition();
        quarters.emplace(at.x > from.x, at.y > from.y);
        EXPECT_EQ(particle->getColor(), BuffDispatchColor::Green);
    }
    EXPECT_EQ(quarters.size(), 4u);
    // Gives up after 600 ticks, so a group that never arrives fails the check on `calls` instead
    // of hanging the test.
    for (int step = 0; step < 600 && calls == 0; ++step) {
        tick();
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(group->getParent(), nullptr);
    tick(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(BuffDispatchGroupTest, TheFourDrawnCountsGoToTheirQuartersInOrder) {
    ve::RefPtr<BuffDispatchGroup> group = BuffDispatchGroup::create(BuffDispatchColor::Green);
    scene_->addChild(group.get());
    // a = 2 lower left, b = 1 upper left, c = 3 lower right (last), d = 1 upper right (third).
    ve::Random::scriptInts({2, 1, 3, 1});
    const ve::Vec2 from{100, 100};
    group->dispatch(from, {50, 300});
    ASSERT_EQ(group->getDispatches().size(), 7u);
    tick(5);
    std::vector<std::pair<bool, bool>> sides;  // (right, above) of each particle, in order
    for (const auto& particle : group->getDispatches()) {
        const ve::Vec2 at = particle->getHead()->getPosition();
        sides.emplace_back(at.x > from.x, at.y > from.y);
    }
    // 2 + 1 + 3 + 1 makes the seven particles; the upper right one, from the fourth number, stands
    // before the three from the third.
    EXPECT_EQ(sides, (std::vector<std::pair<bool, bool>>{{false, false},
                                                         {false, false},
                                                         {false, true},
                                                         {true, true},
                                                         {true, false},
                                                         {true, false},
                                                         {true, false}}));
}

TEST_F(BuffDispatchGroupTest, RandomColourDrawsEachParticlesOwnColour) {
    ve::RefPtr<BuffDispatchGroup> group = BuffDispatchGroup::create(BuffDispatchColor::Random);
    scene_->addChild(group.get());
    // The first four numbers sum to 10 and ten are left, 0 to 4 twice over, so one draw per
    // particle gives five different colours.
    ve::Random::scriptInts({2, 3, 3, 2, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4});
    group->dispatch({100, 100}, {100, 300});
    ASSERT_EQ(group->getDispatches().size(), 10u);
    std::set<BuffDispatchColor> colours;
    for (const auto& particle : group->getDispatches()) {
        colours.insert(particle->getColor());
        // The trail's copy nearest the head is the most opaque.
        EXPECT_EQ(particle->getTrace(2)->getOpacity(), 255);
    }
    EXPECT_EQ(colours.size(), 5u);
}

}  // namespace
