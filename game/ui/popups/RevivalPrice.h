#pragma once

#include <cstdint>

// The nectar a revival costs after a number of revivals already bought in the session: the base
// price times the factor raised to that number, rounded half up. Kept between 0 and the largest
// balance a wallet can hold, so a huge or broken factor asks a price nobody can pay instead of
// wrapping round to a small one.
class RevivalPrice {
public:
    static constexpr uint32_t kMaxPrice = INT32_MAX;

    static uint32_t forRevivals(unsigned earlierRevivals, int basePrice, float factor);
};
