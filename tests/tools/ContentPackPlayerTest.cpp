// The pack's animations played by the game's own animation player, headless: the plant and the
// insects lay their parts out where the game needs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/gaf/GafAsset.h"
#include "engine/gaf/GafObject.h"
#include "engine/gaf/GafPlayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

namespace fs = std::filesystem;

using ve::GafAsset;
using ve::GafObject;
using ve::RefPtr;
using ve::Vec2;

// Builds animations from the pack in a live scene and measures where named parts end up in world
// coordinates. The fixture points the file search at the pack, replaces sprites with plain nodes
// and starts a scene; place then loads one animation into it, and a test sets a frame or plays a
// sequence before it reads positions through world. The file search, the director and the sprite
// factory are global, so they are set up before and put back after each test.
const fs::path kContent = fs::path(VELMORA_BIN_DIR) / "content";

// Sprite frames without textures: the layout does not depend on the pictures.
ve::Node* frameless(const std::string&) {
    return ve::Node::create();
}

class ContentPackPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        ve::FileUtils::resetInstance();
        // Makes "Animations/plant.gaf" resolve inside the pack; the search path is given with its
        // closing slash.
        ve::FileUtils::getInstance()->setSearchPaths({kContent.string() + "/"});
        ve::Director::resetInstance();
        // Has to be in place before place() builds an object, or the player would ask for real
        // sprite frames, which no test here loads.
        ve::GafPlayer::setSpriteFactory(&frameless);
        scene_ = ve::Scene::create();
        ve::Director::getInstance()->runWithScene(scene_.get());
        ve::Director::getInstance()->mainLoop(0);
    }
    void TearDown() override {
        // Lets go of the scene while the director still exists, then resets the director. The
        // factory is cleared too, so that later tests in the same process do not get empty nodes.
        scene_ = nullptr;
        ve::Director::resetInstance();
        ve::GafPlayer::setSpriteFactory(nullptr);
        ve::FileUtils::resetInstance();
    }

    // The object as the game builds it: loaded at the HD scale, placed and sized on the screen.
    GafObject* place(const std::string& file, float size) {
        GafAsset* asset = GafAsset::create("Animations/" + file, 0.5f);
        // ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // here and null is returned; callers stop on it with their own ASSERT_NE.
        EXPECT_NE(asset, nullptr) << file;
        if (asset == nullptr) {
            return nullptr;
        }
        GafObject* object = GafObject::create(asset);
        object->setScale(size);
        // The insect test measures against this point, so the two have to change together.
        object->setPosition(Vec2(100, 60));
        scene_->addChild(object);
        return object;
    }

    static Vec2 world(const GafObject* part) { return part->convertToWorldSpace(Vec2::ZERO); }

    RefPtr<ve::Scene> scene_;
};

TEST_F(ContentPackPlayer, PlantLaysItsHeadOutAboveItsBushFromFrame215) {
    GafObject* plant = place("plant.gaf", 0.15f);
    ASSERT_NE(plant, nullptr);
    plant->setFrame(215);
    GafObject* head = plant->getObjectByName("head");
    ASSERT_NE(head, nullptr);
    const Vec2 centre = world(plant->getObjectByName("head_center"));
    const Vec2 top = world(plant->getObjectByName("top_anchor"));
    const Vec2 foot = world(plant->getObjectByName("down_anchor"));
    const Vec2 bush = world(plant->getObjectByName("anchor"));
    EXPECT_TRUE(centre.x != 0 && centre.y != 0);
    // World y grows upwards: the top lies above the head's centre, and the centre above the foot.
    EXPECT_GT(top.y, centre.y);
    EXPECT_GT(centre.y, foot.y);
    EXPECT_NEAR(foot.x, bush.x, 1.0f);
    // One-sided: the foot may lie below the bush's anchor, but has to stay less than 5 units above
    // it.
    EXPECT_LT(foot.y - bush.y, 5.0f) << "the stem's foot sits in the bush";
    // The head is a few tens of design units tall at the plant's size.
    EXPECT_GT(top.y - foot.y, 20.0f);
    EXPECT_LT(top.y - foot.y, 80.0f);
    for (const char* sequence : {"HeadIdle1", "HeadAttackOpen", "HeadAttackLand"}) {
        // The same shift of 109 that the content test finds in the file, here as the player
        // reports it.
        EXPECT_EQ(head->getStartFrame(std::string(sequence) + "_armored"),
                  head->getStartFrame(sequence) + 109)
            << sequence;
    }
    GafObject* leaves = plant->getObjectByName("leafs_back");
    ASSERT_NE(leaves, nullptr);
    EXPECT_EQ(leaves->getStartFrame("LeafsIdle_armored"), leaves->getStartFrame("LeafsIdle") + 92);
    EXPECT_TRUE(head->playSequence("flower_die", false));
}

TEST_F(ContentPackPlayer, InsectsFlyAndKeepTheirCollisionCentreOnTheBody) {
    for (const char* file : {"fly.gaf", "wasp.gaf", "wasp2.gaf", "bee.gaf", "dragonfly.gaf"}) {
        GafObject* insect = place(file, 0.12f);
        ASSERT_NE(insect, nullptr) << file;
        EXPECT_TRUE(insect->playSequence("fly", true)) << file;
        // Advances the animation once, so the position is read from a playing sequence.
        insect->step();
        const Vec2 centre = world(insect->getObjectByName("collision"));
        // The centre has to stay within 15 units of the placed point: x from 85 to 115 and y from
        // 45 to 75.
        EXPECT_NEAR(centre.x, 100.0f, 15.0f) << file;
        EXPECT_NEAR(centre.y, 60.0f, 15.0f) << file;
    }
    GafObject* wasp = place("wasp.gaf", 0.12f);
    ASSERT_NE(wasp, nullptr);
    EXPECT_NE(wasp->getObjectByName("sting"), nullptr);
}

TEST_F(ContentPackPlayer, LampPlaysItsFourSequences) {
    GafObject* lamp = place("lamp.gaf", 0.22f);
    ASSERT_NE(lamp, nullptr);
    for (const char* sequence : {"start", "bolt", "move", "idle"}) {
        // Each sequence is started on the same lamp, so switching from one to the next is
        // exercised as well.
        EXPECT_TRUE(lamp->playSequence(sequence, false)) << sequence;
    }
    EXPECT_NE(lamp->getObjectByName("anchor"), nullptr);
}

}  // namespace
