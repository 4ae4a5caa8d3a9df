/*
 * Stores a rectangle as a corner and a size and derives its other edges and centre on demand, so
 * moving the origin moves the whole rectangle. The tests and the union work on those edges and
 * assume sizes that are not negative.
 */
#pragma once

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace ve {

// An axis-aligned rectangle: origin is the bottom-left corner (y up).
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : origin(x, y), size(width, height) {}
    constexpr Rect(const Vec2& originValue, const Size& sizeValue)
        : origin(originValue), size(sizeValue) {}

    static const Rect ZERO;

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges included.
    bool containsPoint(const Vec2& point) const {
        // With a negative width getMaxX() falls below getMinX() and no point matches.
        return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() &&
               point.y <= getMaxY();
    }
    // Touching edges count as intersecting.
    bool intersectsRect(const Rect& other) const {
        // Two rectangles miss each other when one ends before the other begins on either axis; the
        // negation is the overlap.
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() ||
                 getMaxY() < other.getMinY() || other.getMaxY() < getMinY());
    }
    // The smallest rectangle holding both.
    Rect unionWithRect(const Rect& other) const;
    void merge(const Rect& other) { *this = unionWithRect(other); }

    // Compares floats exactly, so rectangles computed by different routes may differ.
    bool operator==(const Rect& other) const {
        return origin == other.origin && size == other.size;
    }
    bool equals(const Rect& other) const { return *this == other; }
};

inline constexpr Rect Rect::ZERO{0, 0, 0, 0};

}  // namespace ve
