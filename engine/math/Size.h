/*
 * Holds a width and height with component-wise arithmetic that returns new values; negative
 * results are kept, not clamped.
 */
#pragma once

#include "engine/math/Vec2.h"

namespace ve {

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float widthValue, float heightValue) : width(widthValue), height(heightValue) {}
    // Explicit here and in operator Vec2, so a size does not pass for a point without a cast.
    constexpr explicit Size(const Vec2& point) : width(point.x), height(point.y) {}

    static const Size ZERO;

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    // The divisor is not checked; zero yields infinities or NaN, not an error.
    constexpr Size operator/(float divisor) const { return {width / divisor, height / divisor}; }
    constexpr Size operator+(const Size& other) const {
        return {width + other.width, height + other.height};
    }
    constexpr Size operator-(const Size& other) const {
        return {width - other.width, height - other.height};
    }
    constexpr bool operator==(const Size& other) const {
        return width == other.width && height == other.height;
    }
    bool equals(const Size& other) const { return *this == other; }
    constexpr explicit operator Vec2() const { return {width, height}; }
};

inline constexpr Size Size::ZERO{0, 0};

}  // namespace ve
