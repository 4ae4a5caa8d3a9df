// Draws a test scene in a real window through OpenGL and checks the frame read back from it.
// Needs a display: CI runs it under xvfb-run with Mesa's software renderer; without a display it
// is skipped. The frame is also written to build/.../screenshot_scene.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "EngineTestSupport.h"
#include "TestAssets.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/FontCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Button.h"

namespace {

using velmora_test::format2Frame;
using velmora_test::sheetText;

// Used for the window and for the design resolution, so one design unit is one pixel.
constexpr int kWidth = 400;
constexpr int kHeight = 640;
const ve::Color3B kBackground{20, 30, 90};

struct Pixel {
    int r, g, b;
};

// A 64 x 64 sheet of four 32 x 32 frames: red, green, yellow (the button) and cyan (the bar).
std::vector<uint8_t> sheetPixels() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool right = x >= 32;
            const bool bottom = y >= 32;
            const uint8_t r = !bottom ? (right ? 0 : 255) : (right ? 0 : 255);
            const uint8_t g = !bottom ? (right ? 255 : 0) : 255;
            const uint8_t b = bottom && right ? 255 : 0;
            // Full alpha keeps the sheet's colours unchanged by premultiplication, so they can be
            // compared with plain constants.
            pixels.insert(pixels.end(), {r, g, b, 255});
        }
    }
    return pixels;
}

