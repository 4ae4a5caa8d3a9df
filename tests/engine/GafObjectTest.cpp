/*
 * Plays a small animation through the director's main loop and checks which frame each object
 * shows and where its sub-objects land in the world. The fixture builds a fresh director, a
 * running scene and an asset parsed from text, and a fake sprite factory stands in for textures. A
 * test usually creates a root object, starts it, ticks the loop and compares frame indices or
 * world positions. Starting, setting a frame or stepping lays out the sub-objects at once, while
 * ticks advance those objects that run in the scene. Sequences are half-open frame ranges
 * throughout.
 */
#include "engine/gaf/GafObject.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/gaf/GafPlayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

using ve::GafAsset;
using ve::GafObject;
using ve::RefPtr;
using ve::Vec2;

// Equals one frame of the asset's 60 frames a second, so in most tests the number of ticks is the
// number of frames advanced.
constexpr float TICK = 1.0f / 60;

// A root of 10 frames with a point that walks 10 units a frame, a sprite that fades in, a
// nested "head" of 4 frames (its own "open" sequence) holding a point, and sequences.
const char* const WALKER = R"({
  "format": "velmora-gaf", "version": 1, "frameRate": 60,
  "root": {
    "frames": 10, "size": [100, 50],
    "sequences": {"walk": [2, 6], "last": [9, 10]},
    "objects": [
      {"name": "feet", "kind": "point", "keys": [{"frame": 0, "x": 0, "y": 5}, {"frame": 9, "x": 90, "y": 5}]},
      {"name": "body", "kind": "sprite", "sprite": "body.png",
       "keys": [{"frame": 0, "x": 50, "y": 25, "alpha": 0}, {"frame": 5, "alpha": 1}]},
      {"name": "head", "kind": "timeline", "keys": [{"frame": 0, "x": 20, "y": 30}],
       "timeline": {"frames": 4, "size": [10, 10], "sequences": {"open": [1, 3]},
         "objects": [{"name": "mouth", "kind": "point",
                      "keys": [{"frame": 0, "x": 0}, {"frame": 3, "x": 3}]}]}}
    ]
  }
})";

// Pictures of sprite frames without textures: a node of 40 x 20 sheet pixels.
ve::Node* fakeSprite(const std::string&) {
    ve::Node* picture = ve::Node::create();
    picture->setContentSize(ve::Size(40, 20));
    return picture;
}

class GafObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Director::resetInstance();
        ve::GafPlayer::setSpriteFactory(&fakeSprite);
        scene_ = ve::Scene::create();
        ve::Director::getInstance()->runWithScene(scene_.get());
        // This frame of zero length runs before any object exists, so no animation time has passed
        // when a test begins.
        ve::Director::getInstance()->mainLoop(0);
        // The last argument is the scale of the sheets against asset units: a picture 40 pixels
        // wide covers 40 / 0.5 = 80 units.
        asset_ = GafAsset::createWithText(WALKER, "walker.gaf", 0.5f);
        ASSERT_TRUE(asset_);
    }

    void TearDown() override {
        // The fixture lets go of its scene and asset before the director is reset, so that its
        // references do not outlive the director they were used with.
        scene_ = nullptr;
        asset_ = nullptr;
        ve::Director::resetInstance();
        // The factory is shared by all players, so it is cleared lest one test's factory serve the
        // next.
        ve::GafPlayer::setSpriteFactory(nullptr);
    }

    // A root object in the running scene.
    GafObject* makeObject() {
        GafObject* object = GafObject::create(asset_.get());
        scene_->addChild(object);
        return object;
    }

    // Runs separate frames of 1/60 second, not one long frame, so any rounding in the accumulated
    // time has a chance to show.
    static void tick(int count = 1) {
        for (int index = 0; index < count; ++index) {
            ve::Director::getInstance()->mainLoop(TICK);
        }
    }

    static Vec2 world(const GafObject* object) { return object->convertToWorldSpace(Vec2::ZERO); }

    RefPtr<ve::Scene> scene_;
    RefPtr<GafAsset> asset_;
};

