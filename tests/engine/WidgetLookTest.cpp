/*
 * Checks what buttons and nine-slice panels show: which image a button displays in each state, its
 * size and tint, and the vertices a panel sends to the render device. The fixture writes small PNG
 * files and a sheet with two frames, loads the sheet and runs a scene. The button tests ask the
 * widgets directly. The panel tests install a renderer, reload the caches, draw one frame and read
 * the vertices recorded by the null device, so they have to keep that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        // panel.png is a trimmed frame: 20 x 10 pixels are stored at (0, 20) in the sheet, out of
        // a 30 x 14 picture where they sit at (6, 3) from the top left. The offset is the distance
        // between the two centres with y up: 6 + 10 - 15 = 1 and 7 - (3 + 5) = -1.
        assets.writeText(
            "ui.plist", sheetText(2, "ui.png",
                                  format2Frame("play.png", "{{0,0},{40,20}}", "{0,0}", false,
                                               "{{0,0},{40,20}}", "{40,20}") +
                                      format2Frame("panel.png", "{{0,20},{20,10}}", "{1,-1}", false,
                                                   "{{6,3},{20,10}}", "{30,14}")));
        ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist");
        scene = runScene();
    }
    void TearDown() override {
        // The caches outlive a test, and the next one writes its pictures anew under the same
        // names.
        ve::SpriteFrameCache::resetInstance();
        ve::TextureCache::resetInstance();
        EngineTest::TearDown();
    }
    // Built before SetUp runs and destroyed after TearDown, so the folder is on the search paths
    // for the whole test.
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
    // The touch lands on the button's own position, and the pressed image shows until the touch
    // ends.
    director()->getEventDispatcher()->dispatchTouchBegan(0, {50, 50});
    EXPECT_EQ(button->getShownRenderer(), button->getRendererClicked());
    director()->getEventDispatcher()->dispatchTouchEnded(0, {50, 50});
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    // No disabled image: the normal one shows.
    button->setEnabled(false);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    // Loaded while the button is already disabled, so the shown image has to change without
    // another state change.
    button->loadTextureDisabled("normal.png");
    EXPECT_EQ(button->getShownRenderer(), button->getRendererDisabled());
}

// Without a disabled picture a not-bright button shows its normal one greyed; a disabled but bright
// one keeps its look, and brightness back takes the grey off.
TEST_F(WidgetLookTest, ANotBrightButtonWithoutADisabledPictureIsGreyed) {
    Button* button = Button::create("normal.png", "pressed.png");
    ASSERT_NE(button, nullptr);
    scene->addChild(button);
    // The tint expected on the normal image when it stands in for a missing disabled one.
    const ve::Color3B grey{166, 166, 166};
    button->setBright(false);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererNormal());
    EXPECT_EQ(button->getRendererNormal()->getColor(), grey);
    button->setBright(true);
    EXPECT_EQ(button->getRendererNormal()->getColor(), ve::Color3B::WHITE);
    // Disabling is not the same as taking brightness away: the colour stays white.
    button->setEnabled(false);
    EXPECT_EQ(button->getRendererNormal()->getColor(), ve::Color3B::WHITE);
    button->setEnabled(true);
    button->loadTextureDisabled("normal.png");
    button->setBright(false);
    EXPECT_EQ(button->getShownRenderer(), button->getRendererDisabled());
    // A picture made for the disabled state is shown as it is, without the grey on top.
    EXPECT_EQ(button->getRendererDisabled()->getColor(), ve::Color3B::WHITE);
}

TEST_F(WidgetLookTest, ButtonFromFramesTakesTheFrameSizeAndSwapsTextures) {
    // With PLIST the names are frames of the loaded sheet, not files; the empty names leave the
    // pressed and disabled images without a picture.
    Button* button = Button::create("play.png", "", "", Res::PLIST);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), ve::Size(40, 20));
    EXPECT_EQ(button->getRendererClicked()->getTexture(), nullptr);  // empty image
    ASSERT_TRUE(button->loadTextureNormal("normal.png"));
    EXPECT_EQ(button->getContentSize(), ve::Size(30, 10));
    ve::ScopedLogCapture log;
    // A failed load reports false and names the file in the log, and the button keeps the size of
    // the picture it had.
    EXPECT_FALSE(button->loadTextureNormal("gone.png"));
    EXPECT_TRUE(log.contains("gone.png"));
    EXPECT_EQ(button->getContentSize(), ve::Size(30, 10));
    EXPECT_EQ(Button::create("gone.png"), nullptr);
}

TEST_F(WidgetLookTest, ButtonRenderersTakeTheirOwnGlobalZ) {
    Button* button = Button::create("normal.png", "pressed.png");
    button->getRendererNormal()->setGlobalZOrder(7);
    button->setTitleText("Play");
    // The title is checked only if setting the text produced a renderer for it.
    if (button->getTitleRenderer() != nullptr) {
        EXPECT_EQ(button->getTitleText(), "Play");
        EXPECT_EQ(button->getTitleRenderer()->getParent(), button);
    }
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getGlobalZOrder(), 7);
    // The order given to the image stays on the image: the button keeps 0, and setting a title
    // changes neither.
    EXPECT_FLOAT_EQ(button->getGlobalZOrder(), 0);
    EXPECT_EQ(button->getRendererNormal()->getParent(), button);
}

TEST_F(WidgetLookTest, NineSliceKeepsItsCornersAndStretchesTheMiddle) {
    director()->setRenderer(std::make_unique<ve::Renderer>());
    // The cast relies on a renderer made without arguments using the null device.
    auto* device = static_cast<ve::NullRenderDevice*>(director()->getRenderer()->getDevice());
    device->setRecordVertices(true);
    ve::TextureCache::resetInstance();  // textures again, now with handles
    // The insets are the middle part measured from the top left: 5 units stay on the left, 30 - 5
    // - 20 = 5 on the right, 2 at the top and 10 - 2 - 6 = 2 at the bottom.
    ve::ui::Scale9Sprite* panel = ve::ui::Scale9Sprite::create("normal.png", {5, 2, 20, 6});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getOriginalSize(), ve::Size(30, 10));
    panel->setContentSize({100, 40});
    // Puts the panel's lower left corner at the scene's origin, so vertex positions equal
    // positions inside the panel.
    panel->setAnchorPoint(ve::Vec2::ZERO);
    scene->addChild(panel);
    frames(1);
    ASSERT_EQ(device->draws().size(), 1u);
    const auto& vertices = device->draws()[0].vertices;
    // Four columns by four rows, stored row by row from the top: index 4 starts the second row and
    // index 8 the third.
    ASSERT_EQ(vertices.size(), 16u);
    EXPECT_FLOAT_EQ(vertices[1].x, 5);   // left column keeps its 5 units
    EXPECT_FLOAT_EQ(vertices[2].x, 95);  // right column keeps its 5 units
    EXPECT_FLOAT_EQ(vertices[4].y, 38);  // top row keeps its 2 units
    EXPECT_FLOAT_EQ(vertices[8].y, 2);   // bottom row keeps its 2 units
    // The texture coordinate stays at the inset of the picture, however wide the panel is.
    EXPECT_FLOAT_EQ(vertices[1].u, 5.0f / 30);

    panel->setContentSize({6, 40});  // narrower than both caps: they shrink together
    frames(1);
    // The caps need 5 + 5 = 10 units but have 6, so each shrinks by 6 / 10 to 3 and nothing is
    // left for the middle. Read from draws() again, since the reference above was taken for the
    // earlier frame.
    EXPECT_FLOAT_EQ(device->draws()[0].vertices[1].x, 3);
}

// Where the grid lines of a nine-slice panel land: its columns' x and its rows' y (top first).
struct NineSliceCase {
    const char* what;
    const char* image;  // a file, or a frame of the sheet when it ends in "panel.png"
    // The middle part in units of the untrimmed picture, from its top left; an empty rectangle
    // asks for the default insets.
    ve::Rect capInsets;
    ve::Size size;
    bool sliced;
    // Together with rows this also gives the expected vertex count, as a grid line that falls away
    // takes its vertices with it.
    std::vector<float> columns;
    std::vector<float> rows;
};

// Gets the pictures, sheet and scene from WidgetLookTest and one row of the table as its
// parameter.
class NineSliceTest : public WidgetLookTest, public ::testing::WithParamInterface<NineSliceCase> {};

TEST_P(NineSliceTest, PlacesItsGridLines) {
    const NineSliceCase& c = GetParam();
    director()->setRenderer(std::make_unique<ve::Renderer>());
    auto* device = static_cast<ve::NullRenderDevice*>(director()->getRenderer()->getDevice());
    device->setRecordVertices(true);
    ve::TextureCache::resetInstance();  // textures again, now with handles
    // The frames loaded in SetUp belong to textures from before the renderer, so the sheet is read
    // again too.
    ve::SpriteFrameCache::resetInstance();
    ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist");
    ve::ui::Scale9Sprite* panel =
        std::string(c.image) == "panel.png"
            ? ve::ui::Scale9Sprite::createWithSpriteFrameName(c.image, c.capInsets)
            : ve::ui::Scale9Sprite::create(c.image, c.capInsets);
    ASSERT_NE(panel, nullptr);
    panel->setScale9Enabled(c.sliced);
    panel->setContentSize(c.size);
    panel->setAnchorPoint(ve::Vec2::ZERO);
    scene->addChild(panel);
    frames(1);
    ASSERT_EQ(device->draws().size(), 1u);
    const auto& vertices = device->draws()[0].vertices;
    // Fatal, because the loops below index the vertices by these counts.
    ASSERT_EQ(vertices.size(), c.columns.size() * c.rows.size()) << c.what;
    for (size_t column = 0; column < c.columns.size(); ++column) {
        // The first row is enough for the columns' x, and below the first vertex of each row for
        // its y. The tolerance is for values such as 10 / 3.
        EXPECT_NEAR(vertices[column].x, c.columns[column], 1e-4) << c.what << " column " << column;
    }
    for (size_t row = 0; row < c.rows.size(); ++row) {
        EXPECT_NEAR(vertices[row * c.columns.size()].y, c.rows[row], 1e-4)
            << c.what << " row " << row;
    }
}

// Clamped: from x = 5 only 25 of the 40 units fit, so no right or bottom cap is left and three
// lines remain each way. Thirds: 30 / 3 = 10 and 10 / 3. Slicing off: the same grid, but its caps
// double with the picture, 5 to 10 and 2 to 4. Trimmed: the caps are 8 wide, so the picture's x of
// 6, 8, 22 and 26 land at 6, 8, 60 - 8 = 52 and 52 + 4 = 56; its y of 3, 4, 10 and 13 land at 25,
// 24, 4 and 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NineSliceTest,
    ::testing::Values(NineSliceCase{"insets beyond the picture are clamped into it",
                                    "normal.png",
                                    {5, 2, 40, 20},
                                    {100, 40},
                                    true,
                                    {0, 5, 100},
                                    {40, 38, 0}},
                      NineSliceCase{"no insets take the middle third",
                                    "normal.png",
                                    ve::Rect::ZERO,
                                    {90, 30},
                                    true,
                                    {0, 10, 80, 90},
                                    {30, 30 - 10.0f / 3, 10.0f / 3, 0}},
                      NineSliceCase{"nine-slicing off stretches the whole picture",
                                    "normal.png",
                                    {5, 2, 20, 6},
                                    {60, 20},
                                    false,
                                    {0, 10, 50, 60},
                                    {20, 16, 4, 0}},
                      // 20 x 10 stored of a 30 x 14 picture, from (6, 3): only the stored part is
                      // drawn, where the untrimmed picture's slicing puts it.
                      NineSliceCase{"a trimmed frame draws its stored part in place",
                                    "panel.png",
                                    {8, 4, 14, 6},
                                    {60, 28},
                                    true,
                                    {6, 8, 52, 56},
                                    {25, 24, 4, 1}}));

TEST_F(WidgetLookTest, NineSliceOfATrimmedFrameHasThePictureSizeAndItsStoredPixels) {
    director()->setRenderer(std::make_unique<ve::Renderer>());
    auto* device = static_cast<ve::NullRenderDevice*>(director()->getRenderer()->getDevice());
    device->setRecordVertices(true);
    ve::TextureCache::resetInstance();
    ve::SpriteFrameCache::resetInstance();
    ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.plist");
    ve::ui::Scale9Sprite* panel = ve::ui::Scale9Sprite::createWithSpriteFrameName("panel.png");
    ASSERT_NE(panel, nullptr);
    // Both sizes are those of the untrimmed picture, not the 20 x 10 that the sheet stores.
    EXPECT_EQ(panel->getOriginalSize(), ve::Size(30, 14));
    EXPECT_EQ(panel->getContentSize(), ve::Size(30, 14));
    panel->setAnchorPoint(ve::Vec2::ZERO);
    scene->addChild(panel);
    frames(1);
    ASSERT_EQ(device->draws().size(), 1u);
    const auto& vertices = device->draws()[0].vertices;
    // The stored rectangle (0, 20) to (20, 30) of the 64 x 64 sheet, top-left to bottom-right.
    EXPECT_FLOAT_EQ(vertices.front().u, 0);
    // v counts from the top of the sheet, so the first vertex, the top left one, has the smaller
    // value.
    EXPECT_FLOAT_EQ(vertices.front().v, 20.0f / 64);
    EXPECT_FLOAT_EQ(vertices.back().u, 20.0f / 64);
    EXPECT_FLOAT_EQ(vertices.back().v, 30.0f / 64);
}

}  // namespace
