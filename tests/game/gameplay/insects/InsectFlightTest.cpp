#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "game/data/Events.h"
#include "game/gameplay/Chance.h"
#include "game/gameplay/insects/Insect.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

using gameplay_test::EventRecorder;

// One zone whose only transit leads back to itself, never waiting by chance, with no wait time.
const char* const SELF_LOOP = R"({"Name": "SelfLoop",
  "Methods": [{"Name": "Calm", "ConstSpeed": "Speed", "ChangeSpeed": "0",
               "ChangeSpeedMiddle": "0", "HeightOfMove": "0", "SinPow": 1}],
  "FlyZones": [{"ZoneNumber": 1, "ChanceAppear": 1, "ChanceWaiting": 0,
                "Origin": [40, 50], "Destination": [20, 30], "FlyTime": [0, 0],
                "Transits": [{"Chance": 1, "ToZone": 1, "Methods": []}]}]})";

// Zone 1 (where every flight begins) leads to zone 2 or zone 3 by halves; zone 1 waits 2 to 3 s.
const char* const THREE_ZONES = R"({"Name": "ThreeZones",
  "Methods": [{"Name": "Calm", "ConstSpeed": "Speed", "ChangeSpeed": "0",
               "ChangeSpeedMiddle": "0", "HeightOfMove": "0", "SinPow": 1},
              {"Name": "Swoop", "ConstSpeed": "0.5", "ChangeSpeed": "Speed",
               "ChangeSpeedMiddle": "0", "HeightOfMove": "0", "SinPow": 1}],
  "FlyZones": [{"ZoneNumber": 1, "ChanceAppear": 1, "ChanceWaiting": 30,
                "Origin": [40, 40], "Destination": [60, 60], "FlyTime": [2, 3],
                "Transits": [{"Chance": 0.5, "ToZone": 2, "Methods": [{"Name": "Calm", "Chance": 1}]},
                             {"Chance": 0.5, "ToZone": 3, "ArcFactorMin": 0.2, "ArcFactorMax": 0.6,
                              "Methods": [{"Name": "Calm", "Chance": 0.5},
                                          {"Name": "Swoop", "Chance": 0.5}]}]},
               {"ZoneNumber": 2, "ChanceAppear": 0, "Origin": [0, 80], "Destination": [20, 100]},
               {"ZoneNumber": 3, "ChanceAppear": 0, "Origin": [80, 80], "Destination": [100, 100]}]})";

FlyPattern patternOf(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    return FlyPattern(document);
}

class InsectFlightTest : public gameplay_test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        removeInsectsEndingTheirDeath();
    }

    // The insect takes the pattern and starts its first flight in it, with nothing pending.
    static void enterPattern(Insect* insect, const FlyPattern& pattern) {
        insect->setFlyPattern(pattern, false);
        insect->checkSettingNewFlyPattern();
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
    EXPECT_EQ(Chance::ChooseObjectBasedOnProbabilities(std::vector<FlyTransit>{}), nullptr);
    ve::Random::scriptReals({0.7});
    EXPECT_EQ(Chance::ChooseObjectBasedOnProbabilities(
                  std::map<std::string, double>{{"A", 0.5}, {"B", 0.1}}),
              "B");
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
    EXPECT_NEAR(fly->getPositionBaseOnCollisionCircle().distance(destination), 0, 0.01);
    EXPECT_TRUE(fly->isWaiting() || fly->isFlying());
}

TEST_F(InsectFlightTest, LeavesThroughTheNearestEdgeWhenItsTimeIsUp) {
    ve::RefPtr<Insect> fly = addInsect("Fly", 1);
    untilFlying(fly.get());
    hover(fly.get(), {30, 150});
    EventRecorder events({Events::INSECT_ENDED_DYING});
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
    EXPECT_FALSE(std::isnan(fly->getPositionBaseOnCollisionCircle().x));
    EXPECT_NE(fly->getState(), InsectState::Flying);
}

TEST_F(InsectFlightTest, AZoneLeadingOnlyBackToItselfWaitsInsteadOfLooping) {
    Insect* fly = addInsect("Fly", 1);
    untilFlying(fly);
    fly->setMaxFlyTime(1000);
    const FlyPattern pattern = patternOf(SELF_LOOP);
    const FlyZone& zone = pattern.zones->at(1);
    fly->setFlyPattern(pattern, true);
    for (int step = 0; step < 600; ++step) {
        tick();
        const ve::Vec2 at = fly->getPositionBaseOnCollisionCircle();
        ASSERT_FALSE(std::isnan(at.x));
    }
    EXPECT_TRUE(fly->isWaiting() || fly->isFlying());
    // It stays in its zone, whose corners the file gives the other way round.
    const ve::Vec2 at = fly->getPositionBaseOnCollisionCircle();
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
    fly->leave();
    EXPECT_EQ(events.count(Events::INSECT_ENDED_DYING), 1u);
    EXPECT_TRUE(insects_.empty());
}

