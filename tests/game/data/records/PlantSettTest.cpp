/*
 * Checks how plant settings are read from JSON and looked up by name. The first tests parse one
 * PlantSett straight from text, while the fixture's tests go through PlantsSettings, which stores
 * plants under their names. The fixture resets Cache before and after a test so that no plant data
 * carries over.
 */
#include "game/data/records/PlantSett.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/records/PlantsSettings.h"
#include "tests/game/DataTestSupport.h"

namespace {

using data_test::parse;

TEST(PlantSettTest, JerkBorderIsAPercentOfTheDesignHeightPlusBothMargins) {
    const struct {
        double percent;
        float offsetY;
        float border;
    } table[] = {{75, 10, 260}, {75, 0, 240}, {0, 20, 40}, {100, 5, 330}, {12.5, 0, 40}};
    for (const auto& row : table) {
        // The screen stands before the plant is parsed, because the border depends on its vertical
        // margin: 75 percent of a height of 320 is 240, and two margins of 10 make 260.
        data_test::ScopedScreen screen(row.offsetY, false);
        const PlantSett plant(parse(R"({"JerkBorder": )" + std::to_string(row.percent) + "}"));
        EXPECT_FLOAT_EQ(*plant.jerkBorder, row.border) << row.percent << " at " << row.offsetY;
    }
}

TEST(PlantSettTest, ReadsEveryMember) {
    data_test::ScopedScreen screen(0, false);
    const PlantSett plant(parse(R"({"Name": "Plant1", "GAFFile": "plant.gaf",
        "JerkUpSpeed": "PlantJerkTime*2", "JerkDownSpeed": "1", "JerkSpeed": 3,
        "Position": [100, 20], "EatenCollisionCircleOffset": [0, 30],
        "EatenCollisionCircleRadius": 15})"));
    EXPECT_EQ(*plant.name, "Plant1");
    EXPECT_EQ(plant.sett.gafFile, "plant.gaf");
    // The up and down speeds stay unevaluated text, even a bare "1", whereas JerkSpeed is a
    // number.
    EXPECT_EQ(plant.jerkUpSpeed, "PlantJerkTime*2");
    EXPECT_EQ(plant.jerkDownSpeed, "1");
    EXPECT_FLOAT_EQ(plant.jerkSpeed, 3.0f);
    EXPECT_EQ(plant.position, (DataPoint{100, 20}));
    EXPECT_EQ(plant.eatenCollisionCircleOffset, (DataPoint{0, 30}));
    EXPECT_FLOAT_EQ(plant.eatenCollisionCircleRadius, 15.0f);
}

class PlantsSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Cache::reset(); }
    void TearDown() override { Cache::reset(); }
};

TEST_F(PlantsSettingsTest, TheFirstOfTwoPlantsWithOneNameCounts) {
    PlantsSettings plants;
    ve::ScopedLogCapture log;
    plants.initWithDocument(parse(R"([{"Name": "Plant1", "JerkSpeed": 1},
                                      {"Name": "Plant1", "JerkSpeed": 2}])"));
    EXPECT_FLOAT_EQ(plants.getPlantSettings("Plant1").jerkSpeed, 1.0f);
    // Both entries pass through preloading, hence two lines each, though the second does not
    // replace the first.
    EXPECT_EQ(log.count("PRELOAD plant Plant1 - begin"), 2u);
    EXPECT_EQ(log.count("PRELOAD plant Plant1 - end"), 2u);
}

TEST_F(PlantsSettingsTest, AnUnknownPlantIsLoggedStoredAndDefault) {
    PlantsSettings plants;
    ve::ScopedLogCapture log;
    const PlantSett unknown = plants.getPlantSettings("Nowhere");
    EXPECT_TRUE(log.contains("Nowhere"));
    // A lookup that misses also inserts the name, so contains() turns true by asking.
    EXPECT_TRUE(plants.contains("Nowhere"));
    EXPECT_EQ(*unknown.name, "");
    EXPECT_EQ(*unknown.jerkBorder, 0.0f);
    EXPECT_TRUE(unknown.jerkUpSpeed.empty());
}

TEST_F(PlantsSettingsTest, CopiesShareTheNameAndBorderCells) {
    PlantsSettings plants;
    plants.initWithDocument(parse(R"([{"Name": "Plant1", "JerkBorder": 50}])"));
    const PlantSett first = plants.getPlantSettings("Plant1");
    const PlantSett second = plants.getPlantSettings("Plant1");
    // Equal addresses, not just equal values: a write through one copy shows in the other.
    EXPECT_EQ(first.name.get(), second.name.get());
    EXPECT_EQ(first.jerkBorder.get(), second.jerkBorder.get());
}

}  // namespace