TEST_F(GafObjectTest, AdvancesExactlyOneFramePerTickAtSixtyFrames) {
    GafObject* object = makeObject();
    object->setLooped(true);
    object->start();
    EXPECT_EQ(object->getCurrentFrameIndex(), 0u);
    // 6000 ticks are 600 rounds of the 10 frames. Time that drifted by a fraction of a frame would
    // sooner or later skip or repeat one, and the check after each tick would catch it.
    for (int ticks = 1; ticks <= 6000; ++ticks) {
        tick();
        ASSERT_EQ(object->getCurrentFrameIndex(), static_cast<uint32_t>(ticks % 10))
            << "after " << ticks << " ticks";
    }
}

TEST_F(GafObjectTest, LongTicksAdvanceByTheWholeFramesTheyHold) {
    GafObject* once = makeObject();
    once->start();
    GafObject* looped = makeObject();
    looped->playSequence("walk", true);
    // 0.05 seconds at 60 frames a second holds 3 frames: the whole timeline goes from 0 to 3 and
    // "walk" from 2 to 5.
    ve::Director::getInstance()->mainLoop(0.05f);
    EXPECT_EQ(once->getCurrentFrameIndex(), 3u);
    EXPECT_EQ(looped->getCurrentFrameIndex(), 5u);
    ve::Director::getInstance()->mainLoop(1000.0f / 60);  // 1000 frames in one tick
    // Played once, the object stops at its last frame, 9. The looped "walk" has 4 frames, and 1000
    // is a multiple of 4, so it comes back to frame 5.
    EXPECT_EQ(once->getCurrentFrameIndex(), 9u);
    EXPECT_EQ(looped->getCurrentFrameIndex(), 5u);
    tick();
    EXPECT_EQ(looped->getCurrentFrameIndex(), 2u);
}

TEST_F(GafObjectTest, FollowsItsOwnFrameRate) {
    GafObject* object = makeObject();
    object->setFps(30);
    object->start();
    tick(7);
    // 7 ticks at 30 frames a second make 3.5 frames, and only whole frames count.
    EXPECT_EQ(object->getCurrentFrameIndex(), 3u);
    // Setting the rate on the root also reaches its nested timeline.
    EXPECT_EQ(object->getObjectByName("head")->getFps(), 30);
}

TEST_F(GafObjectTest, StartPlaysOnceAndHoldsTheLastFrame) {
    GafObject* object = makeObject();
    object->start();
    tick(25);
    EXPECT_EQ(object->getCurrentFrameIndex(), 9u);
    EXPECT_EQ(object->getTotalFrameCount(), 10u);
}

TEST_F(GafObjectTest, SequencePlayedOnceHoldsItsLastFrameAndLoopedOneWraps) {
    GafObject* object = makeObject();
    ASSERT_TRUE(object->playSequence("walk", false));
    EXPECT_EQ(object->getCurrentFrameIndex(), 2u);
    tick(3);
    // "walk" is [2, 6], so frame 5 is its last and the one held when it is played once.
    EXPECT_EQ(object->getCurrentFrameIndex(), 5u);
    tick(4);
    EXPECT_EQ(object->getCurrentFrameIndex(), 5u);

    ASSERT_TRUE(object->playSequence("walk", true));
    const uint32_t expected[] = {3, 4, 5, 2, 3, 4, 5, 2};
    for (uint32_t frame : expected) {
        tick();
        EXPECT_EQ(object->getCurrentFrameIndex(), frame);
    }
    EXPECT_EQ(object->getStartFrame("walk"), 2);
    EXPECT_EQ(object->getEndFrame("walk"), 6);
    EXPECT_EQ(object->getStartFrame("run"), -1);
    EXPECT_EQ(object->getEndFrame("run"), -1);
    // An unknown sequence is refused and leaves the playback as it was, at frame 2.
    EXPECT_FALSE(object->playSequence("run", true));
    EXPECT_EQ(object->getCurrentFrameIndex(), 2u);
}

