/*
 * Works out the amounts and prices of the two water offers; doubtful settings are logged, and the
 * sums are still made.
 */
#include "game/ui/popups/WaterOfferPrices.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/data/records/OtherSettings.h"

namespace {

// The water a purchase may add is a 16-bit count in the player data.
constexpr uint32_t kMaxWaterAmount = UINT16_MAX;

}  // namespace

WaterOfferPrices WaterOfferPrices::compute(const OtherSettings& settings, uint32_t energy,
                                           uint32_t cap) {
    WaterOfferPrices prices;
    if (settings.energyAdd <= 0) {
        ve::Log::warning("popups", "EnergyAdd is %d: the small water offer adds nothing",
                         settings.energyAdd);
    }
    // Clamped as a 64-bit number: -3 becomes 0 and 70000 becomes 65535.
    prices.smallAmount =
        static_cast<uint32_t>(std::clamp<int64_t>(settings.energyAdd, 0, kMaxWaterAmount));
    if (settings.energyPrice == 0) {
        ve::Log::warning("popups", "EnergyPrice is 0: water costs nothing");
    }
    // The comparison keeps the unsigned subtraction from wrapping. Water 2 of 5 gives 3 missing,
    // which costs 30 at a unit price of 10; water 7 of 5 gives 0.
    prices.missing = energy < cap ? std::min(cap - energy, kMaxWaterAmount) : 0;
    const uint32_t unitPrice = settings.energyPrice;
    prices.smallPrice = unitPrice * prices.smallAmount;
    prices.fillUpPrice = unitPrice * prices.missing;
    return prices;
}
