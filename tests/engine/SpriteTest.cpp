/*
 * Checks how a sprite turns trimming, offset, rotation and flipping into the corners of its quad,
 * and what then reaches the render device. The geometry tests read getQuad directly, while the
 * drawing tests give the director a Renderer, run one or more frames and look at the recorded
 * draws or the draw call count. Frame names are resolved through the cache that SetUp fills. In
 * the 100 x 50 sheet one pixel is 0.01 in u and 0.02 in v, from which the expected coordinates
 * follow.
 */
#include "engine/nodes/Sprite.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "TestAssets.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace {

using velmora_test::format2Frame;
using velmora_test::sheetText;

// A sheet of 100 x 50 pixels: "leaf.png" is trimmed (20 x 10 of 30 x 14, moved by (1, -2)),
// "stem.png" lies rotated.
class SpriteTest : public ve::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.writePng("sheet.png", 100, 50);
        assets.writeText("sheet.plist",
                         sheetText(2, "sheet.png",
                                   format2Frame("leaf.png", "{{10,20},{20,10}}", "{1,-2}", false,
                                                "{{6,4},{20,10}}", "{30,14}") +
                                       format2Frame("stem.png", "{{50,0},{8,16}}", "{0,0}", true,
                                                    "{{0,0},{8,16}}", "{8,16}")));
        // Comes after both files are written, because it reads the plist and the image it names.
        ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist");
    }
    void TearDown() override {
        // Runs in the reverse order of SetUp: frames refer to textures, so their cache goes first,
        // and the base fixture comes last.
        ve::SpriteFrameCache::resetInstance();
        ve::TextureCache::resetInstance();
        EngineTest::TearDown();
    }
    velmora_test::TestAssetFolder assets;
};

