#include "engine/nodes/ClippingNode.h"

#include "engine/nodes/SubtreeDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/scene/DrawOrder.h"

namespace ve {

ClippingNode* ClippingNode::create() {
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil_ && isRunning()) {
        stencil_->onExit();
    }
    stencil_ = stencil;
    if (stencil_ && isRunning()) {
        stencil_->onEnter();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) {
        stencil_->onEnter();
    }
}

void ClippingNode::onExit() {
    if (stencil_) {
        stencil_->onExit();
    }
    Node::onExit();
}

bool ClippingNode::showsWorldPoint(const Vec2& worldPoint) const {
    if (!stencil_) {
        return inverted_;
    }
    // The stencil's shape is taken as its bounding box, in the clipping node's space.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const bool inside = stencil_->getBoundingBox().containsPoint(local);
    return inside != inverted_;
}

void ClippingNode::draw(Renderer& renderer, const DrawContext& context) {
    if (!stencil_) {
        // Nothing to clip with: an inverted clip shows everything, a plain one nothing.
        if (inverted_) {
            drawChildren(renderer, this);
        }
        return;
    }
    const bool inverted = inverted_;
    const float threshold = alphaThreshold_;
    renderer.addCommand(
        CustomCommand{[inverted, threshold](Renderer& r) { r.pushClip(inverted, threshold); }});
    if (stencil_->isVisible()) {
        // The stencil hangs off this node without being its child: draw it in this node's space.
        for (DrawItem item : collectDrawOrder(stencil_.get())) {
            item.context.nodeToWorld = item.context.nodeToWorld.then(context.nodeToWorld);
            item.node->draw(renderer, item.context);
        }
    }
    renderer.addCommand(CustomCommand{[](Renderer& r) { r.beginClippedContent(); }});
    drawChildren(renderer, this);
    renderer.addCommand(CustomCommand{[](Renderer& r) { r.popClip(); }});
}

}  // namespace ve
