/*
 * Places children in a column or a row, and can paint a plain background and clip its contents to
 * its rectangle. Positions are worked out when a child is added, when the type is set or on
 * request, not while drawing. Drawing only queues commands, so a clipped layout puts its clip
 * steps into the same queue, around the content they affect.
 */
#include "engine/ui/Layout.h"

#include "engine/nodes/SubtreeDrawing.h"
#include "engine/render/Renderer.h"

namespace ve::ui {

bool Layout::init() {
    Widget::init();
    setAnchorPoint(Vec2::ZERO);
    return true;
}

void Layout::addChild(Node* child, int localZOrder, int tag) {
    Node::addChild(child, localZOrder, tag);
    // Each added child places the whole row or column again; absolute layouts keep the positions
    // their children were given.
    if (layoutType_ != Type::ABSOLUTE) {
        requestDoLayout();
    }
}

void Layout::setLayoutType(Type type) {
    layoutType_ = type;
    requestDoLayout();
}

// Sizes come from bounding boxes, so a child's scale counts. A column fills from the top: at
// height 100, children 30 and 20 high with anchors at 0.5 get y 85 and 60. A row runs from the
// left with tops aligned to the layout's top.
void Layout::requestDoLayout() {
    float cursor = layoutType_ == Type::VERTICAL ? getContentSize().height : 0;
    for (Node* child : getChildren()) {
        const Size size = child->getBoundingBox().size;
        const Vec2 anchor = child->getAnchorPoint();
        if (layoutType_ == Type::VERTICAL) {
            cursor -= size.height;
            child->setPosition(anchor.x * size.width, cursor + anchor.y * size.height);
        } else if (layoutType_ == Type::HORIZONTAL) {
            child->setPosition(cursor + anchor.x * size.width,
                               getContentSize().height - (1 - anchor.y) * size.height);
            cursor += size.width;
        }
    }
}

void Layout::drawBackground(Renderer& renderer, const DrawContext& context) const {
    const Size& size = getContentSize();
    if (backGroundColorType_ != BackGroundColorType::SOLID || size.width <= 0 || size.height <= 0) {
        return;
    }
    // Integer arithmetic: opacities 128 and 128 give 64. Colours are multiplied by the tint and
    // then by this alpha, so 200 with a full tint becomes 50.
    const unsigned alpha = backGroundColorOpacity_ * context.displayedOpacity / 255;
    const auto channel = [&](uint8_t value, uint8_t tint) {
        return static_cast<uint8_t>(value * tint / 255 * alpha / 255);
    };
    const Color3B& tint = context.displayedColor;
    renderer.addCommand(
        solidQuad(size,
                  Color4B(channel(backGroundColor_.r, tint.r), channel(backGroundColor_.g, tint.g),
                          channel(backGroundColor_.b, tint.b), static_cast<uint8_t>(alpha)),
                  context.nodeToWorld));
}

void Layout::draw(Renderer& renderer, const DrawContext& context) {
    if (!clippingEnabled_) {
        drawBackground(renderer, context);
        return;
    }
    // The lambdas capture nothing, so they can run later without depending on this call's
    // variables.
    renderer.addCommand(CustomCommand{[](Renderer& r) { r.pushClip(false, 1); }});
    // The clip shape: the layout's rectangle, drawn only into the stencil.
    QuadCommand shape;
    shape.transform = context.nodeToWorld;
    const Size& size = getContentSize();
    // Bit 0 of i picks the right side and the upper half of the range the top: (0, 0), (w, 0), (0,
    // h), (w, h).
    for (int i = 0; i < 4; ++i) {
        shape.quad[i].x = i % 2 ? size.width : 0;
        shape.quad[i].y = i < 2 ? 0 : size.height;
    }
    renderer.addCommand(std::move(shape));
    renderer.addCommand(CustomCommand{[](Renderer& r) { r.beginClippedContent(); }});
    drawBackground(renderer, context);
    // The background and children are queued before popClip so that the clip applies to them; each
    // pushClip needs its popClip, or later drawing would stay clipped.
    drawChildren(renderer, this);
    renderer.addCommand(CustomCommand{[](Renderer& r) { r.popClip(); }});
}

}  // namespace ve::ui
