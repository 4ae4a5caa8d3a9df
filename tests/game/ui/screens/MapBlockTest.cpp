/*
 * Checks how a map block paints the flowers of its levels and which of them answer a tap. The
 * fixture puts the first block into a booted screen world and collects in shownLevels_ the level
 * carried by each show-level event. A test writes level records into the player's data, calls
 * updateData() so that the block repaints from them, then taps flowers and compares what was
 * collected. A flower hears a tap when its level's state allows it and setTouchEnabled() has not
 * switched the block off.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/Textures.h"
#include "game/data/records/MapData.h"
#include "game/ui/screens/LevelButton.h"
#include "game/ui/screens/MapBlock.h"
#include "game/ui_base/RText.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::ScreenWorld;

class MapBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.boot();
        block_ = MapBlock::create(Cache::getMapData()->getBlocks().at(1));
        ASSERT_NE(block_, nullptr);
        // Away from the origin a flower's place in the block differs from its place in the world,
        // so the getLevelPosition() check cannot pass on unconverted coordinates.
        block_->setPosition({100, 160});
        world_.scene().addChild(block_.get());
        shown_ = ScreenWorld::dispatcher().addCustomEventListener(
            Events::SHOW_LEVEL_BUTTON_PRESSED, [this](ve::EventCustom* event) {
                shownLevels_.push_back(
                    static_cast<Events::ShowLevelButtonPressedData*>(event->getUserData())->level);
            });
    }
    // The listener's lambda captures this fixture and writes to shownLevels_, so it has to leave
    // the dispatcher before the fixture is destroyed.
    void TearDown() override { ScreenWorld::dispatcher().removeEventListener(shown_.get()); }

    // Changes the player's data and nothing on the block; a test calls updateData() afterwards to
    // see the new state and stars in the picture.
    static void setRecord(unsigned level, LevelProgressData::LevelState state, unsigned stars) {
        LevelProgressData record(level, state);
        record.recievedStars = stars;
        ScreenWorld::player().setLevelProgressData(record);
    }
    // The levels whose flowers hear a tap on their middle.
    std::vector<unsigned> tapEveryFlower() {
        // Starting from an empty list lets a test call this several times and get just the taps of
        // the latest round, in the order of the levels.
        shownLevels_.clear();
        for (unsigned level = 1; level <= 8; ++level) {
            ScreenWorld::tapOn(*block_->getFlower(level));
        }
        return shownLevels_;
    }

    // Declared first and so destroyed last: the references to the block and the listener are
    // released while the world still exists.
    ScreenWorld world_;
    ve::RefPtr<MapBlock> block_;
    ve::RefPtr<ve::EventListenerCustom> shown_;
    std::vector<unsigned> shownLevels_;
};

// Stars count for a completed level alone: a locked one with 3 stars stays closed. More than three
// stars are shown as three (7 gives the STAR_3 picture), and a state outside the enum, such as 9,
// is treated like a locked one.
TEST_F(MapBlockTest, FlowersShowTheirLevelsStateAndStars) {
    const struct {
        LevelProgressData::LevelState state;
        unsigned stars;
        const char* picture;
        bool touch;
    } table[] = {
        {LevelProgressData::Locked, 0, Textures::FLOWER_CLOSED, false},
        {LevelProgressData::Locked, 3, Textures::FLOWER_CLOSED, false},
        {LevelProgressData::Opened, 0, Textures::FLOWER_OPENED, true},
        {LevelProgressData::Current, 0, Textures::FLOWER_OPENED, true},
        {LevelProgressData::Completed, 0, Textures::FLOWER_OPENED, true},
        {LevelProgressData::Completed, 1, Textures::FLOWER_COMPLETED_STAR_1, true},
        {LevelProgressData::Completed, 2, Textures::FLOWER_COMPLETED_STAR_2, true},
        {LevelProgressData::Completed, 3, Textures::FLOWER_COMPLETED_STAR_3, true},
        {LevelProgressData::Completed, 7, Textures::FLOWER_COMPLETED_STAR_3, true},
        {static_cast<LevelProgressData::LevelState>(9), 0, Textures::FLOWER_CLOSED, false},
    };
    for (const auto& row : table) {
        setRecord(5, row.state, row.stars);
        ve::ScopedLogCapture log;
        block_->updateData();
        EXPECT_EQ(block_->getFlowerPicture(5), row.picture) << row.state << " " << row.stars;
        EXPECT_EQ(block_->getFlower(5)->isTouchEnabled(), row.touch) << row.state;
        shownLevels_.clear();
        ScreenWorld::tapOn(*block_->getFlower(5));
        EXPECT_EQ(shownLevels_, row.touch ? std::vector<unsigned>{5} : std::vector<unsigned>{})
            << row.state;
    }
}

TEST_F(MapBlockTest, TouchOnReachesOpenFlowersOnlyAndOffReachesNone) {
    ScreenWorld::completeLevelsUpTo(3);  // 4 is the newest opened level
    block_->updateData();
    // Switching on does not override the state of a level: 5 to 8 are still locked and stay
    // silent.
    block_->setTouchEnabled(true);
    EXPECT_EQ(tapEveryFlower(), (std::vector<unsigned>{1, 2, 3, 4}));
    block_->setTouchEnabled(false);
    EXPECT_TRUE(tapEveryFlower().empty());
    block_->updateData();  // repainting does not switch the touch back on
    EXPECT_TRUE(tapEveryFlower().empty());
    block_->setTouchEnabled(true);
    EXPECT_EQ(tapEveryFlower(), (std::vector<unsigned>{1, 2, 3, 4}));
}

TEST_F(MapBlockTest, AfterTheLastWinEveryFlowerButALockedOneTakesTouches) {
    // Levels 1 to 5 are won here and 7 up to the last one in the loop; locking 6 then leaves no
    // level that is open and not yet won.
    ScreenWorld::completeLevelsUpTo(5);
    for (unsigned level = 7; level <= Cache::getMaxLevel(); ++level) {
        setRecord(level, LevelProgressData::Completed, 3);
    }
    setRecord(6, LevelProgressData::Locked, 0);  // the frontier locked: every other level won
    // With no open level the player reports 0. Touch must therefore follow each level's own state,
    // since a comparison such as level <= 0 would silence all the flowers.
    ASSERT_EQ(ScreenWorld::player().getLastOpenedLevel(), 0u);
    block_->updateData();
    block_->setTouchEnabled(true);
    EXPECT_EQ(tapEveryFlower(), (std::vector<unsigned>{1, 2, 3, 4, 5, 7, 8}));
    block_->setTouchEnabled(false);
    EXPECT_TRUE(tapEveryFlower().empty());
}

TEST_F(MapBlockTest, EachFlowerCarriesItsNumberAndTheBlockKnowsItsLevels) {
    for (unsigned level = 1; level <= 8; ++level) {
        EXPECT_TRUE(block_->hasLevel(level));
        ASSERT_NE(block_->getFlowerNumber(level), nullptr);
        EXPECT_EQ(block_->getFlowerNumber(level)->getString(), std::to_string(level));
        EXPECT_EQ(block_->getFlowerNumber(level)->getPosition(),
                  block_->getFlower(level)->getPosition());
        EXPECT_EQ(block_->getLevelPosition(level),
                  block_->convertToWorldSpace(block_->getFlower(level)->getPosition()));
    }
    // Block 1 ends at level 8. For a level of another block hasLevel() is false and the flower is
    // null, so callers can ask about any number.
    EXPECT_FALSE(block_->hasLevel(9));
    EXPECT_EQ(block_->getFlower(9), nullptr);
}

TEST_F(MapBlockTest, MissingPicturesAreLeftOutWithALogLine) {
    // A copy, so the wrong file names do not reach the cached map data.
    MapBlockData data = Cache::getMapData()->getBlocks().at(2);
    data.island.file = "no_island.png";
    data.cloud.file = "no_cloud.png";
    ve::ScopedLogCapture log;
    ve::RefPtr<MapBlock> broken = MapBlock::create(data);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getIsland(), nullptr);
    EXPECT_EQ(broken->getCloud(), nullptr);
    EXPECT_TRUE(log.contains("no_island.png"));
    EXPECT_TRUE(broken->hasLevel(9));
}

// A locked button's play() sends no event, while those of completed and current levels send one.
// After two wins level 3 is the current one and 9 is still locked.
TEST_F(MapBlockTest, TheHiddenGridsButtonsFollowTheirLevelsState) {
    ScreenWorld::completeLevelsUpTo(2);
    const struct {
        unsigned level;
        LevelProgressData::LevelState state;
        bool shows;
    } table[] = {
        {1, LevelProgressData::Completed, true},
        {3, LevelProgressData::Current, true},
        {9, LevelProgressData::Locked, false},
    };
    for (const auto& row : table) {
        ve::RefPtr<LevelButton> button = LevelButton::create(row.level);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getState(), row.state);
        shownLevels_.clear();
        button->play();
        EXPECT_EQ(shownLevels_.size(), row.shows ? 1u : 0u) << row.level;
    }
}

}  // namespace
