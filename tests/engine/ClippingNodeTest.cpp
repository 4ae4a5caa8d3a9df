/*
 * These tests check clipping by the draw calls it produces, not by pixels. A null render device
 * records each draw with its vertex count and whether it writes the stencil, and the tests read
 * that record after running a frame. The order matters: the clip shape has to be drawn before the
 * content it limits.
 */
#include "engine/nodes/ClippingNode.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/ui/Layout.h"

namespace {

class ClippingNodeTest : public ve::testing::EngineTest {
protected:
    // The base set-up comes first because it provides the director. The static_cast is unchecked,
    // so it relies on a Renderer made without arguments using the null device.
    void SetUp() override {
        EngineTest::SetUp();
        director()->setRenderer(std::make_unique<ve::Renderer>());
        device = static_cast<ve::NullRenderDevice*>(director()->getRenderer()->getDevice());
        scene = runScene();
    }
    // The sprite gets its size from the texture rectangle alone, so no picture file is needed.
    static ve::Sprite* square(float size) {
        ve::Sprite* sprite = ve::Sprite::create();
        sprite->setTextureRect({0, 0, size, size});
        return sprite;
    }
    ve::NullRenderDevice* device = nullptr;
    ve::Scene* scene = nullptr;
};

TEST_F(ClippingNodeTest, StencilIsDrawnFirstThenTheChildrenInsideTheClip) {
    auto* clipper = ve::ClippingNode::create(square(10));
    clipper->addChild(square(20), -1);  // negative z children are clipped too
    clipper->addChild(square(30));
    scene->addChild(clipper);
    scene->addChild(square(40));  // after the clip: not clipped
    frames(1);
    ASSERT_EQ(device->draws().size(), 3u);
    EXPECT_TRUE(device->draws()[0].stencilWriting);
    EXPECT_FALSE(device->draws()[1].stencilWriting);
    // A square has 4 vertices, so 8 means both children went out in one draw. The unclipped sprite
    // can't join them and makes the third.
    EXPECT_EQ(device->draws()[1].vertexCount, 8u);  // both children, one batch
    // Depth 0 after the frame shows that the clip was closed again; otherwise it would reach later
    // nodes.
    EXPECT_EQ(director()->getRenderer()->getClipDepth(), 0);
}

// With no stencil there is no inside, so a normal clip hides everything; inverted, everything
// counts as outside the shape and is shown.
TEST_F(ClippingNodeTest, WithoutAStencilOnlyAnInvertedClipShowsItsChildren) {
    auto* clipper = ve::ClippingNode::create();
    clipper->addChild(square(20));
    scene->addChild(clipper);
    frames(1);
    EXPECT_TRUE(device->draws().empty());
    clipper->setInverted(true);
    frames(1);
    EXPECT_EQ(device->draws().size(), 1u);
}

TEST_F(ClippingNodeTest, AClippingLayoutClipsToItsRectangle) {
    auto* layout = ve::ui::Layout::create();
    layout->setContentSize({50, 50});
    layout->setClippingEnabled(true);
    layout->addChild(square(100));
    scene->addChild(layout);
    frames(1);
    // The first draw is the layout's own rectangle as stencil, the second the child, which is
    // larger than the layout.
    ASSERT_EQ(device->draws().size(), 2u);
    EXPECT_TRUE(device->draws()[0].stencilWriting);
    EXPECT_FALSE(device->draws()[1].stencilWriting);
}

}  // namespace
