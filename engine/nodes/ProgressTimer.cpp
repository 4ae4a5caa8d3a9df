/*
 * Cuts a sprite's picture down to the share given by a percentage. The shown part is first worked
 * out as an outline in the unit square, a rectangle or a fan around the midpoint; draw then maps
 * each point onto the sprite's own quad and joins the points into triangles. The sprite is not
 * added as a child: it lends its texture, blending, program, colour and quad, while the transform
 * comes from this node.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/math/MathUtil.h"
#include "engine/render/Renderer.h"

namespace ve {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

// Clockwise angle from straight up, in [0, 2 pi).
float clockwiseAngle(const Vec2& direction) {
    // The arguments are swapped from the usual (y, x), so 0 is up and angles grow to the right:
    // (1, 0) gives pi / 2, and (-1, 0) gives -pi / 2, lifted to 3 pi / 2.
    float angle = std::atan2(direction.x, direction.y);
    return angle < 0 ? angle + kTwoPi : angle;
}

// Where the ray from `origin` inside the unit square at the clockwise angle leaves the square.
Vec2 exitPoint(const Vec2& origin, float angle) {
    const Vec2 direction{std::sin(angle), std::cos(angle)};
    // The nearest side ahead decides. A component within 1e-6 of zero counts as parallel to its
    // sides, which avoids dividing by almost nothing; sine and cosine cannot both be that small,
    // so a side is found. From the centre at pi / 4 the distance is 0.5 / 0.707 and the exit is
    // (1, 1).
    float distance = std::numeric_limits<float>::max();
    if (direction.x > 1e-6f)
        distance = std::min(distance, (1 - origin.x) / direction.x);
    if (direction.x < -1e-6f)
        distance = std::min(distance, -origin.x / direction.x);
    if (direction.y > 1e-6f)
        distance = std::min(distance, (1 - origin.y) / direction.y);
    if (direction.y < -1e-6f)
        distance = std::min(distance, -origin.y / direction.y);
    return origin + direction * distance;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new ProgressTimer();
    if (!timer->initWithSprite(sprite)) {
        timer->release();
        return nullptr;
    }
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (sprite == nullptr) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    // The size is taken here and not followed later: a sprite that changes size has to be set
    // again.
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = clampf(percentage, 0, 100);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    // exitPoint needs an origin inside the square, so the midpoint is held there.
    midpoint_ = {clampf(midpoint.x, 0, 1), clampf(midpoint.y, 0, 1)};
}

std::vector<Vec2> ProgressTimer::getShownOutline() const {
    if (percentage_ <= 0) {
        return {};
    }
    return type_ == Type::BAR ? barOutline() : radialOutline();
}

std::vector<Vec2> ProgressTimer::barOutline() const {
    const float shown = percentage_ / 100;
    // On an axis that changes, the shown extent is the percentage of the whole, split about the
    // midpoint in proportion to the room on each side; an axis that does not change stays whole.
    const auto extent = [&](float midpoint, float rate) {
        // At 25 % and rate 1 the fraction is 0.25: a midpoint of 0.5 gives 0.375 to 0.625, and a
        // midpoint of 0 gives 0 to 0.25. Rate 0 gives fraction 1, the whole axis.
        const float fraction = 1 - rate * (1 - shown);
        return std::pair{midpoint - fraction * midpoint, midpoint + fraction * (1 - midpoint)};
    };
    const auto [minX, maxX] = extent(midpoint_.x, clampf(barChangeRate_.x, 0, 1));
    const auto [minY, maxY] = extent(midpoint_.y, clampf(barChangeRate_.y, 0, 1));
    return {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
}

std::vector<Vec2> ProgressTimer::radialOutline() const {
    const float sweep = kTwoPi * percentage_ / 100;
    const auto toShown = [&](float clockwise) {
        return reverseDirection_ ? kTwoPi - clockwise : clockwise;
    };
    // At 25 % about the centre the fan is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5): midpoint, start
    // straight up, corner passed, end of the sweep.
    std::vector<Vec2> fan{midpoint_, exitPoint(midpoint_, 0)};
    struct Corner {
        float angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (const Vec2& corner : {Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}}) {
        const Vec2 offset = corner - midpoint_;
        // A corner that is the midpoint itself has no angle, and the fan already holds it.
        if (offset.isZero()) {
            continue;
        }
        float angle = toShown(clockwiseAngle(offset));
        // In reverse, a corner straight up maps from 0 to a full turn and has to wrap back to 0.
        if (angle >= kTwoPi) {
            angle -= kTwoPi;
        }
        corners.push_back({angle, corner});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    for (const Corner& corner : corners) {
        // Corners exactly at the start or the end are left out, since the exit points there
        // already add them.
        if (corner.angle > 0 && corner.angle < sweep) {
            fan.push_back(corner.point);
        }
    }
    fan.push_back(exitPoint(midpoint_, reverseDirection_ ? kTwoPi - sweep : sweep));
    return fan;
}

RenderVertex ProgressTimer::vertexAt(const Vec2& fraction) const {
    // Bilinear between the sprite quad's corners: positions and texture coordinates alike.
    const RenderQuad& quad = sprite_->getQuad();
    const auto mix = [&](auto member) {
        const float bottom = quad[0].*member + (quad[1].*member - quad[0].*member) * fraction.x;
        const float top = quad[2].*member + (quad[3].*member - quad[2].*member) * fraction.x;
        return bottom + (top - bottom) * fraction.y;
    };
    RenderVertex vertex;
    vertex.x = mix(&RenderVertex::x);
    vertex.y = mix(&RenderVertex::y);
    vertex.u = mix(&RenderVertex::u);
    vertex.v = mix(&RenderVertex::v);
    return vertex;
}

void ProgressTimer::draw(Renderer& renderer, const DrawContext& context) {
    const std::vector<Vec2> outline = getShownOutline();
    if (!sprite_ || outline.size() < 3) {
        return;
    }
    TrianglesCommand command;
    Texture2D* texture = sprite_->getTexture();
    command.texture = texture != nullptr ? texture->getName() : 0;
    command.blend = sprite_->getBlendFunc();
    command.program = sprite_->getGLProgram() ? sprite_->getGLProgram()->getProgram() : 0;
    command.transform = context.nodeToWorld;
    const bool premultiplied = texture == nullptr || texture->hasPremultipliedAlpha();
    // The sprite's tint multiplies this node's: 200 and 128 give 25600 / 255 = 100.
    const Color3B color{
        static_cast<uint8_t>(context.displayedColor.r * sprite_->getColor().r / 255),
        static_cast<uint8_t>(context.displayedColor.g * sprite_->getColor().g / 255),
        static_cast<uint8_t>(context.displayedColor.b * sprite_->getColor().b / 255)};
    const auto opacity =
        static_cast<uint8_t>(context.displayedOpacity * sprite_->getOpacity() / 255);
    for (const Vec2& point : outline) {
        RenderVertex vertex = vertexAt(point);
        colorVertex(vertex, color, opacity, premultiplied);
        command.vertices.push_back(vertex);
    }
    // Both shapes are convex fans about their first point.
    for (size_t i = 2; i < outline.size(); ++i) {
        // Four points give the triangles (0, 1, 2) and (0, 2, 3).
        command.indices.insert(command.indices.end(),
                               {0, static_cast<uint16_t>(i - 1), static_cast<uint16_t>(i)});
    }
    renderer.addCommand(std::move(command));
}

}  // namespace ve
