/*
 * Computes the union of two rectangles from their outer edges.
 */
#include "engine/math/Rect.h"

#include <algorithm>

namespace ve {

// An empty rectangle still counts: ZERO joined with (10, 10, 5, 5) gives (0, 0, 15, 15).
Rect Rect::unionWithRect(const Rect& other) const {
    const float minX = std::min(getMinX(), other.getMinX());
    const float minY = std::min(getMinY(), other.getMinY());
    const float maxX = std::max(getMaxX(), other.getMaxX());
    const float maxY = std::max(getMaxY(), other.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace ve