class ScreenshotTest : public ve::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Sets the factory that `createWithRect` uses, so it has to come first. The cast further
        // down relies on it.
        ve::DesktopGLView::install();
        ve::GLView* view = ve::GLView::createWithRect("Game", ve::Rect(0, 0, kWidth, kHeight));
        if (view->isHeadless()) {
            // Skipping leaves SetUp and passes over the test body, but TearDown still runs, so
            // nothing there may depend on `window`.
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        if (ve::FontCache::findSystemFontPath().empty()) {
            GTEST_SKIP() << "no system font";
        }
        window = static_cast<ve::DesktopGLView*>(view);
        director()->setOpenGLView(view);
        director()->setDesignResolutionSize(kWidth, kHeight);
        director()->setClearColor(ve::Color4F(kBackground, 1));

        // The files must exist before the plist is loaded, because it refers to the sheet by name.
        // The frame rectangles count from the sheet's top left corner, and none is trimmed or
        // rotated.
        assets.writePngPixels("sheet.png", 64, 64, sheetPixels());
        assets.writePng("magenta.png", 200, 200, {255, 0, 255, 255});
        assets.writeText("sheet.plist",
                         sheetText(2, "sheet.png",
                                   format2Frame("red.png", "{{0,0},{32,32}}", "{0,0}", false,
                                                "{{0,0},{32,32}}", "{32,32}") +
                                       format2Frame("green.png", "{{32,0},{32,32}}", "{0,0}", false,
                                                    "{{0,0},{32,32}}", "{32,32}") +
                                       format2Frame("button.png", "{{0,32},{32,32}}", "{0,0}",
                                                    false, "{{0,0},{32,32}}", "{32,32}") +
                                       format2Frame("bar.png", "{{32,32},{32,32}}", "{0,0}", false,
                                                    "{{0,0},{32,32}}", "{32,32}")));
        ASSERT_TRUE(ve::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }

    void TearDown() override {
        ve::SpriteFrameCache::resetInstance();
        ve::TextureCache::resetInstance();
        ve::FontCache::resetInstance();
        // The GL objects go while the window's context is still there.
        director()->setRenderer(nullptr);
        // Otherwise later tests in this process would open real windows too.
        ve::GLView::setFactory(nullptr);
        EngineTest::TearDown();
    }

    // Positions are centres with y pointing up. The test repeats these numbers when it picks the
    // pixels to check, so a change here needs the same change there.
    ve::Scene* buildScene() {
        ve::Scene* scene = runScene();
        scene->addChild(ve::LayerColor::create(ve::Color4B(kBackground, 255), kWidth, kHeight));

        ve::Sprite* red = ve::Sprite::createWithSpriteFrameName("red.png");
        red->setScale(2);
        red->setPosition(100, 540);
        scene->addChild(red);
        ve::Sprite* green = ve::Sprite::createWithSpriteFrameName("green.png");
        green->setScale(2);
        green->setPosition(300, 540);
        scene->addChild(green);

        label = ve::Label::createWithSystemFont("VELMORA", "sans", 48);
        label->setTextColor(ve::Color4B::WHITE);
        label->enableOutline(ve::Color4B::BLACK, 3);
        label->setPosition(200, 420);
        scene->addChild(label);

        ve::ui::Button* button =
            ve::ui::Button::create("button.png", "", "", ve::ui::Widget::TextureResType::PLIST);
        button->setScale(3);
        button->setTitleText("OK");
        button->setTitleColor(ve::Color3B::BLACK);
        button->setPosition(200, 280);
        scene->addChild(button);

        // A sprite without a picture, used for its 60 x 60 shape.
        ve::Sprite* stencil = ve::Sprite::create();
        stencil->setTextureRect({0, 0, 60, 60});
        auto* clipper = ve::ClippingNode::create(stencil);
        clipper->setPosition(100, 150);
        // At 200 x 200 the picture reaches far beyond the stencil, so any cut seen comes from the
        // clipping.
        clipper->addChild(ve::Sprite::create("magenta.png"));
        scene->addChild(clipper);

        auto* bar = ve::ProgressTimer::create(ve::Sprite::createWithSpriteFrameName("bar.png"));
        bar->setType(ve::ProgressTimer::Type::BAR);
        // Growth starts at the left edge and runs along x only. Scaled to 128 wide around 300, the
        // bar spans 236 to 364 and ends at 300 when half full.
        bar->setMidpoint({0, 0.5f});
        bar->setBarChangeRate({1, 0});
        bar->setPercentage(50);
        bar->setScale(4, 1);
        bar->setPosition(300, 150);
        scene->addChild(bar);
        return scene;
    }

    // The frame as shown: one frame run through the director, read back before the swap.
    ve::Image* renderFrame() {
        window->updateViewport();
        frames(1);
        // Read before the swap because the back buffer's contents are undefined after it.
        ve::Image* frame = window->captureFrame();
        window->swapBuffers();
        return frame;
    }

    Pixel at(const ve::Image& image, float x, float y) const {
        // Design units are pixels here; the image's first row is the top of the window.
        const int column = static_cast<int>(x);
        // y points up but rows count from the top: y = 620 is row 640 - 1 - 620 = 19. Points must
        // lie inside the window, as nothing checks the bounds.
        const int row = kHeight - 1 - static_cast<int>(y);
        const uint8_t* p =
            image.getData().data() + (static_cast<size_t>(row) * kWidth + column) * 4;
        return {p[0], p[1], p[2]};
    }
    // Compares channel by channel, so a small shift from blending or the driver passes. The
    // channels are ints, which lets a difference be negative.
    static bool near(const Pixel& p, const ve::Color3B& c, int tolerance = 24) {
        return std::abs(p.r - c.r) <= tolerance && std::abs(p.g - c.g) <= tolerance &&
               std::abs(p.b - c.b) <= tolerance;
    }

    velmora_test::TestAssetFolder assets;
    ve::DesktopGLView* window = nullptr;
    ve::Label* label = nullptr;
};

