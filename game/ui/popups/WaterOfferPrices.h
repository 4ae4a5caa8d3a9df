#pragma once

#include <cstdint>

struct OtherSettings;

// What the two water offers give and cost, from the other settings and the player's water.
// Amounts and prices are 32-bit: a price of many units at a high unit price does not wrap, and a
// reserve above its cap is simply full (nothing is missing).
struct WaterOfferPrices {
    uint32_t smallAmount = 0;  // "EnergyAdd"; 0 when the data gives 0 or less
    uint32_t smallPrice = 0;   // "EnergyPrice" × smallAmount
    uint32_t missing = 0;      // the cap less the water, 0 when full or above the cap
    uint32_t fillUpPrice = 0;  // "EnergyPrice" × missing

    static WaterOfferPrices compute(const OtherSettings& settings, uint32_t energy, uint32_t cap);
};
