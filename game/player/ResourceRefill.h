#pragma once

#include <cstdint>

// A resource that refills by wall-clock time (energy, ad charges): a portion per whole interval
// since its refill start, up to its cap. A start of 0 means no refill is running.
struct ResourceRefill {
    uint16_t amount = 0;
    uint16_t cap = 0;
    uint32_t start = 0;  // seconds since the epoch

    // One refill step at `now`. Below the cap the refill clock starts (start 0 becomes now); after
    // whole intervals their portions are added and the clock restarts at now (the rest of an
    // interval is dropped), or stops at the cap. A clock that went back before the start restarts
    // the refill clock; an interval of 0 refills nothing. At or above the cap nothing runs.
    void step(int64_t now, uint64_t interval, uint32_t portionPerInterval);

    // Seconds until the next portion: 0 when no refill is running, never below 0 and never above
    // one interval.
    uint64_t remainingTime(int64_t now, uint64_t interval) const;
};
