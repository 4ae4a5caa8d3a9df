/*
 * Checks the general settings record, which is filled from a single JSON object. The first test
 * covers members that change unit when they are read, each through its own one-member document,
 * and the second covers plain texts and whole numbers together with the range check on counts.
 */
#include "game/data/records/OtherSettings.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

#include "tests/game/DataTestSupport.h"

namespace {

using data_test::parse;

TEST(OtherSettingsTest, ConversionsMadeWhenTheFileIsRead) {
    // Three of the members are percentages in the data and fractions in the record, so 120 becomes
    // 1.2. The last two are stored as given and guard against dividing everything by 100.
    const struct {
        const char* json;
        float OtherSettings::*member;
        float value;
    } floats[] = {
        {R"({"InsectDieIncreaseSize": 120})", &OtherSettings::insectDieIncreaseSize, 1.2f},
        {R"({"RecommendDifFactorForOffer": 35})", &OtherSettings::recommendDifFactorForOffer,
         0.35f},
        {R"({"GradeDifFactor": 12.5})", &OtherSettings::gradeDifFactor, 0.125f},
        {R"({"RevivalPriceFactor": 1.5})", &OtherSettings::revivalPriceFactor, 1.5f},
        {R"({"GameOverDelay": 2})", &OtherSettings::gameOverDelay, 2.0f},
    };
    for (const auto& row : floats) {
        EXPECT_FLOAT_EQ(OtherSettings(parse(row.json)).*row.member, row.value) << row.json;
    }
    // The data gives hours and the record holds whole seconds: 1.5 * 3600 = 5400. The fraction is
    // cut off, so 0.0001 hours, or 0.36 seconds, gives 0. A negative time also gives 0 and does
    // not wrap round in the unsigned field.
    const std::pair<const char*, uint64_t> hours[] = {{R"({"AdsRefillTime": 1.5})", 5400},
                                                      {R"({"AdsRefillTime": 2})", 7200},
                                                      {R"({"AdsRefillTime": 0.0001})", 0},
                                                      {R"({"AdsRefillTime": -1})", 0},
                                                      {"{}", 0}};
    for (const auto& [json, seconds] : hours) {
        EXPECT_EQ(OtherSettings(parse(json)).adsRefillTime, seconds) << json;
    }
}

TEST(OtherSettingsTest, ReadsTextsAndIntegers) {
    ve::ScopedLogCapture log;
    const OtherSettings settings(parse(R"({
        "ButtonsSoundFile": "click.wav", "BackgroundMusicFileName": "music.ogg",
        "InsectDieAnimationFileName": "die.gaf", "RecommendGoToShop": "Go",
        "MinLevelWithOfferBonuses": 5, "EnergyMax": 5, "EnergyRefillTime": 600,
        "DefaultNectar": 70000, "RevivalBasePrice": 10, "MapBaseDistance": 120,
        "MapSecondaryDistance": 60, "EnergyAdd": 2, "AdsMax": 3, "AdsReward": 15})"));
    EXPECT_EQ(settings.buttonsSoundFile, "click.wav");
    EXPECT_EQ(settings.backgroundMusicFileName, "music.ogg");
    EXPECT_EQ(settings.insectDieAnimationFileName, "die.gaf");
    EXPECT_EQ(settings.recommendGoToShop, "Go");
    EXPECT_EQ(settings.minLevelWithOfferBonuses, 5);
    EXPECT_EQ(settings.energyRefillTime, 600);
    EXPECT_EQ(settings.defaultNectar, 0);  // beyond 16 bits reads as missing, logged below
    EXPECT_EQ(settings.revivalBasePrice, 10);
    EXPECT_EQ(settings.mapBaseDistance, 120);
    EXPECT_EQ(settings.adsReward, 15);
    // Exactly one warning shows that the other counts, all within range, were accepted without
    // complaint.
    EXPECT_EQ(log.count("is not a count from 0 to 65535"), 1u);
    EXPECT_TRUE(log.contains("DefaultNectar"));
    const OtherSettings empty(parse("{}"));
    EXPECT_TRUE(empty.buttonsSoundFile.empty());
    EXPECT_EQ(empty.energyMax, 0);
}

}  // namespace
