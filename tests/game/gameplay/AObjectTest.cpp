/*
 * Checks animated game objects from creation to removal, on small animation files that the fixture
 * writes to a temporary folder and preloads. Tests build an AObject from settings or from a file
 * name, usually add it to the running scene, and step the Director by hand, so layout, collision
 * circle and callbacks can be checked at known ticks. The created and finished callbacks are
 * driven by scheduled polls, not by the frames themselves. A last test, without the fixture,
 * compares the vertices drawn by a Circle with those of plain shapes.
 */
#include "game/gameplay/AObject.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/nodes/DrawNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/Cache.h"
#include "game/gameplay/Circle.h"

namespace {

// One tick shows one animation frame at 60 per second, and six ticks make up the 0.1 seconds
// between polls.
constexpr float TICK = 1.0f / 60;

// 20 frames, 40 x 40, its centre point off the middle so that a flip moves it.
const char* const BUG = R"({"format": "velmora-gaf", "version": 1, "root": {
  "frames": 20, "size": [40, 40], "sequences": {"Fly": [0, 20]},
  "objects": [{"name": "bug_center", "kind": "point", "keys": [{"frame": 0, "x": 30, "y": 20}]}]}})";
const char* const SPARK = R"({"format": "velmora-gaf", "version": 1, "root": {
  "frames": 1, "size": [20, 20],
  "objects": [{"name": "anchor", "kind": "point", "keys": [{"frame": 0, "x": 10, "y": 10}]}]}})";
const char* const PUFF = R"({"format": "velmora-gaf", "version": 1, "root": {
  "frames": 30, "size": [20, 20],
  "objects": [{"name": "anchor", "kind": "point", "keys": [{"frame": 0, "x": 5, "y": 10}]}]}})";

class AObjectTest : public ::testing::Test {
protected:
    // The steps depend on one another: the files are written and the search path is set before
    // Cache preloads the animations by bare name, and the Director is reset before it is given the
    // scene. The closing pass of zero seconds lets the Director handle the scene before a test
    // begins, without advancing time.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("velmora-aobject-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_ / "Animations");
        write("bug.gaf", BUG);
        write("wasp2.gaf", BUG);
        write("spark.gaf", SPARK);
        write("puff.gaf", PUFF);
        ve::FileUtils::resetInstance();
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string() + "/"});
        Cache::reset();
        for (const char* name : {"bug.gaf", "wasp2.gaf", "spark.gaf", "puff.gaf"}) {
            Cache::preloadAnimation(name);
        }
        ve::Director::resetInstance();
        scene_ = ve::Scene::create();
        ve::Director::getInstance()->runWithScene(scene_.get());
        ve::Director::getInstance()->mainLoop(0);
    }

    void TearDown() override {
        scene_ = nullptr;
        ve::Director::resetInstance();
        Cache::reset();
        ve::FileUtils::resetInstance();
        std::filesystem::remove_all(folder_);
    }

    void write(const std::string& name, const char* text) const {
        std::ofstream(folder_ / "Animations" / name) << text;
    }

    static AObjectSett bugSettings(const std::string& file = "bug.gaf") {
        AObjectSett settings;
        settings.gafFile = file;
        settings.size = 0.5f;
        settings.collisionCircleCenter = "bug_center";
        settings.collisionCircleRadius = 5;
        settings.collisionCircleColor = {1, 0, 0, 1};
        settings.collisionCircleOffset = {1, 2};
        return settings;
    }

    // A bug in the running scene with its circle on its centre, as the insects set it up.
    AObject* makeBug() {
        auto* bug = new AObject(bugSettings());
        // A new object carries one reference of its own. The autorelease pool gives that up later,
        // and from addChild on the scene keeps the bug alive.
        bug->autorelease();
        bug->attachCollisionCircle(bug->getObjectByName("bug_center"));
        scene_->addChild(bug);
        return bug;
    }

    static void tick(int count = 1) {
        for (int index = 0; index < count; ++index) {
            ve::Director::getInstance()->mainLoop(TICK);
        }
    }

    std::filesystem::path folder_;
    ve::RefPtr<ve::Scene> scene_;
};

TEST_F(AObjectTest, CreateFromSettingsSetsTheObjectUp) {
    AObject* bug = AObject::create(bugSettings());
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(bug->getScale(), 0.5f);
    EXPECT_EQ(bug->getAnchorPoint(), ve::Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(bug->getFps(), 60);
    // The settings' radius of 5 is in world units. It is kept in the object's own units, 5 / 0.5 =
    // 10, and the global radius multiplies the scale back in.
    EXPECT_EQ(bug->getCollisionCircleRadius(), 10);
    EXPECT_EQ(bug->getCollisionCircleGlobalRadius(), 5);
    EXPECT_FALSE(bug->getCollisionCircle()->isVisible());
    // Only the wasp's overlay is anchored by this factory.
    EXPECT_EQ(bug->getCollisionAnchor(), nullptr);
    // wasp2.gaf holds the same text as bug.gaf, and the other settings are equal, so the anchoring
    // follows from the file name alone.
    AObject* overlay = AObject::create(bugSettings("wasp2.gaf"));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getCollisionAnchor(), overlay->getObjectByName("bug_center"));
    EXPECT_EQ(overlay->getCollisionCircle()->getParent(), overlay->getCollisionAnchor());
}

