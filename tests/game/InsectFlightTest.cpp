/*
 * Drives a real insect tick by tick through the gameplay fixture and checks where it goes: in from
 * off screen, between two points, inside a zone that leads back to itself, and out again. Most
 * flight tests first run the insect until it flies, and several then put it at a known point with
 * hover, so that the numbers can be worked out by hand. Loops that wait for a change have a step
 * limit, so a stuck insect ends in a failed check and not in a hang. Two plain tests cover the
 * weighted draw and the rounding of wait times.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "game/data/Events.h"
#include "game/gameplay/Chance.h"
#include "game/gameplay/Insect.h"
#include "support/GameplayFixture.h"

namespace {

using gameplay_test::EventRecorder;

// One zone whose only transit leads back to itself, never waiting by chance, with no wait time.
const char* const SELF_LOOP = R"({"Name": "SelfLoop",
  "Methods": [{"Name": "Calm", "ConstSpeed": "Speed", "ChangeSpeed": "0",
               "ChangeSpeedMiddle": "0", "HeightOfMove": "0", "SinPow": 1}],
  "FlyZones": [{"ZoneNumber": 1, "ChanceAppear": 1, "ChanceWaiting": 0,
                "Origin": [40, 50], "Destination": [20, 30], "FlyTime": [0, 0],
                "Transits": [{"Chance": 1, "ToZone": 1, "Methods": []}]}]})";

// The document is gone when this returns, while the caller goes on using the pattern and its
// zones.
FlyPattern patternOf(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    return FlyPattern(document);
}

class InsectFlightTest : public gameplay_test::GameplayFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, as the removal is added to the fixture it prepares. Tests
        // that expect insects_ to be empty after a death rely on this removal.
        GameplayFixture::SetUp();
        removeInsectsEndingTheirDeath();
    }
};

TEST(ChanceTest, TakesTheFirstEntryWhoseRunningSumReachesTheDraw) {
    std::vector<FlyTransit> transits(2);
    transits[0].chance = 0.3f;
    transits[1].chance = 0.2f;
    struct Case {
        double draw;
        const FlyTransit* expected;
    };
    for (const Case& item : {Case{0.0, &transits[0]}, Case{0.3, &transits[0]},
                             Case{0.31, &transits[1]}, Case{0.5, &transits[1]},
                             // A draw past the end of the table takes its last entry.
                             Case{0.9, &transits[1]}}) {
        ve::Random::scriptReals({item.draw});
        EXPECT_EQ(Chance::ChooseObjectBasedOnProbabilities(transits), item.expected) << item.draw;
    }
    // An empty table has no last entry to fall back on, so the answer is null.
    EXPECT_EQ(Chance::ChooseObjectBasedOnProbabilities(std::vector<FlyTransit>{}), nullptr);
    ve::Random::scriptReals({0.7});
    // The map form gives the key and not a pointer. The sums here are 0.5 and 0.6, so a draw of
    // 0.7 falls back to the last key.
    EXPECT_EQ(Chance::ChooseObjectBasedOnProbabilities(
                  std::map<std::string, double>{{"A", 0.5}, {"B", 0.1}}),
              "B");
    // The script is shared by the whole process and would otherwise reach into the tests that run
    // later.
    ve::Random::clearScript();
}

TEST(InsectWaitTest, RoundsTheWaitToAQuarterSecondByItsFraction) {
    for (const auto& [drawn, rounded] : std::vector<std::pair<float, float>>{
             {2.5f, 2.5f}, {2.1f, 2.0f}, {2.9f, 3.0f}, {2.13f, 2.25f}, {2.65f, 2.75f}, {0, 0}}) {
        EXPECT_FLOAT_EQ(Insect::roundWaitTime(drawn), rounded) << drawn;
    }
}

TEST_F(InsectFlightTest, FliesInFromOffScreenToItsFirstZoneAndArrives) {
    Insect* fly = addInsect("Fly", 1);
    // The recorder must listen before untilFlying runs, since the end of creating is sent during
    // that call.
    EventRecorder events({Events::INSECT_ENDED_CREATING, Events::INSECT_ARRIVED_FIRST_DEST});
    untilFlying(fly);
    EXPECT_TRUE(fly->isFirstFlying());
    EXPECT_EQ(events.count(Events::INSECT_ENDED_CREATING), 1u);
    const ve::Vec2 start = fly->getPosition();
    EXPECT_TRUE(start.x == -15 || start.x == 215 || start.y == 330) << start.x << " " << start.y;
    const ve::Vec2 destination = fly->getDestination();
    for (int step = 0; step < 2000 && fly->isFirstFlying(); ++step) {
        tick();
    }
    EXPECT_EQ(events.count(Events::INSECT_ARRIVED_FIRST_DEST), 1u);
    // Arrival is measured at the collision circle, the same point the other flight tests use, and
    // not at getPosition.
    EXPECT_NEAR(fly->getPositionBaseOnCollisionCircle().distance(destination), 0, 0.01);
    EXPECT_TRUE(fly->isWaiting() || fly->isFlying());
}

TEST_F(InsectFlightTest, LeavesThroughTheNearestEdgeWhenItsTimeIsUp) {
    // The counted reference keeps the insect alive after it has left insects_, because isEated is
    // still read then.
    ve::RefPtr<Insect> fly = addInsect("Fly", 1);
    untilFlying(fly.get());
    hover(fly.get(), {30, 150});
    EventRecorder events({Events::INSECT_ENDED_DYING});
    // With no fly time left, beginWait turns into leaving. From x = 30 the nearest way out is the
    // left side, at x = -15.
    fly->setMaxFlyTime(0);
    fly->beginWait();
    EXPECT_TRUE(fly->isLeaving());
    EXPECT_FLOAT_EQ(fly->getDestination().x, -15);
    // Within 60 degrees of straight across: |dy| <= sqrt(3) * 30.
    EXPECT_LE(std::fabs(fly->getDestination().y - 150), 52);
    for (int step = 0; step < 600 && events.events.empty(); ++step) {
        tick();
    }
    EXPECT_EQ(events.count(Events::INSECT_ENDED_DYING), 1u);
    EXPECT_FALSE(fly->isEated());
    EXPECT_TRUE(insects_.empty());
}

TEST_F(InsectFlightTest, AConstantMethodMovesTheSameDistanceEveryTick) {
    Insect* fly = addInsect("Fly", 1);
    untilFlying(fly);
    hover(fly, {20, 150});
    // Five ticks of 1.5 move it from 20 to 27.5, far short of 180, so an arrival cannot disturb
    // the measured steps.
    fly->flyToPoint({180, 150}, 1.5f, 0, false);
    for (int step = 0; step < 5; ++step) {
        const float x = fly->getPositionBaseOnCollisionCircle().x;
        tick();
        EXPECT_NEAR(fly->getPositionBaseOnCollisionCircle().x - x, 1.5f, 1e-3);
    }
    // Slow motion does not slow its first flight or its way out, but does slow this one.
    fly->slow(0.5f);
    const float x = fly->getPositionBaseOnCollisionCircle().x;
    tick();
    // 1.5 * 0.5 = 0.75, for a flight that was already under way when slow was called.
    EXPECT_NEAR(fly->getPositionBaseOnCollisionCircle().x - x, 0.75f, 1e-3);
}

TEST_F(InsectFlightTest, DegenerateZonesAndSegmentsNeitherHangNorBreak) {
    Insect* fly = addInsect("Fly", 1);
    untilFlying(fly);
    hover(fly, {30, 40});
    // Corners given the other way round still bound the point.
    FlyZone reversed;
    reversed.origin = {60, 90};
    reversed.destination = {20, 30};
    // The points are drawn at random, so a single draw could land inside the bounds by luck.
    for (int draw = 0; draw < 20; ++draw) {
        const ve::Vec2 point = fly->computeDestPoint(reversed);
        EXPECT_TRUE(point.x >= 20 && point.x <= 60 && point.y >= 30 && point.y <= 90);
    }
    // A zone of no area that is where the insect is: the point is taken as it is.
    fly->flyToPoint({30, 40}, 1.0f, 0, false);
    FlyZone single;
    single.origin = single.destination = {30, 40};
    EXPECT_EQ(fly->computeDestPoint(single), (ve::Vec2{30, 40}));
    // A segment of length 0 arrives at once.
    tick();
    // Dividing by a length of 0 would give a NaN position, and each later position worked out from
    // it would be NaN too.
    EXPECT_FALSE(std::isnan(fly->getPositionBaseOnCollisionCircle().x));
    EXPECT_NE(fly->getState(), InsectState::Flying);
}

TEST_F(InsectFlightTest, AZoneLeadingOnlyBackToItselfWaitsInsteadOfLooping) {
    Insect* fly = addInsect("Fly", 1);
    untilFlying(fly);
    // A long fly time keeps the insect from leaving, so the loop in the pattern is what gets
    // tested.
    fly->setMaxFlyTime(1000);
    const FlyPattern pattern = patternOf(SELF_LOOP);
    const FlyZone& zone = pattern.zones->at(1);
    fly->setFlyPattern(pattern, true);
    for (int step = 0; step < 600; ++step) {
        tick();
        const ve::Vec2 at = fly->getPositionBaseOnCollisionCircle();
        // ASSERT ends the test at the first bad tick, where EXPECT would report up to 600 of them.
        ASSERT_FALSE(std::isnan(at.x));
    }
    EXPECT_TRUE(fly->isWaiting() || fly->isFlying());
    // It stays in its zone, whose corners the file gives the other way round.
    const ve::Vec2 at = fly->getPositionBaseOnCollisionCircle();
    // Origin (40, 50) is the upper corner and destination (20, 30) the lower one, so x must lie in
    // 20 to 40 and y in 30 to 50, give or take 0.1.
    EXPECT_TRUE(at.x >= zone.destination.x - 0.1f && at.x <= zone.origin.x + 0.1f &&
                at.y >= zone.destination.y - 0.1f && at.y <= zone.origin.y + 0.1f)
        << at.x << " " << at.y;
}

TEST_F(InsectFlightTest, LeaveWhileWaitingToRespawnGoesAtOnce) {
    ve::RefPtr<Insect> fly = addInsect("Fly", 1, false);
    for (int step = 0; step < 30 && !fly->isRespawnWaiting(); ++step) {
        tick();
    }
    ASSERT_TRUE(fly->isRespawnWaiting());
    EventRecorder events({Events::INSECT_ENDED_DYING});
    // No tick follows: the event and the removal from insects_ must both happen inside this call.
    fly->leave();
    EXPECT_EQ(events.count(Events::INSECT_ENDED_DYING), 1u);
    EXPECT_TRUE(insects_.empty());
}

}  // namespace
