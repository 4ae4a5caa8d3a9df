/*
 * Fills the whole settings record from one JSON object in a single constructor. Most members are
 * read directly by key, while 16-bit counts go through a range check and percentages and hours are
 * converted on the way in. The energy cap is read separately in the constructor's body, because it
 * must tell an unreadable value from a real 0.
 */
#include "game/data/records/OtherSettings.h"

#include <cmath>
#include <optional>

#include "engine/base/Log.h"

namespace {

// A count that does not fit 16 bits reads as missing, with a log line.
std::optional<uint16_t> readUint16(const json::Value& document, const char* key) {
    const json::Value* value = json::find(document, key);
    // An absent key returns without a log line; only a value that is present but unusable is
    // reported.
    if (value == nullptr) {
        return std::nullopt;
    }
    const int64_t number = json::asInt64(*value, -1);
    // The check comes before the narrowing cast, which would otherwise wrap: 70000 would turn into
    // 4464. 0 and 65535 themselves are accepted.
    if (number < 0 || number > UINT16_MAX) {
        ve::Log::warning("Data", "OtherSettings.data: %s is not a count from 0 to 65535; 0 is used",
                         key);
        return std::nullopt;
    }
    return static_cast<uint16_t>(number);
}

// For counts where a missing value and 0 may be treated alike.
uint16_t getUint16(const json::Value& document, const char* key) {
    return readUint16(document, key).value_or(0);
}

uint64_t hoursToSeconds(double hours) {
    // Fractions of a second are dropped: 0.5 hours gives 1800, and 1.0001 hours gives 3600.
    const double seconds = std::trunc(hours * 3600.0);
    // Converting a double outside the target's range is undefined, so the limit sits just below
    // 2^64, about 1.845e19. Negative and too large values give 0, and so does NaN, because it
    // fails both comparisons.
    return seconds > 0.0 && seconds < 1.8e19 ? static_cast<uint64_t>(seconds) : 0;
}

}  // namespace

// Whole percentages are cast to float before the division; dividing as integers would turn 25 into
// 0 instead of 0.25. GradeDifFactor is read as a double, so it can carry a fraction of a percent.
OtherSettings::OtherSettings(const json::Value& document)
    : dispatchFactorPreparingSpeed(json::getFloat(document, "DispatchFactorPreparingSpeed")),
      dispatchFactorSpeed(json::getFloat(document, "DispatchFactorSpeed")),
      buttonsSoundFile(json::getString(document, "ButtonsSoundFile")),
      insectDieIncreaseTime(json::getFloat(document, "InsectDieIncreaseTime")),
      insectDieSprayTime(json::getFloat(document, "InsectDieSprayTime")),
      insectDieIncreaseSize(static_cast<float>(json::getInt(document, "InsectDieIncreaseSize")) /
                            100.0f),
      pauseBetweenChangeInsects(json::getFloat(document, "PauseBetweenChangeInsects")),
      delayChangeRecievedInsects(json::getFloat(document, "DelayChangeRecievedInsects")),
      insectDieAnimationFileName(json::getString(document, "InsectDieAnimationFileName")),
      gameOverDelay(json::getFloat(document, "GameOverDelay")),
      backgroundMusicFileName(json::getString(document, "BackgroundMusicFileName")),
      minLevelWithOfferBonuses(getUint16(document, "MinLevelWithOfferBonuses")),
      levelWithRecommendGoToShop(getUint16(document, "LevelWithRecommendGoToShop")),
      recommendGoToShop(json::getString(document, "RecommendGoToShop")),
      minLevelForShopping(getUint16(document, "MinLevelForShopping")),
      defaultNectar(getUint16(document, "DefaultNectar")),
      energyPrice(getUint16(document, "EnergyPrice")),
      energyRefillTime(getUint16(document, "EnergyRefillTime")),
      amountRefilledEnergy(getUint16(document, "AmountRefilledEnergy")),
      revivalBasePrice(json::getInt(document, "RevivalBasePrice")),
      revivalPriceFactor(json::getFloat(document, "RevivalPriceFactor")),
      mapBaseDistance(json::getInt(document, "MapBaseDistance")),
      mapSecondaryDistance(json::getInt(document, "MapSecondaryDistance")),
      amountLossedForOffer(json::getInt(document, "AmountLossedForOffer")),
      recommendDifFactorForOffer(
          static_cast<float>(json::getInt(document, "RecommendDifFactorForOffer")) / 100.0f),
      gradeDifFactor(static_cast<float>(json::getDouble(document, "GradeDifFactor") / 100.0)),
      energyAdd(json::getInt(document, "EnergyAdd")),
      adsMax(json::getInt(document, "AdsMax")),
      adsRefillTime(hoursToSeconds(json::getDouble(document, "AdsRefillTime"))),
      adsReward(json::getInt(document, "AdsReward")) {
    // An "EnergyMax" of 0 is a known cap of 0, whereas a missing or out-of-range one leaves
    // energyMaxKnown false with energyMax at 0. Code that uses the cap must therefore check the
    // flag, not compare the number with 0.
    const std::optional<uint16_t> cap = readUint16(document, "EnergyMax");
    energyMaxKnown = cap.has_value();
    energyMax = cap.value_or(0);
}