TEST_F(ScreenshotTest, TestSceneRendersWhereItsNodesAre) {
    buildScene();
    // Holds a reference to the captured image for the rest of the test.
    ve::RefPtr<ve::Image> frame = renderFrame();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->getWidth(), kWidth);
    ASSERT_EQ(frame->getHeight(), kHeight);
    frame->saveToFile(std::string(VELMORA_BINARY_DIR) + "/screenshot_scene.png");

    std::set<int> colours;
    // Looks at one pixel in 97. As 400 is not a multiple of 97, the samples move across the
    // columns instead of staying on a few.
    for (size_t i = 0; i < frame->getData().size(); i += 4 * 97) {
        colours.insert(frame->getData()[i] << 16 | frame->getData()[i + 1] << 8 |
                       frame->getData()[i + 2]);
    }
    EXPECT_GT(colours.size(), 6u) << "the frame is blank";

    EXPECT_TRUE(near(at(*frame, 20, 620), kBackground));
    EXPECT_TRUE(near(at(*frame, 100, 540), ve::Color3B::RED));
    EXPECT_TRUE(near(at(*frame, 130, 540), ve::Color3B::RED));  // scaled to 64 x 64
    EXPECT_TRUE(near(at(*frame, 300, 540), ve::Color3B::GREEN));
    EXPECT_TRUE(near(at(*frame, 200, 580), kBackground));

    // The label: white fill and black outline inside its box, the background around it.
    const ve::Size box = label->getContentSize();
    int white = 0;
    int black = 0;
    // The box is centred on the label's position, so the loops run half its size to either side of
    // (200, 420).
    for (float y = 420 - box.height / 2; y < 420 + box.height / 2; y += 1) {
        for (float x = 200 - box.width / 2; x < 200 + box.width / 2; x += 1) {
            const Pixel p = at(*frame, x, y);
            // The bool counts as 1 or 0. Pixels on blended edges match neither colour and are left
            // out of both sums.
            white += near(p, ve::Color3B::WHITE, 30);
            black += near(p, ve::Color3B::BLACK, 30);
        }
    }
    EXPECT_GT(white, 200);
    EXPECT_GT(black, 200);
    EXPECT_TRUE(near(at(*frame, 200 - box.width / 2 - 10, 420), kBackground));
    EXPECT_TRUE(near(at(*frame, 200, 420 + box.height / 2 + 10), kBackground));

    // The button's image (96 x 96 at (200, 280)) with its dark title in the middle.
    EXPECT_TRUE(near(at(*frame, 160, 240), ve::Color3B::YELLOW));
    // The button covers 152 to 248 across and 232 to 328 up, so this point and the one before lie
    // 8 pixels inside opposite corners.
    EXPECT_TRUE(near(at(*frame, 240, 320), ve::Color3B::YELLOW));
    int title = 0;
    for (float y = 265; y < 295; y += 1) {
        for (float x = 170; x < 230; x += 1) {
            // The wider tolerance also accepts the softened edges of the thin letters.
            title += near(at(*frame, x, y), ve::Color3B::BLACK, 60);
        }
    }
    EXPECT_GT(title, 30) << "the title is not drawn over the button";

    // The clipped sprite shows inside the 60 x 60 stencil only.
    EXPECT_TRUE(near(at(*frame, 100, 150), ve::Color3B::MAGENTA));
    // The stencil covers 70 to 130 across and 120 to 180 up, so this is 5 pixels inside its
    // corner.
    EXPECT_TRUE(near(at(*frame, 125, 175), ve::Color3B::MAGENTA));
    // This point and the next lie outside the stencil but still within the magenta picture, so
    // they show background only if clipping works.
    EXPECT_TRUE(near(at(*frame, 140, 150), kBackground));
    EXPECT_TRUE(near(at(*frame, 100, 200), kBackground));

    // The bar (128 x 32 at (300, 150)) is filled over its left half.
    EXPECT_TRUE(near(at(*frame, 250, 150), {0, 255, 255}));
    // The fill ends at x = 300, and the points at 290 and 310 test that edge closely from both
    // sides.
    EXPECT_TRUE(near(at(*frame, 290, 150), {0, 255, 255}));
    EXPECT_TRUE(near(at(*frame, 310, 150), kBackground));
    EXPECT_TRUE(near(at(*frame, 350, 150), kBackground));
}

TEST_F(ScreenshotTest, SpritesOfOneSheetAreDrawnInFewCalls) {
    ve::Scene* scene = runScene();
    for (int i = 0; i < 200; ++i) {
        // The frames alternate but come from the same sheet, so the texture never changes and all
        // 200 sprites fit in one draw call.
        ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName(i % 2 ? "red.png" : "green.png");
        // Twenty columns 20 apart and ten rows 40 apart, from (0, 0) to (380, 360), which keeps
        // the sprites' centres inside the window.
        sprite->setPosition(static_cast<float>(i % 20) * 20, static_cast<float>(i / 20) * 40);
        scene->addChild(sprite);
    }
    renderFrame();
    EXPECT_EQ(director()->getRenderer()->getDrawCallCount(), 1u);
}

}  // namespace
