#pragma once

#include <cstdint>
#include <string>

#include "game/data/JsonReader.h"

// "OtherSettings.data": global tuning of energy, ads, revivals, deaths, music, the button sound,
// the shop's and offers' thresholds and the map's spacing. Percentages and hours are converted
// when the file is read.
struct OtherSettings {
    OtherSettings() = default;
    explicit OtherSettings(const json::Value& document);

    float dispatchFactorPreparingSpeed = 0.0f;
    float dispatchFactorSpeed = 0.0f;
    // "Sounds/" + the file once the loading has preloaded it.
    std::string buttonsSoundFile;
    float insectDieIncreaseTime = 0.0f;
    float insectDieSprayTime = 0.0f;
    float insectDieIncreaseSize = 0.0f;  // a factor: the data gives percent
    float pauseBetweenChangeInsects = 0.0f;
    float delayChangeRecievedInsects = 0.0f;
    std::string insectDieAnimationFileName;
    float gameOverDelay = 0.0f;
    std::string backgroundMusicFileName;
    uint16_t minLevelWithOfferBonuses = 0;
    uint16_t levelWithRecommendGoToShop = 0;
    std::string recommendGoToShop;
    uint16_t minLevelForShopping = 0;
    uint16_t defaultNectar = 0;
    // Without a readable "EnergyMax" the cap is unknown: nothing lowers the player's energy to it.
    bool energyMaxKnown = false;
    uint16_t energyMax = 0;
    uint16_t energyPrice = 0;
    uint16_t energyRefillTime = 0;
    uint16_t amountRefilledEnergy = 0;
    int revivalBasePrice = 0;
    float revivalPriceFactor = 0.0f;
    int mapBaseDistance = 0;
    int mapSecondaryDistance = 0;
    int amountLossedForOffer = 0;
    float recommendDifFactorForOffer = 0.0f;  // a factor: the data gives percent
    float gradeDifFactor = 0.0f;              // a factor: the data gives percent
    int energyAdd = 0;
    int adsMax = 0;
    uint64_t adsRefillTime = 0;  // seconds: the data gives hours
    int adsReward = 0;
};
