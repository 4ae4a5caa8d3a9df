#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace ve {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static const AffineTransform IDENTITY;

    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by the given radians (y up).
    static AffineTransform rotation(float radians);

    // The transform that applies `first`, then `second`.
    static AffineTransform concat(const AffineTransform& first, const AffineTransform& second);
    // This transform followed by `next`.
    AffineTransform then(const AffineTransform& next) const { return concat(*this, next); }
    AffineTransform inverted() const;

    Vec2 apply(const Vec2& point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    Vec2 applyToVector(const Vec2& vector) const {
        return {a * vector.x + c * vector.y, b * vector.x + d * vector.y};
    }
    // The axis-aligned bounds of the transformed rectangle.
    Rect applyToRect(const Rect& rect) const;

    bool operator==(const AffineTransform& other) const = default;
    bool isIdentity() const { return *this == IDENTITY; }
};

inline constexpr AffineTransform AffineTransform::IDENTITY{1, 0, 0, 1, 0, 0};

}  // namespace ve
