#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace ve {

// One finger (or the mouse) on the screen; locations in design units (y up).
class Touch : public Ref {
public:
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), previousLocation_(location), startLocation_(location) {}

    int getID() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    void moveTo(const Vec2& location) {
        previousLocation_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace ve