TEST_F(SpriteTest, TrimmedFrameKeepsItsOriginalSizeAndSitsAtItsOffset) {
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName("leaf.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), ve::Size(30, 14));
    // Corner 0 is the bottom left, corner 1 the bottom right and corner 3 the top right.
    const ve::RenderQuad& quad = sprite->getQuad();
    // Centred in 30 x 14 ((5, 2) to (25, 12)), then moved by the offset.
    EXPECT_FLOAT_EQ(quad[0].x, 6);
    EXPECT_FLOAT_EQ(quad[0].y, 0);
    EXPECT_FLOAT_EQ(quad[3].x, 26);
    EXPECT_FLOAT_EQ(quad[3].y, 10);
    // Texture coordinates of the frame's rectangle; v grows down the sheet.
    EXPECT_FLOAT_EQ(quad[0].u, 0.1f);
    // The rectangle starts at (10, 20) and is 20 x 10, so u runs from 10/100 to 30/100. The lower
    // edge is v = (20 + 10)/50 = 0.6 and the upper one 20/50 = 0.4.
    EXPECT_FLOAT_EQ(quad[0].v, 0.6f);
    EXPECT_FLOAT_EQ(quad[3].u, 0.3f);
    EXPECT_FLOAT_EQ(quad[3].v, 0.4f);
}

TEST_F(SpriteTest, FlippingMirrorsTextureAndOffset) {
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName("leaf.png");
    sprite->setFlippedX(true);
    const ve::RenderQuad& quad = sprite->getQuad();
    // The trimmed picture begins at x = 5 when centred; the flip turns the offset of +1 into -1,
    // which gives 4 instead of 6.
    EXPECT_FLOAT_EQ(quad[0].x, 4);
    EXPECT_FLOAT_EQ(quad[0].u, 0.3f);
    EXPECT_FLOAT_EQ(quad[1].u, 0.1f);
    sprite->setFlippedY(true);
    // The bottom corner now reads the upper edge of the frame, 0.4 where it was 0.6.
    EXPECT_FLOAT_EQ(sprite->getQuad()[0].v, 0.4f);
}

TEST_F(SpriteTest, RotatedFrameReadsItsPixelsTurned) {
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName("stem.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), ve::Size(8, 16));
    const ve::RenderQuad& quad = sprite->getQuad();
    // In the sheet the 8 x 16 picture covers 16 x 8 pixels from (50, 0).
    EXPECT_FLOAT_EQ(quad[0].u, 0.5f);
    // Turned pixels pair the corners differently: the bottom left reads the top left of the area,
    // (50/100, 0), and the top right reads its bottom right, (66/100, 8/50).
    EXPECT_FLOAT_EQ(quad[0].v, 0.0f);
    EXPECT_FLOAT_EQ(quad[3].u, 0.66f);
    EXPECT_FLOAT_EQ(quad[3].v, 0.16f);
}

TEST_F(SpriteTest, SettingAFrameOrTextureChangesWhatIsShown) {
    ve::Sprite* sprite = ve::Sprite::create("sheet.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), ve::Size(100, 50));
    sprite->setSpriteFrame("leaf.png");
    EXPECT_EQ(sprite->getContentSize(), ve::Size(30, 14));
    EXPECT_TRUE(sprite->isFrameDisplayed(
        ve::SpriteFrameCache::getInstance()->getSpriteFrameByName("leaf.png")));
    // A plain rectangle has no trimming, so the size follows it and the original 30 x 14 of the
    // frame no longer counts.
    sprite->setTextureRect({0, 0, 10, 10});
    EXPECT_EQ(sprite->getContentSize(), ve::Size(10, 10));
    ve::ScopedLogCapture log;
    // An unknown name is logged and leaves the sprite as it was, at 10 x 10.
    sprite->setSpriteFrame("nothing.png");
    EXPECT_EQ(sprite->getContentSize(), ve::Size(10, 10));
    EXPECT_TRUE(log.contains("nothing.png"));
}

TEST_F(SpriteTest, MissingFileOrFrameYieldsNull) {
    ve::ScopedLogCapture log;
    EXPECT_EQ(ve::Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(ve::Sprite::createWithSpriteFrameName("absent_frame.png"), nullptr);
    EXPECT_EQ(ve::Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_TRUE(log.contains("absent.png"));
    EXPECT_TRUE(log.contains("absent_frame.png"));
}

TEST_F(SpriteTest, EmptySpriteDrawsNothingUntilItHasARectangle) {
    director()->setRenderer(std::make_unique<ve::Renderer>());
    // The device belongs to the renderer, so it is fetched after setRenderer. The static_cast
    // holds only while a default-constructed Renderer works on a NullRenderDevice.
    auto* device = static_cast<ve::NullRenderDevice*>(director()->getRenderer()->getDevice());
    ve::Scene* scene = runScene();
    ve::Sprite* sprite = ve::Sprite::create();
    EXPECT_EQ(sprite->getContentSize(), ve::Size::ZERO);
    scene->addChild(sprite);
    frames(1);
    EXPECT_TRUE(device->draws().empty());
    sprite->setTextureRect({0, 0, 5, 5});
    frames(1);
    ASSERT_EQ(device->draws().size(), 1u);
    EXPECT_EQ(device->draws()[0].texture, 0u);  // the white texel
}

TEST_F(SpriteTest, ColourAndOpacityTintTheQuadPremultiplied) {
    director()->setRenderer(std::make_unique<ve::Renderer>());
    auto* device = static_cast<ve::NullRenderDevice*>(director()->getRenderer()->getDevice());
    // Has to be switched on before the frame runs, since the vertices are read from its record
    // afterwards.
    device->setRecordVertices(true);
    ve::Scene* scene = runScene();
    ve::Sprite* sprite = ve::Sprite::create("sheet.png");
    sprite->setColor({255, 0, 100});
    sprite->setOpacity(128);
    scene->addChild(sprite);
    frames(1);
    ASSERT_EQ(device->draws().size(), 1u);
    const ve::RenderVertex& vertex = device->draws()[0].vertices[0];
    // Each colour channel is scaled by 128/255: 255 becomes 128, 0 stays 0 and 100 becomes 50.2,
    // stored as 50. Alpha is the opacity itself.
    EXPECT_EQ(vertex.r, 128);
    EXPECT_EQ(vertex.g, 0);
    EXPECT_EQ(vertex.b, 50);
    EXPECT_EQ(vertex.a, 128);
}

TEST_F(SpriteTest, SpritesOfOneSheetBatchIntoOneDrawCall) {
    director()->setRenderer(std::make_unique<ve::Renderer>());
    ve::Scene* scene = runScene();
    // Upright and rotated frames alternate, which must not split the batch: both use one texture
    // and differ only in their vertices.
    for (int i = 0; i < 50; ++i) {
        scene->addChild(ve::Sprite::createWithSpriteFrameName(i % 2 ? "leaf.png" : "stem.png"));
    }
    frames(1);
    EXPECT_EQ(director()->getRenderer()->getDrawCallCount(), 1u);
}

}  // namespace
