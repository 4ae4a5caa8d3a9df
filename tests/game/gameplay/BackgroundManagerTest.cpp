/*
 * Checks how the background planes move, scale, fade and carry the plant. A test builds a
 * BackgroundManager into a layer, over the content pack's parallax data or over JSON it seals into
 * a file of its own, then starts named events and reads the planes after a known number of ticks.
 * Planes are shifted from two sides: events interpolate between numbered key points, and the
 * plant's head movement makes planes lean by their factors. The manager is a single shared
 * instance, so a test that builds a second one resets the first and empties the layer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Envelope.h"
#include "game/gameplay/BackgroundManager.h"
#include "tests/game/support/GameplayFixture.h"
#include "tests/support/TestFolder.h"

namespace {

using gameplay_test::GameplayFixture;

// The background built into a layer of the running scene, on the content pack's "Parallax.data"
// or on a parallax file of the test's own.
class BackgroundManagerTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        layer_ = ve::Layer::create();
        scene_->addChild(layer_.get());
    }

    // The manager goes before the layer it was built into. Search path and parallax data are
    // shared state, so after a test with its own file the content pack's are put back before the
    // fixture tears down.
    void TearDown() override {
        BackgroundManager::resetInstance();
        layer_ = nullptr;
        if (!ownData_.empty()) {
            std::filesystem::remove_all(ownData_);
            ve::FileUtils::getInstance()->setSearchPaths({content()});
            Cache::preloadParallaxData();
        }
        GameplayFixture::TearDown();
    }

    static std::string content() { return std::string(VELMORA_BIN_DIR) + "/content/"; }

    BackgroundManager* build() {
        BackgroundManager* manager = BackgroundManager::create(layer_.get());
        EXPECT_NE(manager, nullptr);
        layer_->addChild(manager);
        return manager;
    }

    // The background over a "Parallax.data" of the given JSON.
    BackgroundManager* buildWith(const std::string& json) {
        ownData_ = test_support::freshTestFolder();
        std::filesystem::create_directories(ownData_ / "Settings");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // it is preloaded.
        std::ofstream(ownData_ / "Settings" / "Parallax.data", std::ios::binary)
            << envelope::seal(json);
        // The test's folder comes first, so its Parallax.data is found ahead of the content
        // pack's, while files it lacks still come from there. Preloading has to follow this and
        // come before build().
        ve::FileUtils::getInstance()->setSearchPaths({ownData_.string() + "/", content()});
        Cache::preloadParallaxData();
        return build();
    }

    static ve::Vec2 shiftOf(const BackgroundManager& manager, uint16_t plane) {
        // Measured from the centre, so a plane at rest gives (0, 0).
        return manager.getPlane(plane)->getPosition() - manager.getCentre();
    }

    // Plane 0's vertical shift after each of `frames` ticks of the named event.
    std::vector<float> verticalCourse(const std::string& event, int frames) {
        // The course gets a manager of its own and clears it away at the end, so this must not be
        // called while a test still uses another one. Entry n - 1 holds the shift after tick n.
        BackgroundManager* manager = build();
        manager->runParallax(event);
        std::vector<float> course;
        for (int frame = 1; frame <= frames; ++frame) {
            tick();
            course.push_back(shiftOf(*manager, 0).y);
        }
        BackgroundManager::resetInstance();
        layer_->removeAllChildren();
        return course;
    }

    ve::RefPtr<ve::Layer> layer_;
    std::filesystem::path ownData_;
};

// Events whose key points are frames 0, 10 and 20, plane 0 only; layers are given as JSON text.
std::string eventsJson(const std::string& name, const std::string& first, const std::string& second,
                       const std::string& third) {
    const auto point = [](int number, int frame, const std::string& layer) {
        return "{\"Number\":" + std::to_string(number) +
               ",\"FrameNumber\":" + std::to_string(frame) + ",\"Layers\":[" + layer + "]}";
    };
    // A layer argument may hold several layers parted by commas. An empty third leaves an event of
    // two key points that ends at frame 10.
    return "{\"PhysicalParallax\":[],\"EventsParallax\":[{\"Name\":\"" + name +
           "\",\"KeyPoints\":[" + point(1, 0, first) + "," + point(2, 10, second) +
           (third.empty() ? std::string() : "," + point(3, 20, third)) + "]}]}";
}

std::string layerJson(int plane, float horizontal, float vertical, float scale) {
    // The transitions are linear, so a tick halfway between key points gives half the change.
    return "{\"Number\":" + std::to_string(plane) +
           ",\"HorizontalOffset\":" + std::to_string(horizontal) +
           ",\"VerticalOffset\":" + std::to_string(vertical) +
           ",\"Scale\":" + std::to_string(scale) +
           ",\"HorizontalOffsetTransition\":\"linear\",\"VerticalOffsetTransition\":\"linear\","
           "\"ScaleTransition\":\"linear\"}";
}

TEST_F(BackgroundManagerTest, TheContentsEventsMoveTheNearestPlaneAlongTheirKeyPoints) {
    struct Case {
        const char* event;
        int frame;
        float shift;
    };
    // "Rise" eases towards its key points: far at first, settling on each; "Landing" accelerates.
    const Case cases[] = {{"Rise", 1, -4.22f},       {"Rise", 12, -9.6f}, {"Rise", 13, -6.53f},
                          {"Rise", 30, 0},           {"Rise", 31, 0},     {"Landing", 6, 6.4f},
                          {"Landing", 18, 0},        {"Landing", 19, 0},  {"Die", 30, 16},
                          {"DieFromWasp", 20, 12.8f}};
    for (const Case& c : cases) {
        const std::vector<float> course = verticalCourse(c.event, c.frame);
        EXPECT_NEAR(course.back(), c.shift, 0.01f) << c.event << " at frame " << c.frame;
    }
    // The slowing curve never runs against its change: "Rise" sinks, then comes back, with no
    // jump between two frames larger than its first step.
    const std::vector<float> rise = verticalCourse("Rise", 40);
    float previous = 0;
    for (size_t frame = 0; frame < rise.size(); ++frame) {
        // The limit leaves a little room above the first step of 4.22. Passing the key point from
        // frame 12 to 13 moves the plane by 9.6 - 6.53 = 3.07.
        EXPECT_LE(std::fabs(rise[frame] - previous), 4.3f) << "frame " << frame + 1;
        EXPECT_LE(rise[frame], 0.0f);
        EXPECT_GE(rise[frame], -9.6f - 1e-4f);
        previous = rise[frame];
    }
}

TEST_F(BackgroundManagerTest, AnEventEndsAtItsLastKeyPointAndLeavesThePlanesAtRest) {
    BackgroundManager* manager = build();
    manager->runParallax("Rise");
    tick(12);
    EXPECT_NEAR(manager->getPlane(0)->getScale(), 1.02f * manager->getPlaneScale(), 1e-5f);
    EXPECT_NEAR(shiftOf(*manager, 5).y, -0.005f * 320, 1e-3f);
    // Twelve and 17 ticks make 29, one short of the end, so the event must still be listed.
    tick(17);
    ASSERT_EQ(manager->getRunningEvents().size(), 1u);
    tick();  // frame 30 reaches the last key point
    EXPECT_TRUE(manager->getRunningEvents().empty());
    for (uint16_t plane = 0; plane <= 5; ++plane) {
        EXPECT_EQ(shiftOf(*manager, plane), ve::Vec2(0, 0)) << "plane " << plane;
        EXPECT_FLOAT_EQ(manager->getPlane(plane)->getScale(), manager->getPlaneScale());
    }
}

TEST_F(BackgroundManagerTest, TwoRisesStartedApartAddTheirShifts) {
    // Recorded before build(), because verticalCourse resets the manager when it is done.
    const std::vector<float> single = verticalCourse("Rise", 40);
    BackgroundManager* manager = build();
    manager->runParallax("Rise");
    tick(2);
    manager->runParallax("Rise");
    EXPECT_EQ(manager->getRunningEvents().size(), 2u);
    for (int frame = 3; frame <= 40; ++frame) {
        tick();
        // The second event runs two frames behind and the course is indexed from 0: at frame 3 the
        // sum is single[2] + single[0]. Past the event's end the recorded course is 0.
        const float second = frame - 2 <= 40 ? single[frame - 3] : 0;
        EXPECT_NEAR(shiftOf(*manager, 0).y, single[frame - 1] + second, 1e-3f) << frame;
    }
}

TEST_F(BackgroundManagerTest, ShiftsUnderOneUnitAreHeldAndScalesOfAnySizeInterpolated) {
    // 0.003 of the width is 0.6 units; the scale change is 0.001.
    BackgroundManager* manager = buildWith(eventsJson(
        "Nudge", layerJson(0, 0, 0, 1), layerJson(0, 0.003f, 0, 1.001f), layerJson(0, 0, 0, 1)));
    manager->runParallax("Nudge");
    tick(5);
    // Halfway to 0.6 the plane still stands at 0, while the scale has already done half of its
    // 0.001.
    EXPECT_FLOAT_EQ(shiftOf(*manager, 0).x, 0);
    EXPECT_NEAR(manager->getPlane(0)->getScale(), 1.0005f * manager->getPlaneScale(), 1e-6f);
    tick(6);  // frame 11: the second segment starts from the 0.6 units and holds them too
    // Interpolated, the shift would be 0.54 by now, a tenth of the way back to 0.
    EXPECT_NEAR(shiftOf(*manager, 0).x, 0.6f, 1e-4f);
}

TEST_F(BackgroundManagerTest, FaultyEventsEndSafelyWithOneLogLineEach) {
    struct Case {
        const char* what;
        std::string json;
        int ticksToEnd;  // after which the entry is gone
        const char* logged;
    };
    const std::string rest = layerJson(0, 0, 0, 1);
    const std::string moved = layerJson(0, 0, 0.05f, 1);
    const Case cases[] = {
        {"a segment ending where it starts",
         "{\"EventsParallax\":[{\"Name\":\"E\",\"KeyPoints\":[{\"Number\":1,\"FrameNumber\":5,"
         "\"Layers\":[" +
             rest + "]},{\"Number\":2,\"FrameNumber\":5,\"Layers\":[" + moved + "]}]}]}",
         1, nullptr},
        {"a gap in the key points", eventsJson("E", rest, moved, "").insert(0, ""), 10, nullptr},
        {"key point 3 missing after 2 of 3",
         "{\"EventsParallax\":[{\"Name\":\"E\",\"KeyPoints\":[{\"Number\":1,\"FrameNumber\":0,"
         "\"Layers\":[" +
             rest + "]},{\"Number\":2,\"FrameNumber\":10,\"Layers\":[" + moved +
             "]},{\"Number\":4,\"FrameNumber\":20,\"Layers\":[" + rest + "]}]}]}",
         10, "has no key point 3"},
        {"no key point 2",
         "{\"EventsParallax\":[{\"Name\":\"E\",\"KeyPoints\":[{\"Number\":1,\"FrameNumber\":0,"
         "\"Layers\":[" +
             rest + "]}]}]}",
         0, "lacks key point 1 or 2"},
        {"garbled values",
         "{\"PhysicalParallax\":[{\"Layer\":\"x\",\"Factor\":[]}],\"EventsParallax\":[{\"Name\":"
         "\"E\",\"KeyPoints\":[{\"Number\":1,\"FrameNumber\":\"a\",\"Layers\":[{\"Number\":0,"
         "\"VerticalOffset\":\"deep\",\"Scale\":null}]},{\"Number\":2,\"FrameNumber\":-3,"
         "\"Layers\":{}}]}]}",
         1, nullptr},
        {"an unknown event", eventsJson("Other", rest, moved, ""), 0, "is not in the data"},
    };
    for (const Case& c : cases) {
        ve::ScopedLogCapture log;
        BackgroundManager* manager = buildWith(c.json);
        manager->runParallax("E");
        // The same faulty event runs twice, yet the log may hold just one line for it, and both
        // entries have to be gone after ticksToEnd.
        manager->runParallax("E");
        // With 0 ticks the event must not be running even at the outset, as when key point 2 is
        // missing. A missing key point 3 comes to light only when frame 10 is reached.
        tick(c.ticksToEnd);
        EXPECT_TRUE(manager->getRunningEvents().empty()) << c.what;
        for (uint16_t plane = 0; plane <= 5; ++plane) {
            const ve::Vec2 shift = shiftOf(*manager, plane);
            // A segment from frame 5 to frame 5 has no length, so dividing by it would show here
            // as infinity or NaN.
            EXPECT_TRUE(std::isfinite(shift.x) && std::isfinite(shift.y)) << c.what;
            EXPECT_TRUE(std::isfinite(manager->getPlane(plane)->getScale())) << c.what;
        }
        if (c.logged != nullptr) {
            EXPECT_EQ(log.count(c.logged), 1u) << c.what;
        }
        BackgroundManager::resetInstance();
        layer_->removeAllChildren();
        // The next round's buildWith assigns ownData_ anew, so this folder is removed now. After
        // the last round TearDown removes the same path again, which does nothing when it is
        // already gone.
        std::filesystem::remove_all(ownData_);
    }
}

TEST_F(BackgroundManagerTest, APlaneTheNextKeyPointLacksStaysWhereItIs) {
    BackgroundManager* manager =
        buildWith(eventsJson("E", layerJson(0, 0, 0.05f, 1) + "," + layerJson(1, 0, 0.05f, 1),
                             layerJson(0, 0, 0, 1), ""));
    manager->runParallax("E");
    tick(5);
    // Plane 0 is halfway from 16 to 0. Plane 1 has no goal in key point 2 and keeps its full 16.
    EXPECT_NEAR(shiftOf(*manager, 0).y, 8, 1e-3f);
    EXPECT_NEAR(shiftOf(*manager, 1).y, 16, 1e-3f);
}

TEST_F(BackgroundManagerTest, PlanesLeanWhileTheHeadMovesAndSettleWhenItStops) {
    // The factors alone, no events.
    BackgroundManager* manager = buildWith(
        "{\"PhysicalParallax\":[{\"Layer\":0,\"Factor\":0.3},{\"Layer\":1,\"Factor\":0.25},"
        "{\"Layer\":5,\"Factor\":0.05}],\"EventsParallax\":[]}");
    Plant* plant = makePlant();
    manager->setPlant(plant);
    beginPlay();
    tick();
    plant->attack();
    bool leanedUp = false;
    bool leanedDown = false;
    for (int step = 0; step < 200 && plant->isAttacking(); ++step) {
        tick();
        const float nearest = shiftOf(*manager, 0).y;
        // One head movement drives the planes, each by its own factor, so their shifts keep the
        // ratio of the factors: 0.25 / 0.3 of plane 0 here.
        EXPECT_NEAR(shiftOf(*manager, 1).y, nearest * 0.25f / 0.3f, 1e-3f);
        EXPECT_NEAR(shiftOf(*manager, 5).y, nearest * 0.05f / 0.3f, 1e-3f);
        EXPECT_FLOAT_EQ(shiftOf(*manager, 2).y, 0);  // no factor: no lean
        // Planes lean the way the head goes: up gives a positive shift, down a negative one. Each
        // has to be seen at least once, not on each tick.
        leanedUp = leanedUp || (plant->isAttackJerkingUp() && nearest > 0);
        leanedDown = leanedDown || (plant->isAttackJerkingDown() && nearest < 0);
    }
    EXPECT_TRUE(leanedUp);
    EXPECT_TRUE(leanedDown);
    tick();
    EXPECT_FALSE(plant->isAttacking());
    EXPECT_FLOAT_EQ(shiftOf(*manager, 0).y, 0);
}

TEST_F(BackgroundManagerTest, TheNearestPlaneCarriesThePlantsBushExceptWhileItIsCreated) {
    // A plant laid out with no background about: where its bush rests.
    ve::RefPtr<Plant> reference = Plant::create(Cache::getPlantSettings("Plant1"));
    scene_->addChild(reference.get());
    tick(5);
    ASSERT_TRUE(reference->isPosing());
    const ve::Vec2 restBush = reference->getDefaultBushPosition();
    // The RefPtr keeps the plant after it leaves the scene, so its bush can still be read below.
    reference->removeFromParent();

    // A shift of plane 0 by 16 units up, no change of scale, for 20 frames.
    BackgroundManager* manager = buildWith(eventsJson(
        "E", layerJson(0, 0, 0.05f, 1), layerJson(0, 0, 0.05f, 1), layerJson(0, 0, 0, 1)));
    manager->runParallax("E");
    tick(3);
    // Created while the plane is shifted: the plant lays itself out undisturbed.
    Plant* plant = makePlant();
    manager->setPlant(plant);
    EXPECT_EQ(plant->getDefaultBushPosition(), restBush);
    const ve::Vec2 bushAtRest = reference->getBushPosition();
    // The event holds 16 units up to frame 10 and then falls to 0 at frame 20, so the bush has to
    // be read early in its run. The 30 ticks further down carry it past the end.
    tick();
    EXPECT_NEAR(plant->getBushPosition().y - bushAtRest.y, 16, 1e-3f);
    EXPECT_NEAR(plant->getBushPosition().x, bushAtRest.x, 1e-3f);
    tick(30);
    EXPECT_NEAR(plant->getBushPosition().y, bushAtRest.y, 1e-3f);

    // The plant scales with the plane, on the content's "Die".
    BackgroundManager::resetInstance();
    layer_->removeAllChildren();
    // With the test's folder out of the search path, preloading finds the content pack's data
    // again. The new manager is built after that.
    ve::FileUtils::getInstance()->setSearchPaths({content()});
    Cache::preloadParallaxData();
    manager = build();
    manager->setPlant(plant);
    manager->runParallax("Die");
    tick(30);
    EXPECT_NEAR(plant->getScale(), 0.96f * plant->getDefaultScale(), 1e-5f);
}

TEST_F(BackgroundManagerTest, CloudsDriftUpLeftInBatchesThatStayFew) {
    BackgroundManager* manager = build();
    ve::Node* holder = manager->getCloudsHolder();
    ASSERT_EQ(holder->getChildrenCount(), 8u);
    EXPECT_EQ(holder->getChildren()[4]->getPosition(), ve::Vec2(270 + 69, -145 + 213));
    const ve::Vec2 start = holder->getChildren()[0]->getPosition();
    // A step of zero seconds still moves the clouds, so the drift goes by calls and not by time:
    // 0.072 left and 0.055 up each.
    manager->update(0);
    EXPECT_NEAR(holder->getChildren()[0]->getPositionX() - start.x, -0.072f, 1e-4f);
    EXPECT_NEAR(holder->getChildren()[0]->getPositionY() - start.y, 0.055f, 1e-4f);
    size_t most = 0;
    size_t fewest = 100;
    int batches = 0;
    const ve::Node* last = holder->getChildren().back();
    for (int step = 0; step < 100000; ++step) {
        manager->update(0);
        most = std::max(most, holder->getChildrenCount());
        fewest = std::min(fewest, holder->getChildrenCount());
        // New clouds are appended, so a changed last child marks a new batch, while removing old
        // ones from the front leaves it alone. The pointer is compared but not followed.
        if (holder->getChildren().back() != last) {
            ++batches;
            last = holder->getChildren().back();
        }
    }
    EXPECT_LE(most, 16u);
    EXPECT_GE(fewest, 4u);
    EXPECT_GE(batches, 10);
}

TEST_F(BackgroundManagerTest, ChangingBackgroundsFadesEveryPlaneButTheFarthest) {
    BackgroundManager* manager = build();
    manager->drawAllBackground();
    const LevelData* level = Cache::setCurrentLevel(2);
    manager->changeBackgrounds(*level);
    // Read during the fade and again after it: by 130 ticks the opacity is back at 255, and the
    // visibility of planes 1 and 4 and of the clouds follows the new level's flags. Planes 0 and 5
    // are expected to show whatever the flags say.
    tick(30);
    for (uint16_t plane = 0; plane <= 4; ++plane) {
        EXPECT_LT(manager->getPlane(plane)->getOpacity(), 255) << "plane " << plane;
    }
    EXPECT_LT(manager->getCloudsHolder()->getOpacity(), 255);
    EXPECT_EQ(manager->getPlane(5)->getOpacity(), 255);
    tick(100);
    for (uint16_t plane = 0; plane <= 5; ++plane) {
        EXPECT_EQ(manager->getPlane(plane)->getOpacity(), 255) << "plane " << plane;
    }
    EXPECT_TRUE(manager->getPlane(0)->isVisible());
    EXPECT_EQ(manager->getPlane(1)->isVisible(), level->drawFirstPlan);
    EXPECT_EQ(manager->getPlane(4)->isVisible(), level->drawFourthPlan);
    EXPECT_EQ(manager->getCloudsHolder()->isVisible(), level->drawFourthPlan);
    EXPECT_TRUE(manager->getPlane(5)->isVisible());
    // The current level lives in Cache, beyond this test, so level 1 is put back.
    Cache::setCurrentLevel(1);
}

}  // namespace
