#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/DrawNode.h"

// The outline drawn for a collision circle (developer overlays show it).
class Circle : public ve::DrawNode {
public:
    static Circle* create(const ve::Vec2& center, float radius, const ve::Color4F& color);
    bool init(const ve::Vec2& center, float radius, const ve::Color4F& color);

    // A different radius draws another outline at the node's position; earlier ones stay.
    void setRadius(float radius);
    float getRadius() const { return radius_; }

    void draw(ve::Renderer& renderer, const ve::DrawContext& context) override;

private:
    struct Outline {
        ve::Vec2 center;
        float radius;
    };

    void drawOutline(const ve::Vec2& center);

    float radius_ = 0;
    ve::Color4F color_;
    // Outlines asked for and not drawn yet: every game object has a hidden circle, and only a
    // shown one is worth its segments.
    std::vector<Outline> pending_;
};
