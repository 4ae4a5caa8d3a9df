/*
 * Checks how buttons and nine-slice sprites pick, size and draw their images. The fixture writes
 * small PNGs and a frame sheet to an asset folder, registers the sheet with the sprite frame cache
 * and runs a scene. The button tests read back renderers, sizes and textures. The nine-slice test
 * swaps in a renderer with a null device and inspects the vertices recorded for a frame. Both
 * image caches are singletons, so teardown resets them.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "TestAssets.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

using ve::ui::Button;
using velmora_test::format2Frame;
using velmora_test::sheetText;
using Res = ve::ui::Widget::TextureResType;

class WidgetLookTest : public ve::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets.writePng("normal.png", 30, 10);
        assets.writePng("pressed.png", 30, 10);
        assets.writePng("ui.png", 64, 64);
        // The frame's rectangle and its source size agree at 40 x 20, so nothing is trimmed and a
        // button made from it measures the same. The sheet must be written before the frame cache
        // reads it below.
        assets.writeText("ui.plist", sheetText(2, "ui.png",
                                               format2Frame("play.png", "{{0,0},{40,20}}", "{0,0}",
                                                            false, "{{0,0},{40,20}}", "{40,20}")));
        ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist");
        scene = runScene();
    }
    void TearDown() override {
        // Both caches outlive a test; frames and textures loaded under these names would otherwise
        // still answer in the next one.
        ve::SpriteFrameCache::resetInstance();
        ve::TextureCache::resetInstance();
        EngineTest::TearDown();
    }
    velmora_test::TestAssetFolder assets;
    ve::Scene* scene = nullptr;
};

TEST_F(WidgetLookTest, ButtonShowsTheImageOfItsState) {
    Button* button = Button::create("normal.png", "pressed.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), ve::Size(30, 10));
    button->setPosition(50, 50);
    scene->addChild(button);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    director()->getEventDispatcher()->dispatchTouchBegan(0, {50, 50});
    EXPECT_EQ(button->getShownRenderer(), button->getRendererClicked());
    director()->getEventDispatcher()->dispatchTouchEnded(0, {50, 50});
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    // No disabled image: the normal one shows.
    button->setEnabled(false);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    // The button is already disabled here, so loading the image alone has to switch the renderer,
    // without another setEnabled().
    button->loadTextureDisabled("normal.png");
    EXPECT_EQ(button->getShownRenderer(), button->getRendererDisabled());
}

TEST_F(WidgetLookTest, ButtonFromFramesTakesTheFrameSizeAndSwapsTextures) {
    // With PLIST the name is looked up among the sprite frames; no play.png exists as a file of
    // its own.
    Button* button = Button::create("play.png", "", "", Res::PLIST);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), ve::Size(40, 20));
    EXPECT_EQ(button->getRendererClicked()->getTexture(), nullptr);  // empty image
    // Without a type the name is a file's. The size follows the new image, from 40 x 20 to 30 x
    // 10.
    ASSERT_TRUE(button->loadTextureNormal("normal.png"));
    EXPECT_EQ(button->getContentSize(), ve::Size(30, 10));
    ve::ScopedLogCapture log;
    // A failed load returns false and logs the name, but the size of the previous image stays.
    EXPECT_FALSE(button->loadTextureNormal("gone.png"));
    EXPECT_TRUE(log.contains("gone.png"));
    EXPECT_EQ(button->getContentSize(), ve::Size(30, 10));
    EXPECT_EQ(Button::create("gone.png"), nullptr);
}

TEST_F(WidgetLookTest, ButtonRenderersTakeTheirOwnGlobalZ) {
    Button* button = Button::create("normal.png", "pressed.png");
    button->getRendererNormal()->setGlobalZOrder(7);
    button->setTitleText("Play");
    // Text and parent are checked only where a title renderer exists.
    if (button->getTitleRenderer() != nullptr) {
        EXPECT_EQ(button->getTitleText(), "Play");
        EXPECT_EQ(button->getTitleRenderer()->getParent(), button);
    }
    // The order stays on the child it was set on: setting a title does not reset it, and the
    // button itself remains at 0.
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getGlobalZOrder(), 7);
    EXPECT_FLOAT_EQ(button->getGlobalZOrder(), 0);
    EXPECT_EQ(button->getRendererNormal()->getParent(), button);
}

TEST_F(WidgetLookTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    director()->setRenderer(std::make_unique<ve::Renderer>());
    auto* device = static_cast<ve::NullRenderDevice*>(director()->getRenderer()->getDevice());
    device->setRecordVertices(true);
    // Has to follow the renderer swap and precede the panel, which loads its image on creation.
    ve::TextureCache::resetInstance();  // textures again, now with handles
    // The rectangle is the stretchable middle: 5 + 20 leaves 5 of the 30 columns on the right, and
    // 2 + 6 leaves 2 of the 10 rows.
    ve::ui::Scale9Sprite* panel = ve::ui::Scale9Sprite::create("normal.png", {5, 2, 20, 6});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getOriginalSize(), ve::Size(30, 10));
    panel->setContentSize({100, 40});
    panel->setAnchorPoint(ve::Vec2::ZERO);
    scene->addChild(panel);
    frames(1);
    ASSERT_EQ(device->draws().size(), 1u);
    const auto& vertices = device->draws()[0].vertices;
    // A grid of 4 x 4 points, row by row from the top: index 1 is the second point of the top row,
    // 4 starts the second row and 8 the third.
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_FLOAT_EQ(vertices[1].x, 5);   // left column keeps its 5 units
    EXPECT_FLOAT_EQ(vertices[2].x, 95);  // right column keeps its 5 units
    EXPECT_FLOAT_EQ(vertices[4].y, 38);  // top row keeps its 2 units
    EXPECT_FLOAT_EQ(vertices[8].y, 2);   // bottom row keeps its 2 units
    EXPECT_FLOAT_EQ(vertices[1].u, 5.0f / 30);

    // The caps need 5 + 5 = 10 units but get 6, so each is scaled by 0.6 to 3.
    panel->setContentSize({6, 40});  // narrower than both caps: they shrink together
    frames(1);
    EXPECT_FLOAT_EQ(device->draws()[0].vertices[1].x, 3);
}

}  // namespace
