/*
 * Checks how the renderer turns queued commands into draw calls, using a device that records draws
 * instead of making them. Commands are added after `beginFrame`, and `render()` then joins
 * neighbours that share texture and blend. The tests read the call count from the renderer and the
 * vertex data from the device.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/render/null/NullRenderDevice.h"

namespace {

using ve::BlendFunc;
using ve::NullRenderDevice;
using ve::QuadCommand;
using ve::Renderer;

QuadCommand quad(ve::TextureHandle texture, BlendFunc blend = BlendFunc::alphaPremultiplied()) {
    QuadCommand command;
    command.texture = texture;
    command.blend = blend;
    // Corner 3 is the far one, which makes the quad 10 x 10 from the origin.
    command.quad[3].x = 10;
    command.quad[3].y = 10;
    return command;
}

class RendererTest : public ::testing::Test {
protected:
    RendererTest() : renderer(std::make_unique<NullRenderDevice>()) {
        // The renderer owns the device given to it above, so this plain pointer is valid as long
        // as `renderer` is. The cast holds because that device is a NullRenderDevice.
        device = static_cast<NullRenderDevice*>(renderer.getDevice());
        renderer.beginFrame(ve::Color4F::BLACK);
    }
    Renderer renderer;
    NullRenderDevice* device;
};

TEST_F(RendererTest, ConsecutiveQuadsSharingTextureAndBlendMakeOneDrawCall) {
    for (int i = 0; i < 100; ++i)
        renderer.addCommand(quad(7));
    renderer.render();
    ASSERT_EQ(renderer.getDrawCallCount(), 1u);
    // A quad takes 4 vertices and 6 indices, two triangles, so 100 quads make 400 and 600.
    EXPECT_EQ(device->draws()[0].vertexCount, 400u);
    EXPECT_EQ(device->draws()[0].indexCount, 600u);
}

TEST_F(RendererTest, EveryChangeOfTextureOrBlendStartsANewDrawCall) {
    renderer.addCommand(quad(1));
    renderer.addCommand(quad(1));
    renderer.addCommand(quad(2));
    renderer.addCommand(quad(2, BlendFunc::additive()));
    renderer.addCommand(quad(1));
    renderer.render();
    // The runs are 1 1, 2, 2 additive, and 1. The last quad does not join the first two, as that
    // would change the drawing order.
    EXPECT_EQ(renderer.getDrawCallCount(), 4u);
}

TEST_F(RendererTest, CustomCommandBreaksABatchAndRunsInDrawOrder) {
    renderer.addCommand(quad(1));
    // A value the renderer would not report here, so a callback that never runs fails the test.
    size_t drawsBefore = 99;
    renderer.addCommand(
        ve::CustomCommand{[&](Renderer& r) { drawsBefore = r.getDrawCallCount(); }});
    renderer.addCommand(quad(1));
    renderer.render();
    EXPECT_EQ(drawsBefore, 1u);
    EXPECT_EQ(renderer.getDrawCallCount(), 2u);
}

TEST_F(RendererTest, TransformIsAppliedToTheQuadCorners) {
    device->setRecordVertices(true);
    QuadCommand command = quad(1);
    // Scale by 2, then move by (5, 6): corner (10, 10) lands on (25, 26) and the origin on x = 5.
    command.transform = {2, 0, 0, 2, 5, 6};
    renderer.addCommand(command);
    renderer.render();
    const auto& vertices = device->draws().at(0).vertices;
    EXPECT_FLOAT_EQ(vertices[0].x, 5);
    EXPECT_FLOAT_EQ(vertices[3].x, 25);
    EXPECT_FLOAT_EQ(vertices[3].y, 26);
}

TEST_F(RendererTest, ABatchNeverOverflowsSixteenBitIndices) {
    // 20000 quads need 80000 vertices, more than a 16-bit index can address, so the batch has to
    // be split in two.
    for (int i = 0; i < 20000; ++i)
        renderer.addCommand(quad(1));
    renderer.render();
    EXPECT_EQ(renderer.getDrawCallCount(), 2u);
    for (const auto& draw : device->draws())
        EXPECT_LE(draw.vertexCount, 65535u);
}

TEST_F(RendererTest, NewFrameResetsCountersAndRecordedDraws) {
    renderer.addCommand(quad(1));
    renderer.render();
    renderer.beginFrame(ve::Color4F::BLACK);
    EXPECT_EQ(renderer.getDrawCallCount(), 0u);
    EXPECT_TRUE(device->draws().empty());
}

}  // namespace

namespace {

TEST(RendererTargetTest, ARenderTargetDrawsWithoutTheClipsAroundItAndRestoresThem) {
    ve::Renderer renderer;
    renderer.beginFrame(ve::Color4F::BLACK);
    renderer.pushClip(false, 1);
    renderer.beginClippedContent();
    // Inside the target the clip depth starts again from 0 and the world is 16 wide. Popping it
    // brings back depth 1 and the width of 400, so the clip has to be popped after the target.
    renderer.pushRenderTarget(0, 16, 16);
    EXPECT_EQ(renderer.getClipDepth(), 0);
    EXPECT_FLOAT_EQ(renderer.getWorldWidth(), 16);
    renderer.popRenderTarget();
    EXPECT_EQ(renderer.getClipDepth(), 1);
    EXPECT_FLOAT_EQ(renderer.getWorldWidth(), 400);
    renderer.popClip();
}

}  // namespace