TEST_F(GafObjectTest, SubObjectsReadMinusOneUntilTheFirstLayout) {
    GafObject* object = makeObject();
    object->setPosition(30, 40);
    GafObject* feet = object->getObjectByName("feet");
    // The lookup goes below the direct sub-objects: "mouth" lies inside the timeline of "head".
    GafObject* mouth = object->getObjectByName("mouth");
    ASSERT_NE(feet, nullptr);
    ASSERT_NE(mouth, nullptr);
    EXPECT_FALSE(object->isLaidOut());
    // Until the first layout a sub-object has no place yet and answers (0, -1) for whatever local
    // point is asked, ignoring even the root's position.
    EXPECT_EQ(world(feet), Vec2(0, -1));
    EXPECT_EQ(world(mouth), Vec2(0, -1));
    EXPECT_EQ(feet->convertToWorldSpace(Vec2(7, 9)), Vec2(0, -1));
    tick(3);  // not started: nothing advances and nothing is laid out
    EXPECT_EQ(world(feet), Vec2(0, -1));

    object->start();
    EXPECT_TRUE(object->isLaidOut());
    // The root stands at (30, 40) and the feet at (0, 5) in frame 0. The mouth adds the head's
    // (20, 30) to the root instead, which gives (50, 70).
    EXPECT_EQ(world(feet), Vec2(30, 45));
    EXPECT_EQ(world(mouth), Vec2(50, 70));
}

TEST_F(GafObjectTest, SetFrameLaysOutAtOnceAndKeepsThePauseState) {
    GafObject* object = makeObject();
    GafObject* feet = object->getObjectByName("feet");
    object->start();
    object->pauseAnimation();
    object->setFrame(4);
    // The layout does not wait for a tick: frame 4 puts the feet at x 40 straight away, although
    // the animation is paused.
    EXPECT_EQ(world(feet), Vec2(40, 5));
    tick(5);
    EXPECT_EQ(object->getCurrentFrameIndex(), 4u);
    object->resumeAnimation();
    tick(2);
    EXPECT_EQ(object->getCurrentFrameIndex(), 6u);
    EXPECT_EQ(world(feet), Vec2(60, 5));
}

TEST_F(GafObjectTest, SetFrameOutsideTheSequencePlaysTheWholeTimeline) {
    GafObject* object = makeObject();
    object->playSequence("walk", true);
    // Frame 7 lies outside "walk" [2, 6], so the sequence is given up but the looping stays: the
    // object runs on to 9 and then wraps to 0, not to 2.
    object->setFrame(7);
    tick(2);
    EXPECT_EQ(object->getCurrentFrameIndex(), 9u);
    tick();
    EXPECT_EQ(object->getCurrentFrameIndex(), 0u);
}

TEST_F(GafObjectTest, StepAdvancesOneFrameEvenWhenPaused) {
    GafObject* object = makeObject();
    object->start();
    object->pauseAnimation();
    object->step();
    EXPECT_EQ(object->getCurrentFrameIndex(), 1u);
    EXPECT_EQ(world(object->getObjectByName("feet")), Vec2(10, 5));
}

TEST_F(GafObjectTest, AdvancesOnlyInTheRunningSceneAndWhileTheNodeRuns) {
    // Nothing parents this object, so the RefPtr is what keeps it alive. It is started, yet it
    // stays at frame 0 because it is not in the running scene.
    RefPtr<GafObject> outside = GafObject::create(asset_.get());
    outside->start();
    GafObject* inside = makeObject();
    inside->start();
    tick(2);
    EXPECT_EQ(outside->getCurrentFrameIndex(), 0u);
    EXPECT_EQ(inside->getCurrentFrameIndex(), 2u);
    inside->pause();
    tick(2);
    EXPECT_EQ(inside->getCurrentFrameIndex(), 2u);
    inside->resume();
    tick();
    // Time spent paused is not made up afterwards: one tick after resuming moves one frame, from 2
    // to 3.
    EXPECT_EQ(inside->getCurrentFrameIndex(), 3u);
}