TEST_F(AObjectTest, MissingAnimationsYieldNoObject) {
    ve::ScopedLogCapture log;
    EXPECT_EQ(AObject::create(bugSettings("none.gaf")), nullptr);
    EXPECT_EQ(AObject::create(
                  "none.gaf", [] {}, 0.2f, "anchor"),
              nullptr);
    EXPECT_TRUE(log.contains("none.gaf"));
    // The constructor the plant and insects use survives it and animates nothing.
    ve::RefPtr<AObject> empty = new AObject(bugSettings("none.gaf"));
    // The RefPtr holds its own reference, so the one that came with new is given back here.
    empty->release();
    EXPECT_FALSE(empty->hasAnimation());
    empty->start();
    empty->setFlippedX(true);
    EXPECT_EQ(empty->getTotalFrameCount(), 1u);
}

TEST_F(AObjectTest, CollisionCentreIsTheAnchorInWorldPlusTheOffset) {
    AObject* bug = makeBug();
    // Before start() nothing is laid out and the anchor reads (0, -1), which with the offset gives
    // (1, 1). The created poll waits for this reading to change.
    EXPECT_EQ(bug->getPositionBaseOnCollisionCircle(), ve::Vec2(0, -1) + ve::Vec2(1, 2));
    bug->setPosition(100, 100);
    bug->start();
    // The box of 40 at scale 0.5 centred on (100, 100): the point (30, 20) lies at (105, 100).
    EXPECT_EQ(bug->getPositionBaseOnCollisionCircle(), ve::Vec2(106, 102));
    bug->setPositionBaseOnCollisionCircle(50, 60);
    EXPECT_EQ(bug->getPositionBaseOnCollisionCircle(), ve::Vec2(50, 60));
}

TEST_F(AObjectTest, PointExactlyOnTheEdgeCollides) {
    AObject* bug = makeBug();
    bug->start();
    const ve::Vec2 center = bug->getPositionBaseOnCollisionCircle();
    // Global radius 5: (3, 4) away is exactly on the edge.
    EXPECT_TRUE(bug->checkCollision(center + ve::Vec2(3, 4), 0));
    EXPECT_FALSE(bug->checkCollision(center + ve::Vec2(3, 4.01f), 0));
    // The second argument is a radius around the point and adds to the bug's own: (6, 8) is 10
    // away, and 5 + 5 just reaches it.
    EXPECT_TRUE(bug->checkCollision(center + ve::Vec2(6, 8), 5));
    bug->setScale(1);
    // Scaling to 1 doubles the global radius to 10 and also moves the centre from (6, 2) to (11,
    // 2). The tested point (12, 10) is then about 8.06 away, so it lies inside the circle and not
    // on its edge.
    EXPECT_TRUE(bug->checkCollision(center + ve::Vec2(6, 8), 0));
}

TEST_F(AObjectTest, FlipKeepsTheCollisionCentre) {
    AObject* bug = makeBug();
    bug->setPosition(100, 100);
    bug->start();
    const ve::Vec2 center = bug->getPositionBaseOnCollisionCircle();
    bug->setFlippedX(true);
    EXPECT_TRUE(bug->isFlippedX());
    EXPECT_TRUE(bug->getCollisionAnchor()->isFlippedX());
    EXPECT_EQ(bug->getCurrentFrameIndex(), 1u);
    EXPECT_TRUE(bug->getPositionBaseOnCollisionCircle().fuzzyEquals(center, 1e-4f));
    // Mirrored in its box of 40, the point goes from x 30 to x 10. At scale 0.5 that would carry
    // it from 105 to 95, so the object moves 10 to the right to make up for it. The offset is not
    // mirrored and still adds 1.
    EXPECT_EQ(bug->getPosition(), ve::Vec2(110, 100));

    // The same flip again changes nothing, not even the frame.
    bug->setFlippedX(true);
    EXPECT_EQ(bug->getCurrentFrameIndex(), 1u);
    bug->setFlippedX(false);
    EXPECT_TRUE(bug->getPositionBaseOnCollisionCircle().fuzzyEquals(center, 1e-4f));
    EXPECT_EQ(bug->getPosition(), ve::Vec2(100, 100));
}

TEST_F(AObjectTest, CreatedPollFiresOnceWhenTheAnimationIsLaidOut) {
    int created = 0;
    AObject* spark = AObject::create(
        "spark.gaf", [&created] { ++created; }, 0.25f, "anchor");
    ASSERT_NE(spark, nullptr);
    scene_->addChild(spark);
    EXPECT_EQ(spark->getPosition(), ve::Vec2(100, 100));
    EXPECT_EQ(spark->getCollisionCircleGlobalRadius(), 1);
    tick(12);  // not started: the centre still reads (0, -1)
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(spark->isCreated());
    spark->start();
    tick(6);
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(spark->isCreated());
    tick(30);
    EXPECT_EQ(created, 1);
}

