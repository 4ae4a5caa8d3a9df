/*
 * Works out refills from a stored start second whenever it is called, so no timer has to run in
 * between; step changes the state, remainingTime only reads it.
 */
#include "game/player/ResourceRefill.h"

#include <algorithm>

namespace {

uint32_t clampToStart(int64_t now) {
    return static_cast<uint32_t>(std::clamp<int64_t>(now, 0, UINT32_MAX));
}

}  // namespace

void ResourceRefill::step(int64_t now, uint64_t interval, uint32_t portionPerInterval) {
    if (amount >= cap) {
        start = 0;
        return;
    }
    if (start == 0 || now < static_cast<int64_t>(start)) {
        start = clampToStart(now);
    }
    const uint64_t elapsed = static_cast<uint64_t>(now - static_cast<int64_t>(start));
    if (interval == 0 || elapsed < interval) {
        return;
    }
    // With amount 2, cap 5, interval 600, portion 1 and 1500 seconds elapsed, two whole intervals
    // add 2 and give 4; a portion larger than the missing 3 would be cut to 3.
    const uint64_t portion = (elapsed / interval) * portionPerInterval;
    const uint64_t missing = static_cast<uint64_t>(cap - amount);
    amount = static_cast<uint16_t>(amount + std::min(missing, portion));
    start = amount >= cap ? 0 : clampToStart(now);
}

uint64_t ResourceRefill::remainingTime(int64_t now, uint64_t interval) const {
    if (start == 0) {
        return 0;
    }
    const int64_t remaining = static_cast<int64_t>(start) + static_cast<int64_t>(interval) - now;
    return static_cast<uint64_t>(std::clamp<int64_t>(remaining, 0, static_cast<int64_t>(interval)));
}
