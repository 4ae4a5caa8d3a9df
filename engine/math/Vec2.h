/*
 * Provides a pair of floats serving as point, offset and anchor, with arithmetic, length and angle
 * helpers. Binary operators return new values, while the compound ones and normalize() change the
 * vector in place. Angles are radians growing counter-clockwise with y up, a convention getAngle()
 * and rotateByAngle() share.
 */
#pragma once

#include <cmath>

namespace ve {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static const Vec2 ZERO;
    static const Vec2 ONE;
    // Anchor constants are fractions from 0 to 1 on each axis, with the top at y = 1 since y
    // points up.
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;

    constexpr Vec2 operator+(const Vec2& other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(const Vec2& other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    Vec2& operator+=(const Vec2& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    Vec2& operator*=(float factor) {
        x *= factor;
        y *= factor;
        return *this;
    }
    // Exact comparison; fuzzyEquals() suits computed values, where rounding leaves small
    // differences.
    constexpr bool operator==(const Vec2& other) const { return x == other.x && y == other.y; }

    bool equals(const Vec2& other) const { return *this == other; }
    // Equal within a tolerance (for results of transforms).
    bool fuzzyEquals(const Vec2& other, float tolerance) const {
        // Each axis is checked by itself, so with tolerance 1 an offset of (1, 1) passes although
        // the distance is about 1.41.
        return std::fabs(x - other.x) <= tolerance && std::fabs(y - other.y) <= tolerance;
    }
    bool isZero() const { return x == 0 && y == 0; }

    float length() const { return std::sqrt(x * x + y * y); }
    // Skips the square root; enough for comparing lengths, provided the limit is squared too.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& other) const { return (*this - other).length(); }
    float distanceSquared(const Vec2& other) const { return (*this - other).lengthSquared(); }
    float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    // Positive when other lies counter-clockwise of this vector: (1, 0) cross (0, 1) is 1; zero
    // when they are parallel.
    float cross(const Vec2& other) const { return x * other.y - y * other.x; }
    // Radians from the x axis, counter-clockwise.
    float getAngle() const { return std::atan2(y, x); }
    // A unit vector in the same direction; the zero vector stays zero.
    Vec2 getNormalized() const {
        const float len = length();
        // Dividing by a zero length would give NaN components.
        return len == 0 ? Vec2{} : Vec2{x / len, y / len};
    }
    void normalize() { *this = getNormalized(); }
    // Rotated counter-clockwise about the origin by the given radians.
    Vec2 rotateByAngle(const Vec2& pivot, float radians) const {
        const float cosine = std::cos(radians);
        const float sine = std::sin(radians);
        // The formula turns about the origin, so the pivot is subtracted and then added back: (2,
        // 1) turned a quarter about (1, 1) has offset (1, 0), which becomes (0, 1), giving (1, 2).
        const Vec2 offset = *this - pivot;
        return pivot +
               Vec2{offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine};
    }
    // alpha is not clamped: 0.5 gives the midpoint, while 1.5 overshoots the target by half the
    // distance.
    Vec2 lerp(const Vec2& target, float alpha) const { return *this + (target - *this) * alpha; }
};

constexpr Vec2 operator*(float factor, const Vec2& vector) {
    return vector * factor;
}

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ONE{1, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0, 1};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1, 0};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0};

using Point = Vec2;

}  // namespace ve
