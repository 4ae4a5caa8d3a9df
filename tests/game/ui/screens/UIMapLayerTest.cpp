/*
 * Checks the map screen: where it scrolls when shown, which pictures its flowers carry, how it
 * takes touches, and how it is laid out from map data. Most tests set the player's progress first
 * and then hide and show the map, because the scroll and the flowers are brought up to date on the
 * change from hidden to shown. Positions are compared in world space, after the scroll has moved
 * the blocks. The tests at the end build their own world, since the resolution class and the map
 * data must be set before boot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/data/Events.h"
#include "game/data/Textures.h"
#include "game/ui/screens/MapBlock.h"
#include "game/ui/screens/UIMapLayer.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::EventLog;
using screens_test::ScreenWorld;

// Holds four edges instead of an origin and a size, so two boxes can be compared edge by edge.
struct Box {
    float left, bottom, right, top;
};

// A node's drawn box in the world (its content box through its transform).
Box worldBox(const ve::Node& node) {
    const ve::Size size = node.getContentSize();
    const ve::Vec2 a = node.convertToWorldSpace({0, 0});
    const ve::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    // Two opposite corners describe the box as long as the node is not rotated. Taking the minimum
    // and maximum keeps left below right and bottom below top even when a negative scale flips the
    // node.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class UIMapLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.boot();
        map_ = world_.show(UIMapLayer::create());
        // Hidden at first, so that the first showMap is a change of visibility and fills the map.
        map_->setVisible(false);
    }

    // The root scene's way of showing the map.
    void showMap() {
        map_->setVisible(true);
        map_->setTouchEnabled(true);
        // Gives the scroll view and the buttons a frame to settle before a test measures or taps
        // them.
        ScreenWorld::frame();
    }
    // Searches the blocks in order and returns null when none holds the level. Callers that use
    // the result directly must pass a level the map data contains.
    MapBlock* blockOf(unsigned level) const {
        for (MapBlock* block : map_->getBlocks()) {
            if (block->hasLevel(level)) {
                return block;
            }
        }
        return nullptr;
    }

    ScreenWorld world_;
    UIMapLayer* map_ = nullptr;
};

TEST_F(UIMapLayerTest, EachShowingScrollsToTheLastPlayedLevelsBlockWithItsFlowersInView) {
    ScreenWorld::completeLevelsUpTo(23);
    // The order climbs from 3 to 20 and then drops to 5, which is in the same block as 3, so the
    // scroll has to work in both directions and not just onwards.
    for (unsigned level : {3u, 12u, 20u, 5u}) {
        ScreenWorld::player().setLastPlayedLevel(level);
        // The map must be hidden first: showing a map that is already visible refills nothing, and
        // the new last played level would have no effect.
        map_->setVisible(false);
        showMap();
        MapBlock* block = blockOf(level);
        ASSERT_NE(block, nullptr);
        // Walks over every level and keeps those of the block, so the whole block's flowers are
        // checked and not just the last played one.
        for (unsigned inBlock = 1; inBlock <= Cache::getMaxLevel(); ++inBlock) {
            if (!block->hasLevel(inBlock)) {
                continue;
            }
            const Box box = worldBox(*block->getFlower(inBlock));
            EXPECT_GE(box.bottom, 0) << "last played " << level << ", flower " << inBlock;
            EXPECT_LE(box.top, 290) << "last played " << level << ", flower " << inBlock;
        }
    }
}

TEST_F(UIMapLayerTest, ALastPlayedLevelNoBlockHoldsLeavesTheScrollWhereItWas) {
    ScreenWorld::player().setLastPlayedLevel(12);
    // Level 12 first puts the scroll at a known block. No block holds level 999, so the next
    // showing has no target, and the position must stay exactly equal, not merely close.
    showMap();
    const float before = map_->getBlockView()->getInnerContainerPosition().y;
    ScreenWorld::player().setLastPlayedLevel(999);
    map_->setVisible(false);
    showMap();
    EXPECT_EQ(map_->getBlockView()->getInnerContainerPosition().y, before);
}

TEST_F(UIMapLayerTest, ShowingRepaintsTheFlowers) {
    showMap();
    EXPECT_EQ(blockOf(2)->getFlowerPicture(2), Textures::FLOWER_CLOSED);
    // Progress changes while the map is showing; the flower keeps its old picture until the map is
    // hidden and shown again. Then level 2 carries three stars and level 3, the next one, is open.
    ScreenWorld::completeLevelsUpTo(2);
    map_->setVisible(true);  // already showing: nothing is refilled
    EXPECT_EQ(blockOf(2)->getFlowerPicture(2), Textures::FLOWER_CLOSED);
    map_->setVisible(false);
    showMap();
    EXPECT_EQ(blockOf(2)->getFlowerPicture(2), Textures::FLOWER_COMPLETED_STAR_3);
    EXPECT_EQ(blockOf(3)->getFlowerPicture(3), Textures::FLOWER_OPENED);
    EXPECT_FALSE(map_->getLevelGridView()->isVisible());
    EXPECT_TRUE(map_->getBlockView()->isVisible());
}

TEST_F(UIMapLayerTest, TouchOffTurnsEveryFlowerAndTheExitOff) {
    ScreenWorld::completeLevelsUpTo(Cache::getMaxLevel());
    // Brings block 1 into view, so that its flowers can be hit by taps at their places on the
    // screen.
    ScreenWorld::player().setLastPlayedLevel(1);
    showMap();
    EventLog events({Events::SHOW_LEVEL_BUTTON_PRESSED, Events::EXIT_TO_HOME_BUTTON_PRESSED});
    // Both taps are first shown to work, otherwise the zero counted after touch is switched off
    // would prove nothing.
    ScreenWorld::tapOn(*blockOf(1)->getFlower(1));
    EXPECT_EQ(events[Events::SHOW_LEVEL_BUTTON_PRESSED], 1);
    EXPECT_TRUE(map_->getExitButton()->isVisible());
    ScreenWorld::tapOn(*map_->getExitButton());
    EXPECT_EQ(events[Events::EXIT_TO_HOME_BUTTON_PRESSED], 1);

    map_->setTouchEnabled(false);  // the level start screen lies over the map
    events.clear();
    // Block 1 holds levels 1 to 8, all completed above, so each of these flowers would start its
    // level if touch were on.
    for (unsigned level = 1; level <= 8; ++level) {
        ScreenWorld::tapOn(*blockOf(1)->getFlower(level));
    }
    ScreenWorld::tapOn(*map_->getExitButton());
    EXPECT_EQ(events.total(), 0);
    EXPECT_FALSE(map_->getExitButton()->isVisible());
}

TEST_F(UIMapLayerTest, ADragBegunOnAFlowerScrollsTheMapAndStartsNoLevel) {
    ScreenWorld::completeLevelsUpTo(10);
    // Level 9 is completed and its block is in view, so a plain tap on this flower would dispatch
    // the event. That it stays silent is due to the drag.
    ScreenWorld::player().setLastPlayedLevel(9);
    showMap();
    EventLog events({Events::SHOW_LEVEL_BUTTON_PRESSED});
    const float before = map_->getBlockView()->getInnerContainerPosition().y;
    // The start is taken once, before anything moves: the flower travels with the map, while the
    // finger's path must be measured from a fixed point.
    const ve::Vec2 start = ScreenWorld::centreOf(*blockOf(9)->getFlower(9));
    ScreenWorld::dispatcher().dispatchTouchBegan(0, start);
    // Ten steps of 4 units take the finger 40 units down, with a frame after each so that the
    // scroll view follows gradually.
    for (int step = 1; step <= 10; ++step) {
        ScreenWorld::dispatcher().dispatchTouchMoved(0, start + ve::Vec2{0, -4.0f * step});
        ScreenWorld::frame();
    }
    ScreenWorld::dispatcher().dispatchTouchEnded(0, start + ve::Vec2{0, -40});
    // Dragging down lowers the container's y. More than 20 of the 40 units must arrive, which
    // leaves room for the distance lost before the drag is recognised.
    EXPECT_LT(map_->getBlockView()->getInnerContainerPosition().y, before - 20);
    EXPECT_EQ(events[Events::SHOW_LEVEL_BUTTON_PRESSED], 0);
}

// A resolution class and its factor, as handed to the world's constructor.
struct ClassCase {
    const char* resType;
    float resFactor;
};

// The drawn boxes of the map's pictures in the world, with the map scrolled to block 2.
std::vector<Box> boxesIn(const ClassCase& resolution) {
    // Each call has its own world, which ends with the function. The boxes are plain values and
    // outlive it.
    ScreenWorld world(resolution.resType, resolution.resFactor);
    world.boot();
    UIMapLayer* map = world.show(UIMapLayer::create());
    map->setVisible(false);
    // Set between hiding and showing, because the scroll target is read when the map becomes
    // visible.
    ScreenWorld::player().setLastPlayedLevel(12);
    map->setVisible(true);
    std::vector<Box> boxes;
    // The order is fixed: island, cloud, left copy, right copy, then flowers by level, block after
    // block. The caller depends on it, since it compares boxes from different classes by index.
    for (MapBlock* block : map->getBlocks()) {
        for (ve::Node* picture :
             {static_cast<ve::Node*>(block->getIsland()), static_cast<ve::Node*>(block->getCloud()),
              static_cast<ve::Node*>(block->getLeftCloudCopy()),
              static_cast<ve::Node*>(block->getRightCloudCopy())}) {
            // A block at the side of the map may lack one of the cloud copies; a null one adds no
            // box.
            if (picture != nullptr) {
                boxes.push_back(worldBox(*picture));
            }
        }
        for (unsigned level = 1; level <= Cache::getMaxLevel(); ++level) {
            if (block->hasLevel(level)) {
                boxes.push_back(worldBox(*block->getFlower(level)));
            }
        }
    }
    return boxes;
}

TEST(UIMapLayerClasses, EveryPictureOfTheMapLiesAlikeInEveryResolutionClass) {
    const std::vector<Box> reference = boxesIn({"HDR", 1});
    // Islands, clouds and flowers, and the edge copies: one right of blocks 1 and 3, both of 2.
    ASSERT_EQ(reference.size(), 3u * (2 + 8) + 4u);
    for (const ClassCase& resolution : {ClassCase{"HD", 2}, ClassCase{"SD", 4}}) {
        const std::vector<Box> boxes = boxesIn(resolution);
        ASSERT_EQ(boxes.size(), reference.size()) << resolution.resType;
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Half a unit of tolerance absorbs rounding when pictures of another size are scaled
            // to the same place.
            EXPECT_NEAR(boxes[i].left, reference[i].left, 0.5f) << resolution.resType << " " << i;
            EXPECT_NEAR(boxes[i].bottom, reference[i].bottom, 0.5f)
                << resolution.resType << " " << i;
            EXPECT_NEAR(boxes[i].right, reference[i].right, 0.5f) << resolution.resType << " " << i;
            EXPECT_NEAR(boxes[i].top, reference[i].top, 0.5f) << resolution.resType << " " << i;
        }
    }
}

TEST(UIMapLayerBadData, AGarbledMapDataGivesAnEmptyMapWithALogLine) {
    ScreenWorld world;
    // The text is sealed properly, so the envelope opens and it is the JSON inside that fails to
    // parse. The override has to come before boot.
    world.overrideSettings("Map.data", envelope::seal("{not json"));
    // Capturing starts before boot, so the line is caught whether it is written while settings
    // load or when the map is created.
    ve::ScopedLogCapture log;
    world.boot();
    UIMapLayer* map = world.show(UIMapLayer::create());
    // With no blocks there is nothing to scroll to or to switch, and showing, touch and a frame
    // must still pass without trouble.
    map->setVisible(true);
    map->setTouchEnabled(true);
    ScreenWorld::frame();
    EXPECT_TRUE(map->getBlocks().empty());
    EXPECT_TRUE(log.contains("Map.data"));
}

TEST(UIMapLayerBadData, AMapWithoutBlockOneStandsItsBlocksAtTheirDistances) {
    ScreenWorld world;
    world.overrideSettings("Map.data", envelope::seal(R"([{"Block": 2, "Cloud": {"File":
        "map_cloud.png", "Size": 100, "XOffset": 20, "YOffset": -70}, "Island": {"File":
        "island_2.png", "Size": 100}, "Levels": [{"Level": 9}], "Objects": []}])"));
    world.boot();
    UIMapLayer* map = world.show(UIMapLayer::create());
    ASSERT_EQ(map->getBlocks().size(), 1u);
    // Block 2 has no block 1 beneath it to be placed against, yet it stands one base distance up.
    // The position is read without showing the map, so it is settled at creation.
    EXPECT_EQ(map->getBlocks()[0]->getPositionY(), Cache::getMapData()->getMapBaseDistance());
}

}  // namespace
