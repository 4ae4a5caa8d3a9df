#pragma once

#include <cstdint>
#include <functional>

// The device's wall clock in whole seconds since the epoch, as the refills of energy and ad
// charges count it. Tests put their own clock in its place.
class WallClock {
public:
    using Source = std::function<int64_t()>;

    static int64_t now();
    static void setSource(Source source);
    // Back to the C library's time of day.
    static void resetSource();
};
