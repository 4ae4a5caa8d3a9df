/*
 * Accepts the two corners in either order and places a drawn node over the area between them.
 */
#include "game/gameplay/debug/SRectangle.h"

#include <algorithm>

#include "engine/nodes/DrawNode.h"

SRectangle::SRectangle(ve::Node* layer, const ve::Vec2& from, const ve::Vec2& to,
                       const ve::Color4F& color)
    : node_(ve::DrawNode::create()) {
    const ve::Vec2 low{std::min(from.x, to.x), std::min(from.y, to.y)};
    const ve::Vec2 high{std::max(from.x, to.x), std::max(from.y, to.y)};
    const ve::Vec2 size = high - low;
    // The middle anchor is taken from the content size, so the size must be set. Corners {5, 1}
    // and {2, 7} give low {2, 1}, size {3, 6} and position {3.5, 4}.
    node_->setContentSize({size.x, size.y});
    node_->drawSolidRect({0, 0}, size, color);
    node_->setAnchorPoint({0.5f, 0.5f});
    node_->setPosition(low + size * 0.5f);
    layer->addChild(node_);
}