TEST_F(GafObjectTest, GameMovesOfASubObjectSurviveFrameChanges) {
    GafObject* object = makeObject();
    GafObject* feet = object->getObjectByName("feet");
    object->start();
    // The node's own position is added to the place its timeline gives it. At frame 3 the feet
    // stand at (30, 5) and the move lifts them to (30, 105), while getPosition keeps returning
    // just the game's part, (0, 100).
    feet->setPosition(feet->getPosition() + Vec2(0, 100));
    feet->setScale(2);
    tick(3);
    EXPECT_EQ(world(feet), Vec2(30, 105));
    object->setFrame(8);
    EXPECT_EQ(world(feet), Vec2(80, 105));
    EXPECT_EQ(feet->getPosition(), Vec2(0, 100));
    EXPECT_EQ(feet->getScale(), 2);
}

TEST_F(GafObjectTest, ChildrenAttachedToASubObjectFollowIt) {
    GafObject* object = makeObject();
    GafObject* feet = object->getObjectByName("feet");
    ve::Node* marker = ve::Node::create();
    marker->setPosition(1, 1);
    feet->addChild(marker);
    object->start();
    tick(2);
    // At frame 2 the feet are at (20, 5), and the marker's own (1, 1) comes on top.
    EXPECT_EQ(marker->convertToWorldSpace(Vec2::ZERO), Vec2(21, 6));
    EXPECT_TRUE(marker->isRunning());
}

TEST_F(GafObjectTest, NestedTimelinesCountTheirOwnFrames) {
    GafObject* object = makeObject();
    GafObject* head = object->getObjectByName("head");
    GafObject* mouth = head->getObjectByName("mouth");
    object->start();
    EXPECT_EQ(head->getTotalFrameCount(), 4u);
    tick(6);
    EXPECT_EQ(object->getCurrentFrameIndex(), 6u);
    EXPECT_EQ(head->getCurrentFrameIndex(), 3u);  // once, held at its last frame
    head->playSequence("open", true);
    EXPECT_EQ(head->getCurrentFrameIndex(), 1u);
    // Playing the sequence lays out the head at once: frame 1 puts the mouth at x 1, and the head
    // stands at (20, 30).
    EXPECT_EQ(world(mouth), Vec2(21, 30));
    tick(2);
    // "open" is [1, 3], so two ticks go from 1 to 2 and back to 1, while the root moves on to
    // frame 8 by its own count.
    EXPECT_EQ(head->getCurrentFrameIndex(), 1u);
    EXPECT_EQ(object->getCurrentFrameIndex(), 8u);
    head->pauseAnimation();
    tick();
    // Pausing the head stops just the head; the root goes on to frame 9.
    EXPECT_EQ(head->getCurrentFrameIndex(), 1u);
    EXPECT_EQ(object->getCurrentFrameIndex(), 9u);

    // Starting the root again starts the head as its asset says: from 0, once, not paused.
    object->start();
    tick(6);
    EXPECT_EQ(head->getCurrentFrameIndex(), 3u);
}

TEST_F(GafObjectTest, FlipMirrorsAboutTheAnchorPointAtTheNextLayout) {
    GafObject* object = makeObject();
    GafObject* feet = object->getObjectByName("feet");
    object->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    object->setPosition(100, 100);
    object->start();
    // With the anchor in the middle of the 100 x 50 box, its corner lies at (50, 75), and the feet
    // add (0, 5).
    EXPECT_EQ(world(feet), Vec2(50, 80));
    object->setFlippedX(true);
    EXPECT_TRUE(object->isFlippedX());
    // Setting the flip leaves the positions alone until a frame is laid out again, here by the
    // step that follows.
    EXPECT_EQ(world(feet), Vec2(50, 80));
    object->step();
    EXPECT_EQ(world(feet), Vec2(140, 80));  // frame 1: x 10 in a box of 100, mirrored about 50
    object->setFlippedY(true);
    object->step();
    // Frame 2 has x 20, mirrored to 80, and y 5, mirrored in the height of 50 to 45; from the
    // corner (50, 75) that is (130, 120).
    EXPECT_EQ(world(feet), Vec2(130, 120));
}