TEST_F(AObjectTest, FinishedPollOfASingleFrameEffectFiresAtTheFirstPoll) {
    int finished = 0;
    AObject* spark = AObject::create(
        "spark.gaf", [] {}, 0.25f, "anchor");
    scene_->addChild(spark);
    spark->start();
    spark->setFinishedCallback([&finished] { ++finished; });
    // The one frame is also the last, so the condition holds at once, yet the callback waits for
    // the poll on the sixth tick.
    tick(5);
    EXPECT_EQ(finished, 0);
    tick(1);
    EXPECT_EQ(finished, 1);
    tick(12);
    EXPECT_EQ(finished, 1);
}

TEST_F(AObjectTest, FinishedPollWaitsForTheLastFrameAndMayRemoveTheObject) {
    AObject* puff = AObject::create(
        "puff.gaf", [] {}, 0.25f, "anchor");
    scene_->addChild(puff);
    puff->start();
    bool finished = false;
    puff->setFinishedCallback([&finished, puff] {
        finished = true;
        // The test holds puff by a raw pointer, so it must not be used after this call. The poll
        // that runs the callback has to cope with its object leaving the scene meanwhile.
        puff->removeFromParent();
    });
    tick(24);
    EXPECT_FALSE(finished);
    tick(12);  // frame 29 is shown at tick 29, heard at the poll of tick 30
    EXPECT_TRUE(finished);
    EXPECT_TRUE(scene_->getChildren().empty());
}

TEST_F(AObjectTest, NullCallbacksScheduleNothing) {
    AObject* spark = AObject::create("spark.gaf", nullptr, 0.25f, "anchor");
    spark->setFinishedCallback(nullptr);
    // The polls are found by these exact strings, and this key has a capital B that the one for
    // the finished poll lacks.
    EXPECT_FALSE(spark->isScheduled("createdCallBack"));
    EXPECT_FALSE(spark->isScheduled("finishedCallback"));
    spark->setCreatedCallback([] {});
    EXPECT_TRUE(spark->isScheduled("createdCallBack"));
}

TEST_F(AObjectTest, CircleRadiusAndFurtherCircles) {
    AObject* bug = makeBug();
    bug->setCollisionCircleRadius(12);
    EXPECT_EQ(bug->getCollisionCircleRadius(), 12);
    // The setter takes the object's own units, unlike the settings: 12 at scale 0.5 is 6 in the
    // world.
    EXPECT_EQ(bug->getCollisionCircleGlobalRadius(), 6);
    bug->setVisibleCollisionCircle(true);
    EXPECT_TRUE(bug->getCollisionCircle()->isVisible());
    const size_t children = bug->getChildrenCount();
    // This adds a circle next to the collision circle instead of replacing it, so the child count
    // grows by one.
    bug->setCollisionData(ve::Vec2(1, 1), 3, ve::Color4F::GREEN);
    EXPECT_EQ(bug->getChildrenCount(), children + 1);
}

// The outlines are drawn when the circle first draws: a shown circle draws each radius it was
// given once, like shapes drawn straight away would be.
TEST(CircleTest, AShownCircleDrawsEveryOutlineItWasGivenOnce) {
    // Draws the node the given number of times, one frame each, in a renderer of its own, and
    // returns the vertex count of the last recorded draw, or 0 if there was none. Taking the last
    // draw alone lets runs of one and two frames be compared.
    const auto submitted = [](ve::Node& node, int draws) {
        ve::Renderer renderer(std::make_unique<ve::NullRenderDevice>());
        for (int index = 0; index < draws; ++index) {
            renderer.beginFrame(ve::Color4F::BLACK);
            node.draw(renderer, ve::DrawContext{});
            renderer.render();
        }
        const auto& recorded = static_cast<ve::NullRenderDevice*>(renderer.getDevice())->draws();
        return recorded.empty() ? 0u : recorded.back().vertexCount;
    };
    ve::RefPtr<ve::DrawNode> shapes = ve::DrawNode::create();
    shapes->setLineWidth(2);
    shapes->drawCircle({0, 0}, 5, 0, 360, true, ve::Color4F::RED);
    shapes->drawCircle({3, 4}, 8, 0, 360, true, ve::Color4F::RED);
    ve::RefPtr<Circle> circle = Circle::create({0, 0}, 5, ve::Color4F::RED);
    circle->setPosition(3, 4);
    circle->setRadius(8);
    const auto expected = submitted(*shapes, 1);
    ASSERT_GT(expected, 0u);
    EXPECT_EQ(submitted(*circle, 1), expected);
    // Outlines added again on each draw would push this count above the first one.
    EXPECT_EQ(submitted(*circle, 2), expected) << "drawn again, not added again";
    ve::AutoreleasePool::getInstance()->clear();  // no frame ran to drain it
}

}  // namespace
