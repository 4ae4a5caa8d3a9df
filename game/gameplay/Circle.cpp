/*
 * Queues a center and radius for each requested outline; draw() turns the queue into line
 * segments, empties it and lets the base node render.
 */
#include "game/gameplay/Circle.h"

#include "engine/base/Create.h"

namespace {

constexpr float LINE_WIDTH = 2;
constexpr unsigned SEGMENTS = 360;

}  // namespace

Circle* Circle::create(const ve::Vec2& center, float radius, const ve::Color4F& color) {
    return ve::createAutoreleased<Circle>(center, radius, color);
}

bool Circle::init(const ve::Vec2& center, float radius, const ve::Color4F& color) {
    setLineWidth(LINE_WIDTH);
    radius_ = radius;
    color_ = color;
    drawOutline(center);
    return true;
}

void Circle::setRadius(float radius) {
    // An unchanged radius must not queue a duplicate of the outline already there.
    if (radius == radius_) {
        return;
    }
    radius_ = radius;
    drawOutline(getPosition());
}

void Circle::drawOutline(const ve::Vec2& center) {
    pending_.push_back({center, radius_});
}

void Circle::draw(ve::Renderer& renderer, const ve::DrawContext& context) {
    for (const Outline& outline : pending_) {
        drawCircle(outline.center, outline.radius, 0, SEGMENTS, true, color_);
    }
    // Emptied so that each outline is added once; otherwise every frame would add its 360 segments
    // again.
    pending_.clear();
    ve::DrawNode::draw(renderer, context);
}
