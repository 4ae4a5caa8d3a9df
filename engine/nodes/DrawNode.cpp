/*
 * Turns every shape into coloured triangles, collected in a vertex array and an index array that
 * stay until cleared. Outlines go through line segments, each a thin quad, and filled shapes
 * become triangle fans. Drawing copies both arrays into one command and applies the node's tint to
 * the copy. Shapes added later lie over earlier ones within that command.
 */
#include "engine/nodes/DrawNode.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace ve {

namespace {

// Indices are 16 bits wide. With three vertices per triangle the limit is reached exactly, at
// 21845 triangles with a highest index of 65534.
constexpr size_t kMaxVertices = 65535;

// Clamps to 0..1 before scaling, so the cast cannot wrap: 0.5 becomes 128 and 1.7 becomes 255. A
// NaN ends up as 0, since fmax returns its other argument.
uint8_t channel(float value) {
    return static_cast<uint8_t>(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255));
}

}  // namespace

// Returns the index of the new vertex. The caller checks the limit first, as the cast would wrap
// beyond 16 bits. White at alpha 0.5 is stored as 128 in all four channels.
uint16_t DrawNode::addVertex(const Vec2& position, const Color4F& color) {
    RenderVertex vertex;
    vertex.x = position.x;
    vertex.y = position.y;
    // Stored premultiplied, as textures are.
    vertex.r = channel(color.r * color.a);
    vertex.g = channel(color.g * color.a);
    vertex.b = channel(color.b * color.a);
    vertex.a = channel(color.a);
    vertices_.push_back(vertex);
    return static_cast<uint16_t>(vertices_.size() - 1);
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color) {
    // Room for all three corners is checked at once, so a triangle is stored whole or not at all.
    if (vertices_.size() + 3 > kMaxVertices) {
        Log::warning("DrawNode", "too many shapes in one node: the rest is not drawn");
        return;
    }
    for (const Vec2* point : {&a, &b, &c}) {
        indices_.push_back(addVertex(*point, color));
    }
}

// Corners must follow each other around the edge, because the quad is split along the diagonal
// from a to c.
void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d,
                       const Color4F& color) {
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

// Widens the line by the radius on both sides, using the unit direction turned by 90 degrees. From
// (0,0) to (10,0) with radius 2, the corners are (0,-2), (10,-2), (10,2) and (0,2).
void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    const Vec2 along = (to - from).getNormalized();
    // Without a direction there is no side to widen towards, so nothing is drawn.
    if (along.isZero()) {
        return;
    }
    const Vec2 across = Vec2{-along.y, along.x} * radius;
    addQuad(from - across, to - across, to + across, from + across, color);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    // The width is fixed into the vertices here; changing it later affects only lines drawn
    // afterwards.
    drawSegment(from, to, lineWidth_ / 2, color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    drawPoly({origin, {destination.x, origin.y}, destination, {origin.x, destination.y}}, true,
             color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    addQuad(origin, {destination.x, origin.y}, destination, {origin.x, destination.y}, color);
}

void DrawNode::drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color) {
    if (points.size() < 2) {
        return;
    }
    // Four points give four segments when closed, the last wrapping from index 3 to 0, and three
    // when open.
    const size_t segments = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        drawLine(points[i], points[(i + 1) % points.size()], color);
    }
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color) {
    // A fan around the first point: five points give triangles 0-1-2, 0-2-3 and 0-3-4. It fits the
    // outline of a convex shape; fewer than three points draw nothing.
    for (size_t i = 2; i < points.size(); ++i) {
        addTriangle(points[0], points[i - 1], points[i], color);
    }
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor,
                           float borderWidth, const Color4F& borderColor) {
    drawSolidPoly(points, fillColor);
    // The border follows the fill so that it lies on top. It is centred on the edge: a width of 4
    // reaches 2 units to each side.
    if (borderWidth > 0 && points.size() >= 2) {
        for (size_t i = 0; i < points.size(); ++i) {
            drawSegment(points[i], points[(i + 1) % points.size()], borderWidth / 2, borderColor);
        }
    }
}

// Spaces the points evenly over a full turn, without repeating the first at the end. Scaling
// follows the rotation, so an ellipse stays aligned with the axes whatever the angle.
std::vector<Vec2> DrawNode::circlePoints(const Vec2& center, float radius, float angle,
                                         unsigned segments, float scaleX, float scaleY) const {
    std::vector<Vec2> points;
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (unsigned i = 0; i < segments; ++i) {
        const float turn = angle + step * static_cast<float>(i);
        points.push_back({center.x + radius * std::cos(turn) * scaleX,
                          center.y + radius * std::sin(turn) * scaleY});
    }
    return points;
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments,
                          bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color) {
    // Also guarantees that the first point used below exists.
    if (segments < 3) {
        return;
    }
    const auto points = circlePoints(center, radius, angle, segments, scaleX, scaleY);
    drawPoly(points, true, color);
    if (drawLineToCenter) {
        drawLine(points.front(), center, color);
    }
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, unsigned segments,
                          bool drawLineToCenter, const Color4F& color) {
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1, 1, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments,
                               float scaleX, float scaleY, const Color4F& color) {
    if (segments >= 3) {
        drawSolidPoly(circlePoints(center, radius, angle, segments, scaleX, scaleY), color);
    }
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments,
                               const Color4F& color) {
    drawSolidCircle(center, radius, angle, segments, 1, 1, color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
    // Sixteen sides make 14 triangles, or 42 vertices, per dot.
    drawSolidCircle(position, radius, 0, 16, color);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const DrawContext& context) {
    if (indices_.empty()) {
        return;
    }
    TrianglesCommand command;
    command.blend = blend_;
    command.transform = context.nodeToWorld;
    // Copied because the shapes must survive for the next draw; tinting the stored vertices would
    // darken them again each time.
    command.vertices = vertices_;
    command.indices = indices_;
    // The node's displayed colour and opacity tint every shape (the vertices are premultiplied).
    const Color3B& tint = context.displayedColor;
    const unsigned opacity = context.displayedOpacity;
    if (tint != Color3B::WHITE || opacity != 255) {
        for (RenderVertex& vertex : command.vertices) {
            // Opacity scales the colours as well as alpha to keep them premultiplied. Each
            // division truncates: 200 with tint 128 gives 100, then opacity 128 gives 50.
            vertex.r = static_cast<uint8_t>(vertex.r * tint.r / 255 * opacity / 255);
            vertex.g = static_cast<uint8_t>(vertex.g * tint.g / 255 * opacity / 255);
            vertex.b = static_cast<uint8_t>(vertex.b * tint.b / 255 * opacity / 255);
            vertex.a = static_cast<uint8_t>(vertex.a * opacity / 255);
        }
    }
    renderer.addCommand(std::move(command));
}

}  // namespace ve
