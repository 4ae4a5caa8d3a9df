// Nodes drawn through OpenGL in a small window, read back pixel by pixel (skipped without a
// display; CI runs it under xvfb-run).
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "TestAssets.h"
#include "engine/base/Log.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/GLProgram.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/Renderer.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"

namespace {

// Window and design resolution share this size, so one design unit is one pixel and node positions
// can be used directly to read the image.
constexpr int kSize = 100;

// Opens a real window, draws one frame of a scene and reads the pixels back for comparison.
class GLNodesTest : public ve::testing::EngineTest {
protected:
    // The base class comes first because it resets the director that the window is then given to.
    // Skipping returns at once, so without a display neither the view nor the scene is set, and
    // the test body does not run.
    void SetUp() override {
        EngineTest::SetUp();
        window = ve::DesktopGLView::create("GL nodes", {kSize, kSize});
        if (window == nullptr) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        director()->setOpenGLView(window);
        director()->setDesignResolutionSize(kSize, kSize);
        scene = runScene();
    }
    // Textures and renderer go before the base class resets the director, because freeing OpenGL
    // objects needs a context that still exists. This also runs after a skipped SetUp.
    void TearDown() override {
        ve::TextureCache::resetInstance();
        director()->setRenderer(nullptr);
        EngineTest::TearDown();
    }
    // Draws exactly one frame and captures it, so changes to the scene must be made before the
    // call.
    ve::RefPtr<ve::Image> frame() {
        window->updateViewport();
        frames(1);
        return window->captureFrame();
    }
    // Takes y from the bottom, as nodes do, while the image stores its top row first, with four
    // bytes per pixel. In a 100 by 100 image, (20, 20) is row 79 and byte (79 * 100 + 20) * 4 =
    // 31680.
    static std::array<int, 4> at(const ve::Image& image, int x, int y) {
        const uint8_t* p =
            image.getData().data() +
            (static_cast<size_t>(image.getHeight() - 1 - y) * image.getWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // A sprite without a texture file, drawn as a plain square in the given colour.
    static ve::Sprite* square(float size, const ve::Color3B& color) {
        ve::Sprite* sprite = ve::Sprite::create();
        sprite->setTextureRect({0, 0, size, size});
        sprite->setColor(color);
        return sprite;
    }

    velmora_test::TestAssetFolder assets;
    ve::DesktopGLView* window = nullptr;
    ve::Scene* scene = nullptr;
};

TEST_F(GLNodesTest, DrawNodeShapesAreFilledAndOutlined) {
    auto* shapes = ve::DrawNode::create();
    shapes->drawSolidRect({0, 0}, {40, 40}, ve::Color4F::RED);
    // At a width of 4 the outline reaches to both sides of its edge, so the pixel at x = 50 lies
    // well within it.
    shapes->setLineWidth(4);
    shapes->drawRect({50, 50}, {90, 90}, ve::Color4F::GREEN);
    shapes->drawSolidCircle({75, 20}, 15, 0, 32, ve::Color4F::BLUE);
    scene->addChild(shapes);
    auto image = frame();
    EXPECT_EQ(at(*image, 20, 20)[0], 255);
    EXPECT_EQ(at(*image, 50, 70)[1], 255);  // on the outline
    EXPECT_EQ(at(*image, 70, 70)[1], 0);    // inside the outline
    EXPECT_EQ(at(*image, 75, 20)[2], 255);  // the circle's centre
    // This point is 13 and 12 units from the centre, a distance of about 17.7 against a radius of
    // 15, yet it lies within the bounding box, so a square drawn in place of the circle would fail
    // here.
    EXPECT_EQ(at(*image, 62, 8)[2], 0);     // outside the circle, inside its box
}

TEST_F(GLNodesTest, AlphaThresholdClipsToTheStencilsOpaquePixelsOnly) {
    // Left half transparent, right half opaque.
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            pixels.insert(pixels.end(), {255, 255, 255, uint8_t(x < 20 ? 0 : 255)});
    assets.writePngPixels("half.png", 40, 40, pixels);
    // At 1 the stencil's alpha is not looked at and the whole 40 by 40 square lets the content
    // through; at 0.5 only the opaque half does.
    for (float threshold : {1.0f, 0.5f}) {
        scene->removeAllChildren();
        // Centred on (50, 50), the stencil covers 30 to 70 both ways. Its clear half ends at x =
        // 50, so x = 40 and x = 60 each fall in the middle of a half.
        auto* clipper = ve::ClippingNode::create(ve::Sprite::create("half.png"));
        clipper->setAlphaThreshold(threshold);
        clipper->setPosition(50, 50);
        // The content is larger than the stencil and reaches (50, 80), so black there can only be
        // the work of the clipping.
        clipper->addChild(square(100, ve::Color3B::RED));
        scene->addChild(clipper);
        auto image = frame();
        EXPECT_EQ(at(*image, 60, 50)[0], 255) << threshold;                      // opaque half
        EXPECT_EQ(at(*image, 40, 50)[0], threshold < 1 ? 0 : 255) << threshold;  // clear half
        EXPECT_EQ(at(*image, 50, 80)[0], 0) << threshold;                        // outside
    }
}

TEST_F(GLNodesTest, RenderTextureCapturesANodeAndItsSpriteShowsIt) {
    ve::RefPtr<ve::RenderTexture> target = ve::RenderTexture::create(32, 32);
    ASSERT_TRUE(target);
    ve::Sprite* content = square(16, ve::Color3B::GREEN);
    content->setAnchorPoint(ve::Vec2::ZERO);  // the bottom-left quarter
    // Clears to opaque blue, which makes untouched pixels distinct from both the green square and
    // the black screen.
    target->beginWithClear(0, 0, 1, 1);
    target->visit(content);
    target->end();
    ve::RefPtr<ve::Image> captured = target->newImage();
    ASSERT_TRUE(captured);
    // The square fills 0 to 16 of the 32 units, so (4, 4) is inside it and (28, 28) shows the
    // clear colour.
    EXPECT_EQ(at(*captured, 4, 4), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(at(*captured, 28, 28), (std::array<int, 4>{0, 0, 255, 255}));

    // Shown on screen the right way up: green at the bottom left.
    target->setPosition(0, 0);
    scene->addChild(target.get());
    auto image = frame();
    EXPECT_EQ(at(*image, 4, 4)[1], 255);
    // Upside down, the green would cover rows 16 to 32 and this point would not be blue.
    EXPECT_EQ(at(*image, 4, 28)[2], 255);
}

TEST_F(GLNodesTest, AProgramFromShaderFilesDrawsASprite) {
    assets.writeText("tint.vsh", R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 CC_MVPMatrix;
varying vec2 v_texCoord;
void main() { gl_Position = CC_MVPMatrix * a_position; v_texCoord = a_texCoord; }
)");
    // The fragment shader ignores texture and vertex colour, so the sprite's pixels depend on the
    // uniform alone.
    assets.writeText("tint.fsh", R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform vec4 u_tint;
void main() { gl_FragColor = u_tint; }
)");
    auto* program = new ve::GLProgram();
    ASSERT_TRUE(program->initWithFilenames("tint.vsh", "tint.fsh"));
    // The bindings a caller chooses: the renderer feeds each attribute where it is bound.
    program->bindAttribLocation(ve::GLProgram::ATTRIBUTE_NAME_COLOR, 0);
    program->bindAttribLocation(ve::GLProgram::ATTRIBUTE_NAME_POSITION, 1);
    program->bindAttribLocation(ve::GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2);
    // Attribute bindings take effect only when the program is linked, so they come before this
    // call. Uniforms get their locations by linking, so they are looked up and set after it.
    ASSERT_TRUE(program->link());
    program->updateUniforms();
    program->setUniform("u_tint", {1, 0.5f, 0, 1});
    ve::Sprite* sprite = square(50, ve::Color3B::WHITE);
    sprite->setPosition(50, 50);
    sprite->setGLProgram(program);
    // Gives up the reference from new; from here on the program lives through the sprite's own.
    program->release();
    scene->addChild(sprite);
    auto image = frame();
    const auto pixel = at(*image, 50, 50);
    EXPECT_EQ(pixel[0], 255);
    // Half of 255 is 127.5, which may be rounded either way.
    EXPECT_NEAR(pixel[1], 128, 1);
    EXPECT_EQ(at(*image, 5, 5)[0], 0);
}

// Creation gives null both for a file that can't be read and for one that doesn't compile, and the
// log names the file at fault. The fragment shader is the same in both attempts, so only the
// vertex shader makes the difference.
TEST_F(GLNodesTest, MissingOrBrokenShaderFilesYieldNoProgram) {
    assets.writeText("broken.vsh", "void main() { oops }");
    assets.writeText("fine.fsh", "void main() { gl_FragColor = vec4(1.0); }");
    ve::ScopedLogCapture log;
    EXPECT_EQ(ve::GLProgram::createWithFilenames("absent.vsh", "fine.fsh"), nullptr);
    EXPECT_TRUE(log.contains("absent.vsh"));
    EXPECT_EQ(ve::GLProgram::createWithFilenames("broken.vsh", "fine.fsh"), nullptr);
    EXPECT_TRUE(log.contains("broken.vsh"));
}

}  // namespace
