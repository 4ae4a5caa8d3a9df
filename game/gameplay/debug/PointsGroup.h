#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Node.h"

// One trail of a moving object: 1 x 1 squares at the points it passed, fading out together; when
// the last has faded it announces "FadeOutIsEnded" with itself as the data.
class PointsGroup : public ve::Node {
public:
    static constexpr const char* kFadeOutIsEnded = "FadeOutIsEnded";

    static PointsGroup* create();
    void setColor4F(const ve::Color4F& color) { color_ = color; }
    void addPoint(const ve::Vec2& point);
    void fadeOut(float seconds);
    size_t getPointCount() const { return getChildrenCount(); }

private:
    ve::Color4F color_{1, 0, 0, 1};
};
