/*
 * Builds AObjectSett from parsed JSON written in each test and compares its public fields with
 * that text. One test gives a full body and the other a nearly empty one, so both the reading and
 * the fallback values are pinned down.
 */
#include "game/data/records/AObjectSett.h"

#include <gtest/gtest.h>

#include "tests/game/DataTestSupport.h"

namespace {

using data_test::parse;

TEST(AObjectSettTest, ReadsTheBodyOfAnInsectOrPlant) {
    const auto document = parse(R"({
        "GAFFile": "wasp2.gaf", "Size": 0.5, "CollisionCircleCenter": "head",
        "CollisionCircleRadius": 12.5, "CollisionCircleOffset": [3, -4],
        "CollisionCircleColor": [1, 0, 0, 1, 7],
        "Objects": {"head": "obj_head", "head": "obj_head_2", "leg": "obj_leg"},
        "Sequences": {"fly": "seq_fly"}})");
    const AObjectSett sett(document);
    EXPECT_EQ(sett.gafFile, "wasp2.gaf");
    EXPECT_FLOAT_EQ(sett.size, 0.5f);
    EXPECT_EQ(sett.collisionCircleCenter, "head");
    EXPECT_FLOAT_EQ(sett.collisionCircleRadius, 12.5f);
    EXPECT_EQ(sett.collisionCircleOffset, (DataPoint{3, -4}));
    EXPECT_EQ(sett.collisionCircleColor, (DataColor4F{1, 0, 0, 1}));  // opaque red, 5th ignored
    EXPECT_EQ(sett.objects.at("head"), "obj_head_2");  // a repeated name keeps the last value
    EXPECT_EQ(sett.objects.at("leg"), "obj_leg");
    EXPECT_EQ(sett.sequences.at("fly"), "seq_fly");
}

TEST(AObjectSettTest, MissingMembersReadAsDefaults) {
    const AObjectSett sett(parse(R"({"CollisionCircleColor": [0.5]})"));
    EXPECT_EQ(sett.collisionCircleOffset, (DataPoint{0, 0}));
    // The array holds a single number, so only the first channel is set. The other three, alpha
    // included, read as 0 and the short array is not rejected, which makes this colour fully
    // transparent.
    EXPECT_EQ(sett.collisionCircleColor, (DataColor4F{0.5f, 0, 0, 0}));
    EXPECT_TRUE(sett.gafFile.empty());
    EXPECT_TRUE(sett.objects.empty());
    EXPECT_TRUE(sett.sequences.empty());
    EXPECT_EQ(sett.size, 0.0f);
}

}  // namespace
