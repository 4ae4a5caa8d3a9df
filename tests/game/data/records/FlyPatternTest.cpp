/*
 * Covers the loading of a fly pattern: its transit methods, keyed by name, and its zones, keyed by
 * number. The two conversions made on the way, speed texts to factors and percentages to screen
 * points, are first tested alone with tables and then again through a whole pattern. The last
 * tests check that copies share their loaded data and that the direct flight constructor puts each
 * argument in its own field.
 */
#include "game/data/records/FlyPattern.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/game/DataTestSupport.h"

namespace {

using data_test::parse;

TEST(FlyPatternTest, SpeedTextsAreMultiplesOfTheInsectsSpeed) {
    // A text is either a plain number or a factor before "*Speed", and "Speed" alone counts as 1.
    // Text that cannot be read, empty text included, gives 0 and no error.
    const std::pair<const char*, float> table[] = {
        {"Speed", 1.0f}, {"2*Speed", 2.0f}, {"1.5*Speed", 1.5f}, {"0.25", 0.25f},
        {"", 0.0f},      {"fast", 0.0f},    {"-3", -3.0f},
    };
    for (const auto& [text, value] : table) {
        EXPECT_FLOAT_EQ(FlyTransitMethodSettings::StrToFloat(text), value) << text;
    }
}

TEST(FlyPatternTest, ZonePointsArePercentagesOfTheFlyZone) {
    // The expected points follow from a zone that runs from 13 to 187 across and from 105 to 305
    // upwards, with offsetY added to y. So 50 percent across is 13 + 0.5 * 174 = 100, and 100
    // percent up at offset 8 is 105 + 200 + 8 = 313. An empty array reads as 0 percent on both
    // axes.
    const struct {
        const char* percentages;
        float offsetY;
        DataPoint point;
    } table[] = {
        {"[50, 0]", 0, {100, 105}},    {"[50, 0]", 12, {100, 117}}, {"[0, 0]", 0, {13, 105}},
        {"[100, 100]", 8, {187, 313}}, {"[]", 0, {13, 105}},
    };
    for (const auto& row : table) {
        // The conversion depends on the screen set here, so it must be in place before
        // flyZonePoint runs. Each row gets its own.
        data_test::ScopedScreen screen(row.offsetY, false);
        const DataPoint point = FlyZone::flyZonePoint(parse(row.percentages));
        EXPECT_FLOAT_EQ(point.x, row.point.x) << row.percentages;
        EXPECT_FLOAT_EQ(point.y, row.point.y) << row.percentages << " at " << row.offsetY;
    }
}

constexpr const char* kPattern = R"({
    "Name": "Zigzag",
    "Methods": [{"Name": "Arc", "ChangeSpeed": "Speed", "ChangeSpeedMiddle": "2*Speed",
                 "ConstSpeed": "0.25", "HeightOfMove": "10", "SinPow": 3},
                {"Name": "Arc", "ChangeSpeed": "5"}],
    "FlyZones": [
        {"ZoneNumber": 1, "ChanceAppear": 0.5, "ChanceWaiting": 30, "FlyTime": [1, 2],
         "Origin": [50, 0], "Destination": [100, 100], "DebugColor": [0, 1, 0, 1],
         "WaitMethods": [{"Name": "Hover", "Chance": 0.4}],
         "Transits": [{"Chance": 1, "ToZone": 2, "ArcFactorMin": 0.1, "ArcFactorMax": 0.9,
                       "Methods": [{"Chance": 1, "Name": "Arc"}]},
                      {"Chance": 0.5, "ToZone": 1}]},
        {"ZoneNumber": 1, "ChanceAppear": 9},
        {"ZoneNumber": 2}]})";

TEST(FlyPatternTest, ReadsAPatternFile) {
    // Origin and Destination become points while the pattern is read, so the screen has to be set
    // before the constructor runs.
    data_test::ScopedScreen screen(0, false);
    ve::ScopedLogCapture log;
    const FlyPattern pattern(parse(kPattern));
    EXPECT_EQ(*pattern.name, "Zigzag");
    ASSERT_EQ(pattern.methods->size(), 1u);
    const FlyTransitMethodSettings& arc = pattern.methods->at("Arc");
    EXPECT_FLOAT_EQ(arc.changeSpeed, 1.0f);  // the first of a repeated name
    EXPECT_FLOAT_EQ(arc.changeSpeedMiddle, 2.0f);
    EXPECT_FLOAT_EQ(arc.constSpeed, 0.25f);
    EXPECT_FLOAT_EQ(arc.heightOfMove, 10.0f);
    EXPECT_EQ(arc.sinPow, 3);
    // Three zone elements give two entries, since two of them carry number 1.
    ASSERT_EQ(pattern.zones->size(), 2u);
    const FlyZone& zone = pattern.zones->at(1);
    EXPECT_FLOAT_EQ(zone.chanceAppear, 0.5f);  // the first of a repeated number
    EXPECT_EQ(zone.chanceWaiting, 30);
    EXPECT_EQ(zone.flyTime, (Interval{1, 2}));
    EXPECT_EQ(zone.origin, (DataPoint{100, 105}));
    EXPECT_EQ(zone.destination, (DataPoint{187, 305}));
    EXPECT_EQ(zone.debugColor, (DataColor4F{0, 1, 0, 1}));
    ASSERT_EQ(zone.waitMethods.size(), 1u);
    EXPECT_EQ(zone.waitMethods[0].name, "Hover");
    ASSERT_EQ(zone.transits.size(), 2u);
    EXPECT_EQ(zone.transits[0].toZone, 2);
    EXPECT_EQ(zone.transits[0].arcFactor, (Interval{0.1f, 0.9f}));
    ASSERT_EQ(zone.transits[0].methods.size(), 1u);
    EXPECT_EQ(zone.transits[0].methods[0].name, "Arc");
    EXPECT_TRUE(zone.transits[1].methods.empty());  // a transit without "Methods"
    EXPECT_TRUE(log.contains("PRELOAD pattern Zigzag - begin"));
    EXPECT_TRUE(log.contains("PRELOAD pattern Zigzag method 1 - end"));
    EXPECT_TRUE(log.contains("PRELOAD pattern Zigzag zone 2 - begin"));
    EXPECT_TRUE(log.contains("PRELOAD pattern Zigzag - end"));
}

TEST(FlyPatternTest, CopiesShareTheLoadedCellsAndTheDefaultIsEmpty) {
    const FlyPattern pattern(parse(kPattern));
    const FlyPattern copy = pattern;
    // Comparing the pointers shows that a copy holds the same cells and not equal duplicates.
    EXPECT_EQ(copy.zones.get(), pattern.zones.get());
    EXPECT_EQ(copy.methods.get(), pattern.methods.get());
    // A default pattern must own real cells, because they are dereferenced without a null check.
    const FlyPattern none;
    EXPECT_EQ(*none.name, "");
    EXPECT_TRUE(none.zones->empty());
}

TEST(FlyPatternTest, TheDirectFlightMethodTakesItsValuesInOrder) {
    // The values all differ, so two swapped arguments would show up. The constant speed comes
    // first, ahead of the changing ones.
    const FlyTransitMethodSettings direct("direct", 1, 2, 3, 4, 5);
    EXPECT_EQ(direct.name, "direct");
    EXPECT_EQ(direct.constSpeed, 1.0f);
    EXPECT_EQ(direct.changeSpeed, 2.0f);
    EXPECT_EQ(direct.changeSpeedMiddle, 3.0f);
    EXPECT_EQ(direct.heightOfMove, 4.0f);
    EXPECT_EQ(direct.sinPow, 5);
}

}  // namespace