TEST_F(GafObjectTest, SpritesAreSizedInAssetUnitsAndTakeTheCascadedOpacityAndColour) {
    GafObject* object = makeObject();
    GafObject* body = object->getObjectByName("body");
    EXPECT_EQ(object->getContentSize(), ve::Size(100, 50));
    // A 40 x 20 frame of sheets at half the asset's scale covers 80 x 40 asset units.
    EXPECT_EQ(body->getContentSize(), ve::Size(80, 40));
    object->setFrame(5);
    object->setOpacity(128);
    object->setColor(ve::Color3B(255, 0, 0));
    // A sprite object holds a content node, and the pictures made by the factory are the children
    // of that node.
    const ve::Node* picture = body->getChildren().front()->getChildren().front();
    EXPECT_EQ(picture->getDisplayedOpacity(), 128);
    EXPECT_EQ(picture->getDisplayedColor(), ve::Color3B(255, 0, 0));
    // The 80 x 40 picture is centred on the key's (50, 25), so its corner is at (50 - 40, 25 -
    // 20).
    EXPECT_EQ(picture->convertToWorldSpace(Vec2::ZERO), Vec2(10, 5));
    object->setFrame(0);
    // The key's alpha multiplies the opacity set on the root: 128 at frame 5, where alpha is 1,
    // and 0 at frame 0.
    EXPECT_EQ(picture->getDisplayedOpacity(), 0);
}

TEST_F(GafObjectTest, SpritesSwapFramesAndAskForAMissingOneOnce) {
    // Static, so that the factory lambda can count without capturing anything.
    static int asked = 0;
    static int missingAsked = 0;
    ve::GafPlayer::setSpriteFactory([](const std::string& name) -> ve::Node* {
        ++asked;
        if (name == "missing.png") {
            ++missingAsked;
            return nullptr;
        }
        return fakeSprite(name);
    });
    RefPtr<GafAsset> asset = GafAsset::createWithText(R"({"format": "velmora-gaf", "version": 1,
        "root": {"frames": 3, "objects": [{"name": "wing", "kind": "sprite", "sprite": "a.png",
          "keys": [{"frame": 0}, {"frame": 1, "sprite": "missing.png"}, {"frame": 2, "sprite": "b.png"}]}]}})",
                                                      "wing.gaf");
    GafObject* object = GafObject::create(asset.get());
    scene_->addChild(object);
    object->setLooped(true);
    object->start();
    const ve::Node* content = object->getObjectByName("wing")->getChildren().front();
    // Counts visible pictures instead of children, because pictures already made stay attached and
    // are hidden while another frame shows.
    const auto shown = [content] {
        int visible = 0;
        for (const ve::Node* picture : content->getChildren()) {
            visible += picture->isVisible() ? 1 : 0;
        }
        return visible;
    };
    EXPECT_EQ(shown(), 1);
    tick();
    EXPECT_EQ(shown(), 0);
    tick();
    EXPECT_EQ(shown(), 1);
    tick(6);
    // Two more rounds of the 3 frames ask for nothing new: each name was requested once, the
    // missing one included, and the two pictures that exist are reused.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(missingAsked, 1);
    EXPECT_EQ(content->getChildrenCount(), 2u);
}

TEST_F(GafObjectTest, RefusesAMissingAsset) {
    EXPECT_EQ(GafObject::create(nullptr), nullptr);
    EXPECT_EQ(GafAsset::create("Animations/none.gaf"), nullptr);
}

}  // namespace
