#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

namespace ve {

// Shows part of a sprite by a percentage: as a bar growing from its midpoint along the axes its
// change rate names, or radially, clockwise from twelve o'clock about the midpoint.
class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null when the sprite is null.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Clamped to [0, 100].
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    // In the sprite's normalised space: (0, 0) bottom-left, (1, 1) top-right.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    // For bars: 1 on an axis makes the bar grow along it, 0 keeps it whole on that axis.
    void setBarChangeRate(const Vec2& rate) { barChangeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    // Radial: counter-clockwise instead.
    void setReverseDirection(bool reverse) { reverseDirection_ = reverse; }
    bool isReverseDirection() const { return reverseDirection_; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_.get(); }

    // The shown part as points in the sprite's normalised space (a rectangle for bars, a fan for
    // radial progress whose first point is the midpoint). Empty at 0 %.
    std::vector<Vec2> getShownOutline() const;

    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    std::vector<Vec2> barOutline() const;
    std::vector<Vec2> radialOutline() const;
    RenderVertex vertexAt(const Vec2& fraction) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverseDirection_ = false;
};

}  // namespace ve
