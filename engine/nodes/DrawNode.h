#pragma once

#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"

namespace ve {

// Shapes in the node's own space: solid and outlined rectangles, circles, lines, polygons.
// Outlines and lines are drawn as strips of the line width (in units). Everything drawn is kept
// until clear().
class DrawNode : public Node {
public:
    VE_CREATE_FUNC(DrawNode)

    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    // A line of the given half-width with round-less square ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // The outline through the points; closed joins the last point to the first.
    void drawPoly(const std::vector<Vec2>& points, bool closed, const Color4F& color);
    // A convex polygon filled and outlined (no outline when the border width is 0).
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4F& color);
    // `angle` (radians) turns the first segment point; with drawLineToCenter a radius is drawn to
    // that first point.
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments,
                    bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, unsigned segments,
                    bool drawLineToCenter, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments,
                         float scaleX, float scaleY, const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, unsigned segments,
                         const Color4F& color);
    void drawDot(const Vec2& position, float radius, const Color4F& color);

    void clear();
    bool isEmpty() const { return indices_.empty(); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4F& color);
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color);
    uint16_t addVertex(const Vec2& position, const Color4F& color);
    std::vector<Vec2> circlePoints(const Vec2& center, float radius, float angle, unsigned segments,
                                   float scaleX, float scaleY) const;

    std::vector<RenderVertex> vertices_;
    std::vector<uint16_t> indices_;
    float lineWidth_ = 1;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
};

}  // namespace ve
