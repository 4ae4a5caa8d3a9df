/*
 * Works out a revival price by repeated multiplication and clamps it before the cast to an
 * unsigned integer.
 */
#include "game/ui/popups/RevivalPrice.h"

#include <cmath>

#include "engine/base/Log.h"

uint32_t RevivalPrice::forRevivals(unsigned earlierRevivals, int basePrice, float factor) {
    if (basePrice <= 0) {
        ve::Log::warning("popups", "RevivalBasePrice is %d: revivals cost nothing", basePrice);
    }
    float multiplier = 1.0f;
    for (unsigned revival = 0; revival < earlierRevivals && std::isfinite(multiplier); ++revival) {
        multiplier *= factor;
    }
    // With base 10, factor 1.5 and two earlier revivals, 22.5 plus 0.5 floors to 23.
    const double price = std::floor(static_cast<double>(basePrice) * multiplier + 0.5);
    // NaN fails every ordered comparison, so it needs its own test; a base of 0 times an infinite
    // multiplier yields it.
    if (std::isnan(price) || price > kMaxPrice) {
        ve::Log::warning("popups",
                         "revival price of base %d and factor %g after %u revivals is out of "
                         "range: %u asked",
                         basePrice, static_cast<double>(factor), earlierRevivals, kMaxPrice);
        return kMaxPrice;
    }
    if (price < 0) {
        return 0;
    }
    return static_cast<uint32_t>(price);
}
