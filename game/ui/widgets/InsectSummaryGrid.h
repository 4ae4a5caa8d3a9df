#pragma once

#include <cstddef>

#include "engine/math/Vec2.h"

// The insect summary grid shared by the case reveal and the collection: the usual insects in one
// row across the screen, the wasp below them, then the bonus insects in rows of four. Positions
// are in design units, the screen's vertical offset included.
class InsectSummaryGrid {
public:
    // The row height: nine tenths of the bee icon's scaled height.
    static float rowHeight();
    // Usual insect `index` of `count`; a lone insect stands in the middle of the screen.
    static ve::Vec2 usualPlace(size_t index, size_t count);
    // The wasp of the case reveal, under the second usual insect (a third across with fewer than
    // two usual insects).
    static ve::Vec2 revealWaspPlace(size_t usualCount);
    // The wasp of the collection, a third across; the safe wasp a third further.
    static ve::Vec2 collectionWaspPlace();
    static ve::Vec2 collectionSafeWaspPlace();
    // Bonus insect `index`: column index mod 4, row index / 4.
    static ve::Vec2 bonusPlace(size_t index);
};