TEST_F(InsectFlightTest, TheEndOfASegmentWaitsWhenTheRollReachesTheZonesWaitingChance) {
    // ChanceWaiting 30: a roll r from 0 to 99 flies on when r < 70, else waits.
    struct Case {
        int roll;
        bool waits;
    };
    Insect* fly = addInsect("Fly", 1);
    untilFlying(fly);
    fly->setMaxFlyTime(1000);
    for (const Case& item : {Case{0, false}, Case{69, false}, Case{70, true}, Case{99, true}}) {
        enterPattern(fly, patternOf(THREE_ZONES));
        ve::Random::scriptInts({item.roll});
        // A drawn wait of 2.4 s is rounded to 2.5 s.
        ve::Random::scriptReals({0.4});
        fly->beginWait();
        EXPECT_EQ(fly->isWaiting(), item.waits) << item.roll;
        if (item.waits) {
            EXPECT_FLOAT_EQ(fly->getMaxWaitTimeInZone(), 2.5f);
        }
        ve::Random::clearScript();
    }
    // The wait ends when its clock reaches the wait time: 150 ticks of 1/60 s.
    tick(149);
    EXPECT_TRUE(fly->isWaiting());
    tick(2);
    EXPECT_TRUE(fly->isFlying());
}

TEST_F(InsectFlightTest, TheNextSegmentDrawsItsTransitMethodPointAndArcInThatOrder) {
    Insect* fly = addInsect("Fly", 1);
    untilFlying(fly);
    const FlyPattern pattern = patternOf(THREE_ZONES);
    enterPattern(fly, pattern);
    fly->setMaxFlyTime(1000);
    hover(fly, {50, 50});
    // Transit 0.7 (zone 3), method 0.6 (Swoop), point 0.25 / 0.75 of the zone, arc 0.5.
    ve::Random::scriptReals({0.7, 0.6, 0.25, 0.75, 0.5});
    fly->beginFly();
    EXPECT_EQ(ve::Random::scriptedRealsLeft(), 0u);
    const FlyZone& zone = pattern.zones->at(3);
    const ve::Vec2 expected{zone.origin.x + (zone.destination.x - zone.origin.x) * 0.25f,
                            zone.origin.y + (zone.destination.y - zone.origin.y) * 0.75f};
    EXPECT_NEAR(fly->getDestination().distance(expected), 0, 1e-3);
    EXPECT_TRUE(fly->isFlying());
    EXPECT_TRUE(fly->isFlippedX()) << "it flies to the right";
    // Swoop's first step is only its constant part, half the insect's speed.
    const ve::Vec2 before = fly->getPositionBaseOnCollisionCircle();
    tick();
    EXPECT_NEAR(fly->getRealSpeed(), 0.5f * fly->getSpeed(), 1e-4);
    EXPECT_GT(fly->getPositionBaseOnCollisionCircle().distance(before), 0);
}

TEST_F(InsectFlightTest, FirstFlightsStartBeyondTheNearestEdgeAndExitsLeaveThroughIt) {
    Insect* fly = addInsect("Fly", 1);
    untilFlying(fly);
    struct Start {
        ve::Vec2 destination;
        ve::Vec2 position;
    };
    // 200 x 320 screen: the top when strictly nearest, else the right when nearer than the left.
    for (const Start& item :
         {Start{{100, 310}, {100, 330}}, Start{{30, 300}, {30, 330}}, Start{{150, 100}, {215, 100}},
          Start{{100, 100}, {-15, 100}}, Start{{20, 100}, {-15, 100}}}) {
        EXPECT_EQ(fly->computeDefaultPosition(item.destination), item.position)
            << item.destination.x << " " << item.destination.y;
    }
    struct Exit {
        ve::Vec2 centre;
        double draw;
        ve::Vec2 point;
    };
    // The scatter s = 2 sqrt(3) d U - sqrt(3) d, d the truncated distance to the chosen edge.
    const float sqrt3 = std::sqrt(3.0f);
    for (const Exit& item :
         {Exit{{170, 150}, 0.5, {215, 150}}, Exit{{170, 150}, 0.0, {215, 150 - sqrt3 * 30}},
          Exit{{30.7f, 150}, 0.75, {-15, 150 + sqrt3 * 15}},
          Exit{{100, 300}, 0.0, {100 - sqrt3 * 20, 330}}, Exit{{100, 150}, 0.5, {-15, 150}}}) {
        hover(fly, item.centre);
        ve::Random::scriptReals({item.draw});
        const ve::Vec2 point = fly->computeLeftDestPoint();
        EXPECT_NEAR(point.x, item.point.x, 1e-3) << item.centre.x << " " << item.centre.y;
        EXPECT_NEAR(point.y, item.point.y, 1e-3) << item.centre.x << " " << item.centre.y;
    }
    ve::Random::clearScript();
}

}  // namespace
