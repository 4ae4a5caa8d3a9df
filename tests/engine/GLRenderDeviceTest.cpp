/*
 * Draws small scenes through a real OpenGL context and compares the pixels read back with the
 * expected colours. The fixture opens a 64 by 64 window, creates a device and moves it into a
 * renderer, which owns it from then on. The drawing tests begin a frame, queue quads and custom
 * commands, call render and only then read pixels through the renderer's device.
 */
#include "engine/render/gl/GLRenderDevice.h"

#include <gtest/gtest.h>

#include "engine/platform/desktop/SDLWindow.h"
#include "engine/render/Renderer.h"

namespace {

// Runs only where a display can be opened (CI runs the engine tests under xvfb-run).
class GLRenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = ve::SDLWindow::open("GL test", 64, 64, true);
        if (!window)
            GTEST_SKIP() << "no display";
        auto device = ve::GLRenderDevice::create();
        ASSERT_NE(device, nullptr);
        renderer = std::make_unique<ve::Renderer>(std::move(device));
        renderer->setViewport(64, 64, 64, 64);
    }
    void TearDown() override {
        // The renderer owns the device, so it goes first, while the window its GL objects were
        // made with still exists. After a skipped SetUp both pointers are null and the resets do
        // nothing.
        renderer.reset();
        window.reset();
    }
    std::vector<uint8_t> pixelAt(ve::RenderDevice* device, int x, int yFromTop) {
        auto all = device->readPixels(0, 0, 64, 64);
        // Rows are counted from the top with four bytes per pixel: (10, 50) starts at byte (50 *
        // 64 + 10) * 4 = 12840.
        const size_t offset = (static_cast<size_t>(yFromTop) * 64 + x) * 4;
        return {all.begin() + offset, all.begin() + offset + 4};
    }
    static ve::QuadCommand square(float x0, float y0, float x1, float y1, uint8_t r, uint8_t g,
                                  uint8_t b, ve::TextureHandle texture = 0) {
        ve::QuadCommand command;
        command.texture = texture;
        const float xs[4] = {x0, x1, x0, x1};
        const float ys[4] = {y0, y0, y1, y1};
        for (int i = 0; i < 4; ++i) {
            // The corners run bottom-left, bottom-right, top-left, top-right. The second texture
            // coordinate is 1 at the bottom and 0 at the top, because world y grows upwards while
            // image rows run down.
            command.quad[i] = {xs[i], ys[i], r, g, b, 255, float(i % 2), float(i < 2 ? 1 : 0)};
        }
        return command;
    }
    std::unique_ptr<ve::SDLWindow> window;
    std::unique_ptr<ve::Renderer> renderer;
};

TEST_F(GLRenderDeviceTest, QuadIsDrawnWhereItsWorldCoordinatesSay) {
    renderer->beginFrame(ve::Color4F::BLACK);
    renderer->addCommand(square(0, 0, 32, 32, 255, 0, 0));  // the bottom-left quarter
    renderer->render();
    // World y from 0 to 32 covers rows 32 to 63 from the top, so row 50 lies inside the quad and
    // row 10 does not.
    EXPECT_EQ(pixelAt(renderer->getDevice(), 10, 50), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(renderer->getDevice(), 50, 10)[0], 0);
}

TEST_F(GLRenderDeviceTest, TextureColoursTheQuad) {
    const uint8_t green[4] = {0, 255, 0, 255};
    ve::TextureHandle texture = renderer->getDevice()->createTexture(1, 1, green);
    renderer->beginFrame(ve::Color4F::BLACK);
    renderer->addCommand(square(0, 0, 64, 64, 255, 255, 255, texture));
    renderer->render();
    EXPECT_EQ(pixelAt(renderer->getDevice(), 32, 32), (std::vector<uint8_t>{0, 255, 0, 255}));
    renderer->getDevice()->deleteTexture(texture);
}

TEST_F(GLRenderDeviceTest, StencilClipKeepsOnlyTheInsideOrTheOutside) {
    for (bool inverted : {false, true}) {
        renderer->beginFrame(ve::Color4F::BLACK);
        renderer->addCommand(ve::CustomCommand{[=](ve::Renderer& r) { r.pushClip(inverted, 1); }});
        // The clip shape is the left half. It is black on black, so it adds no blue of its own
        // whichever way the clip works.
        renderer->addCommand(square(0, 0, 32, 64, 0, 0, 0));
        renderer->addCommand(ve::CustomCommand{[](ve::Renderer& r) { r.beginClippedContent(); }});
        renderer->addCommand(square(0, 0, 64, 64, 0, 0, 255));
        renderer->addCommand(ve::CustomCommand{[](ve::Renderer& r) { r.popClip(); }});
        renderer->render();
        EXPECT_EQ(pixelAt(renderer->getDevice(), 10, 32)[2], inverted ? 0 : 255);
        EXPECT_EQ(pixelAt(renderer->getDevice(), 50, 32)[2], inverted ? 255 : 0);
    }
}

TEST_F(GLRenderDeviceTest, RenderTargetDrawsIntoItsTexture) {
    ve::RenderDevice* device = renderer->getDevice();
    ve::TextureHandle texture = device->createTexture(16, 16, nullptr);
    ve::FramebufferHandle framebuffer = device->createFramebuffer(texture, 16, 16);
    ASSERT_NE(framebuffer, 0u);
    renderer->beginFrame(ve::Color4F::BLACK);
    renderer->pushRenderTarget(framebuffer, 16, 16);
    device->clear({0, 0, 0, 0}, true, true);
    renderer->addCommand(square(0, 0, 16, 16, 255, 255, 0));
    renderer->render();
    // Pixels are read before the target is popped, while the framebuffer is still the one being
    // drawn to.
    auto pixels = device->readPixels(0, 0, 16, 16);
    renderer->popRenderTarget();
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 255);
    EXPECT_EQ(pixels[2], 0);
    device->deleteFramebuffer(framebuffer);
    device->deleteTexture(texture);
}

TEST_F(GLRenderDeviceTest, BrokenShaderYieldsNoProgram) {
    EXPECT_EQ(renderer->getDevice()->createProgram("void main() { nonsense }", "", {}), 0u);
}

}  // namespace
