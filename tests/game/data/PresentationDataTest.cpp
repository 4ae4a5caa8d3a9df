/*
 * Feeds small JSON texts to the readers of presentation records (parallax, map, popups,
 * descriptions and splash texts) and checks what their getters then return. In each test
 * readDocument runs first and fills the record, converting units, numbering objects or picking a
 * language on the way. Where an input repeats a key, the expectations hold the readers to keeping
 * the first entry. Some tests also capture the log, because the PRELOAD lines and the names of
 * frames not found are part of the expected behaviour.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/data/records/DataDescriptions.h"
#include "game/data/records/MapData.h"
#include "game/data/records/ParallaxData.h"
#include "game/data/records/PopupsData.h"
#include "game/data/records/SplashScreensData.h"
#include "tests/game/DataTestSupport.h"

namespace {

using data_test::parse;
using Transition = ParallaxData::TransitionType;

// Horizontal offsets are fractions of 200 units and vertical ones of 320, so 0.1 becomes 20 and
// 0.5 becomes 160. Scale is kept as the difference from 1: 1.2 becomes 0.2.
TEST(ParallaxDataTest, LayersAreConvertedToDesignUnits) {
    ParallaxData parallax;
    parallax.readDocument(parse(R"({
        "PhysicalParallax": [{"Layer": 1, "Factor": 0.5}, {"Layer": 1, "Factor": 9}],
        "EventsParallax": [{"Name": "on_plant_level_up", "KeyPoints": [
            {"Number": 0, "FrameNumber": 12, "Layers": [
                {"Number": 1, "HorizontalOffset": 0.1, "VerticalOffset": 0.5, "Scale": 1.2,
                 "HorizontalOffsetTransition": "boost", "VerticalOffsetTransition": "linear",
                 "ScaleTransition": "wobbly"},
                {"Number": 2, "Scale": 1},
                {"Number": 1, "Scale": 7}]}]}]})"));
    EXPECT_FLOAT_EQ(parallax.getPhysicalParallax().at(1), 0.5f);  // a repeated layer: first
    const ParallaxData::EventParallaxData* event = parallax.getEventParallax("on_plant_level_up");
    // The lookup returns null for an unknown name, so the test stops here rather than dereference
    // it.
    ASSERT_NE(event, nullptr);
    const ParallaxData::KeyPointData& keyPoint = event->keyPoints.at(0);
    EXPECT_EQ(keyPoint.frameNumber, 12);
    ASSERT_EQ(keyPoint.layers.size(), 2u);
    const auto& first = keyPoint.layers.at(1);
    EXPECT_FLOAT_EQ(first.horizontalOffset, 20.0f);
    EXPECT_FLOAT_EQ(first.verticalOffset, 160.0f);
    EXPECT_NEAR(first.scale, 0.2f, 1e-6f);  // a repeated number keeps the first
    EXPECT_EQ(first.horizontalTransition, Transition::Boost);
    EXPECT_EQ(first.verticalTransition, Transition::Linear);
    // "wobbly" is not a known transition name, and an unknown name falls back to slowing.
    EXPECT_EQ(first.scaleTransition, Transition::Slowing);
    const auto& second = keyPoint.layers.at(2);
    // A scale of 1 means no change, so it is stored as 0.
    EXPECT_FLOAT_EQ(second.scale, 0.0f);
    // Without transitions of its own, a layer takes those of the layer read before it.
    EXPECT_EQ(second.horizontalTransition, Transition::Boost);
    EXPECT_EQ(second.verticalTransition, Transition::Linear);
    EXPECT_EQ(parallax.getEventParallax("on_unknown"), nullptr);
}

// The first-entry rule holds on two levels. Key point 1 keeps frame 10 and ignores 99, and the
// second "Rise" is dropped whole, not merged, so its frame 77 appears nowhere.
TEST(ParallaxDataTest, RepeatedKeyPointsAndEventsKeepTheFirst) {
    ParallaxData parallax;
    parallax.readDocument(parse(R"({"EventsParallax": [
        {"Name": "Rise", "KeyPoints": [{"Number": 1, "FrameNumber": 10},
                                       {"Number": 1, "FrameNumber": 99},
                                       {"Number": 2, "FrameNumber": 20}]},
        {"Name": "Rise", "KeyPoints": [{"Number": 1, "FrameNumber": 77}]},
        {"Name": "Landing", "KeyPoints": [{"Number": 1, "FrameNumber": 5,
            "Layers": [{"Number": 3, "Scale": 1}]}]}]})"));
    const ParallaxData::EventParallaxData* rise = parallax.getEventParallax("Rise");
    ASSERT_NE(rise, nullptr);
    ASSERT_EQ(rise->keyPoints.size(), 2u);
    EXPECT_EQ(rise->keyPoints.at(1).frameNumber, 10);
    EXPECT_EQ(rise->keyPoints.at(2).frameNumber, 20);
    // The first layer read gives no transitions: it takes slowing.
    const auto& layer = parallax.getEventParallax("Landing")->keyPoints.at(1).layers.at(3);
    EXPECT_EQ(layer.horizontalTransition, Transition::Slowing);
    // Three events are read but two are kept, as the names "Rise" and "Rise" share one entry.
    EXPECT_EQ(parallax.getEventsParallax().size(), 2u);
}

// Names are matched with case: "Boost" is unknown and gives slowing, while "boost" is found.
TEST(ParallaxDataTest, TransitionNames) {
    EXPECT_EQ(ParallaxData::getTransitionType("linear"), Transition::Linear);
    EXPECT_EQ(ParallaxData::getTransitionType("slowing"), Transition::Slowing);
    EXPECT_EQ(ParallaxData::getTransitionType("boost"), Transition::Boost);
    EXPECT_EQ(ParallaxData::getTransitionType("Boost"), Transition::Slowing);
}

// Supplies a stand-alone frame size source, so the map can be read without loading textures.
class MapDataTest : public ::testing::Test {
protected:
    // MapData asks this function for sizes by file name. An empty optional means that the frame is
    // unknown; map_flower.png is the frame the reader asks for when it reads a level, though the
    // JSON never names it.
    MapData::FrameSizeLookup frames() const {
        return [](const std::string& name) -> std::optional<MapFrameSize> {
            if (name == "map_flower.png") {
                return MapFrameSize{100, 200};
            }
            if (name == "island.png") {
                return MapFrameSize{1000, 800};
            }
            return std::nullopt;
        };
    }
};

// Two conversions are at work. Cloud and island offsets are percentages of 200 units, so 10 gives
// 20. Offsets of levels and objects are relative to the centre of the island and become fractions
// of it: offset / 100 + 0.5, so -50 gives 0, 0 gives 0.5 and 50 gives 1. Sizes are plain
// percentages: 120 gives 1.2.
TEST_F(MapDataTest, OffsetsAreConverted) {
    MapData map;
    map.readDocument(parse(R"([{"Block": 3,
        "Cloud": {"File": "cloud.png", "XOffset": 10, "YOffset": 50, "Size": 80},
        "Island": {"File": "island.png", "XOffset": 50, "YOffset": 25, "Size": 50,
                   "Flipped": true},
        "Levels": [{"Level": 7, "XOffset": -50, "YOffset": 50},
                   {"Level": 7, "XOffset": 0, "YOffset": 0}],
        "Objects": [{"File": "tree.png", "XOffset": 0, "YOffset": -50, "Size": 120}]},
        {"Block": 4, "Levels": [{"Level": 9}]}, {"Block": 3}])"),
                     frames());
    const MapBlockData& block = map.getBlocks().at(3);  // a repeated block keeps the first
    EXPECT_TRUE(block.hasCloud);
    EXPECT_FLOAT_EQ(block.cloud.x, 20.0f);  // percent of the design width
    // The vertical offset is scaled by the same 200 units as the horizontal one: 50 percent gives
    // 100.
    EXPECT_FLOAT_EQ(block.cloud.y, 100.0f);
    EXPECT_FLOAT_EQ(block.cloud.size, 0.8f);
    EXPECT_TRUE(block.hasIsland);
    EXPECT_FLOAT_EQ(block.island.x, 100.0f);
    EXPECT_FLOAT_EQ(block.island.y, 50.0f);
    EXPECT_TRUE(block.island.flipped);
    const MapLevelObjectData& level = *block.levels.at(7);
    EXPECT_FLOAT_EQ(level.x, 0.0f);  // the first of a repeated level, at (0, 1) of its island
    EXPECT_FLOAT_EQ(level.y, 1.0f);
    EXPECT_TRUE(level.isLevel);
    // The frame of 100 by 200 is scaled by 0.13888 to 13.888 by 27.776. That height also enters
    // the drawing order of levels.
    EXPECT_FLOAT_EQ(level.frameSize.width, 100 * 0.13888f);
    EXPECT_FLOAT_EQ(level.frameSize.height, 200 * 0.13888f);
    ASSERT_EQ(block.objects.size(), 1u);
    EXPECT_FLOAT_EQ(block.objects[0]->x, 0.5f);
    EXPECT_FLOAT_EQ(block.objects[0]->y, 0.0f);
    EXPECT_FLOAT_EQ(block.objects[0]->size, 1.2f);
    EXPECT_FALSE(block.objects[0]->isLevel);
    // Block without an island: its levels are not read.
    EXPECT_FALSE(map.getBlocks().at(4).hasIsland);
    EXPECT_TRUE(map.getBlocks().at(4).levels.empty());
}

// Levels and objects of a block share one numbering that starts at 1 and runs from the largest
// sort key to the smallest.
TEST_F(MapDataTest, HigherObjectsDrawFirstAndALevelCountsAsLower) {
    MapData map;
    // Island frame height 800: k = 800 * 0.13888 * 0.5 * 0.25 = 13.888; every item at y = 0.75
    // has the key 10.416, a level's reduced by 0.2 * 27.776.
    map.readDocument(parse(R"([{"Block": 1,
        "Island": {"File": "island.png", "Size": 50},
        "Levels": [{"Level": 1, "XOffset": 0, "YOffset": 25}],
        "Objects": [{"File": "a.png", "YOffset": 25}, {"File": "top.png", "YOffset": 50},
                    {"File": "low.png", "YOffset": -50}]}])"),
                     frames());
    const MapBlockData& block = map.getBlocks().at(1);
    // Orders are collected by file name so that the checks do not depend on the sequence of the
    // objects in the vector. A file that was not read would show up as order 0, which matches no
    // expectation.
    std::map<std::string, int> order;
    for (const auto& object : block.objects) {
        order[object->file] = object->order;
    }
    // The keys behind the four orders are 13.888 * 1 = 13.888 for top.png, 13.888 * 0.75 = 10.416
    // for a.png, 10.416 - 5.5552 = 4.8608 for the level and 13.888 * 0 = 0 for low.png.
    EXPECT_EQ(order["top.png"], 1);
    EXPECT_EQ(order["a.png"], 2);
    EXPECT_EQ(block.levels.at(1)->order, 3);  // same y as a.png: the level gets the higher number
    EXPECT_EQ(order["low.png"], 4);
}

TEST_F(MapDataTest, AMissingFrameCountsAsSizeZeroWithALogLine) {
    MapData map;
    // The capture has to exist before readDocument, because the lines are written while reading.
    ve::ScopedLogCapture log;
    map.readDocument(parse(R"([{"Block": 1, "Island": {"File": "gone.png"},
                                "Levels": [{"Level": 1}]}])"),
                     [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(log.contains("map_flower.png"));
    EXPECT_TRUE(log.contains("gone.png"));
    EXPECT_EQ(map.getBlocks().at(1).levels.at(1)->frameSize.height, 0.0f);
    // A zero height must not stop the numbering: the sole level still gets order 1.
    EXPECT_EQ(map.getBlocks().at(1).levels.at(1)->order, 1);
    // Block 1 and level 1 appear in the log as 0, so these numbers are not the ones in the JSON.
    EXPECT_TRUE(log.contains("PRELOAD map block 0 - begin"));
    EXPECT_TRUE(log.contains("PRELOAD map level 0 - end"));
}

// The second argument of readDocument picks the text: true reads Text_EN, false reads Text_RU.
TEST(PopupsDataTest, TextByLanguageAndOptionsOneOrTwo) {
    const std::string json = R"([{"Text_EN": "Tap!", "Text_RU": "Жми!", "Level": 1, "Options": 1},
        {"Text_EN": "Watch", "Level": 2, "Options": 0}, {"Text_EN": "Again", "Level": 1}])";
    PopupsData english;
    ve::ScopedLogCapture log;
    english.readDocument(parse(json), true);
    EXPECT_TRUE(log.contains("PRELOAD popup 2 - begin"));
    EXPECT_TRUE(log.contains("PRELOAD popup 2 - end"));
    EXPECT_EQ(english.getPopup(1)->text, "Tap!");  // a repeated level keeps the first
    EXPECT_EQ(english.getPopup(1)->options, 1);
    EXPECT_EQ(english.getPopup(2)->options, 2);  // any value other than 1 becomes 2
    // A level without a popup gives null, which callers have to check before using the result.
    EXPECT_EQ(english.getPopup(3), nullptr);
    PopupsData russian;
    russian.readDocument(parse(json), false);
    EXPECT_EQ(russian.getPopup(1)->text, "Жми!");
    // The popup of level 2 has no Russian text. It stays in the table with an empty text and does
    // not borrow the English one.
    EXPECT_EQ(russian.getPopup(2)->text, "");
}

TEST(DataDescriptionsTest, NameAndDescriptionByLanguage) {
    const std::string json = R"([{"Insect": "Fly", "Name_EN": "Fly", "Name_RU": "Муха",
        "Description_EN": "Buzzes", "Description_RU": "Жужжит", "OpenLevel": 3},
        {"Insect": "Fly", "Name_EN": "Other"}])";
    DataDescriptions english;
    ve::ScopedLogCapture log;
    english.readDocument(parse(json), true);
    // Both records write their lines although the second is a repeat that is not kept, so the
    // count is 2 and not 1.
    EXPECT_EQ(log.count("PRELOAD descriptions insect: Fly - begin"), 2u);
    EXPECT_EQ(log.count("PRELOAD descriptions insect: Fly - end"), 2u);
    // The second record would have changed the name to "Other"; the first one stays complete.
    EXPECT_EQ(english.getDescription("Fly")->name, "Fly");
    EXPECT_EQ(english.getDescription("Fly")->description, "Buzzes");
    EXPECT_EQ(english.getDescription("Fly")->openLevel, 3);
    DataDescriptions russian;
    russian.readDocument(parse(json), false);
    EXPECT_EQ(russian.getDescription("Fly")->name, "Муха");
    EXPECT_EQ(russian.getDescription("Bee"), nullptr);
}

// JSON decodes the doubled backslash to one, leaving a backslash and the letter n as two
// characters. The reader then turns that pair into a real line feed, at the end of the text as
// well as in the middle.
TEST(SplashScreensDataTest, ABackslashAndNBecomeALineFeed) {
    SplashScreensData splash;
    ve::ScopedLogCapture log;
    splash.readDocument(parse(R"({"offer": "Buy\\nnow\\n", "plain": "Hello",
                                  "offer": "second"})"));
    EXPECT_EQ(splash.getText("offer"), "Buy\nnow\n");  // a repeated key keeps the first
    EXPECT_EQ(splash.getText("plain"), "Hello");
    // An unknown key gives an empty text, not an error.
    EXPECT_EQ(splash.getText("none"), "");
    EXPECT_TRUE(log.contains("PRELOAD splash screens key: plain value: Hello begin"));
}

// The search resumes behind the inserted text. With "a" replaced by "aa" a search that resumed at
// the insertion would find its own output and never end; here "aaa" gives six letters. An empty
// search text matches nothing and leaves the string as it was.
TEST(SplashScreensDataTest, ReplaceAllContinuesAfterEachReplacement) {
    const struct {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    } table[] = {
        {"aaa", "a", "aa", "aaaaaa"},
        {"a-b-c", "-", "", "abc"},
        {"abc", "", "x", "abc"},
        {"xyxy", "xy", "y", "yy"},
    };
    for (const auto& row : table) {
        // replaceAll changes its argument in place, so each row works on its own copy.
        std::string text = row.text;
        replaceAll(text, row.from, row.to);
        EXPECT_EQ(text, row.result) << row.text;
    }
}

}  // namespace
