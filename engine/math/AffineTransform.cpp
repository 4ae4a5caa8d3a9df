/*
 * Builds, combines and inverts 2D transforms, and bounds a transformed rectangle through apply().
 */
#include "engine/math/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace ve {

AffineTransform AffineTransform::rotation(float radians) {
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

// Order matters: scaling by 2 and then translating by (10, 0) takes (1, 0) to (12, 0), while the
// reverse order takes it to (22, 0).
AffineTransform AffineTransform::concat(const AffineTransform& first,
                                        const AffineTransform& second) {
    return {first.a * second.a + first.b * second.c,
            first.a * second.b + first.b * second.d,
            first.c * second.a + first.d * second.c,
            first.c * second.b + first.d * second.d,
            first.tx * second.a + first.ty * second.c + second.tx,
            first.tx * second.b + first.ty * second.d + second.ty};
}

AffineTransform AffineTransform::inverted() const {
    const float determinant = a * d - b * c;
    // A zero determinant, such as from a zero scale on one axis, has no inverse; the identity
    // comes back, which callers cannot tell from a real result.
    if (determinant == 0) {
        return IDENTITY;
    }
    const float inverse = 1.0f / determinant;
    return {d * inverse,
            -b * inverse,
            -c * inverse,
            a * inverse,
            (c * ty - d * tx) * inverse,
            (b * tx - a * ty) * inverse};
}

Rect AffineTransform::applyToRect(const Rect& rect) const {
    // All four corners are needed because rotation can make any of them an extreme: a unit square
    // turned 45 degrees is about 1.41 wide.
    const Vec2 corners[] = {
        apply({rect.getMinX(), rect.getMinY()}), apply({rect.getMaxX(), rect.getMinY()}),
        apply({rect.getMinX(), rect.getMaxY()}), apply({rect.getMaxX(), rect.getMaxY()})};
    float minX = corners[0].x, maxX = corners[0].x;
    float minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace ve
