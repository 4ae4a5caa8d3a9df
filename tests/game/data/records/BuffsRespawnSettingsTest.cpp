/*
 * Checks how buff names in the data become BuffType values and which buffs may exist beside
 * another one. Names arrive through parsed JSON or go straight into BuffSettings::toBuffType, and
 * the captured log shows which elements were taken and which were passed over.
 */
#include "game/data/records/BuffsRespawnSettings.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tests/game/DataTestSupport.h"

namespace {

using data_test::parse;

TEST(BuffsRespawnSettingsTest, AllowedBuffsBesideEachBuff) {
    ve::ScopedLogCapture log;
    const BuffsRespawnSettings settings(parse(R"([
        {"Name": "OpenPlantMouth", "AllowExistBuffs": ["SlowMotion"]},
        {"Name": "SlowMotion", "AllowExistBuffs": ["OpenPlantMouth", "Cannibal", "Nonsense"]},
        {"Name": "SlowMotion", "AllowExistBuffs": ["FrightWasps"]},
        {"Name": "Nonsense", "AllowExistBuffs": ["Cannibal"]}])"));
    // Of the three names listed for SlowMotion, OpenPlantMouth and Nonsense are dropped, which
    // leaves Cannibal. FrightWasps from the second SlowMotion element is not merged in.
    EXPECT_EQ(settings.getAllowExistBuffs(BuffType::SlowMotion),
              (std::vector<BuffType>{BuffType::Cannibal}));  // the first element counts
    EXPECT_TRUE(settings.getAllowExistBuffs(BuffType::Cannibal).empty());
    EXPECT_TRUE(log.contains("PRELOAD buff SlowMotion - begin"));
    EXPECT_TRUE(log.contains("PRELOAD allow buff Cannibal"));
    EXPECT_FALSE(log.contains("PRELOAD buff OpenPlantMouth"));
    EXPECT_FALSE(log.contains("PRELOAD allow buff OpenPlantMouth"));
}

TEST(BuffSettingsTest, DataNamesOfTheBuffTypes) {
    const char* names[] = {"UpInsectsCalories",  "UpInsectsScores",    "UpPlantSpeed",
                           "EatInsects",         "InsectsToPattern",   "UpInsectsSize",
                           "DisableWaspsDamage", "FreezeSatietyScale", "SatietyToScores",
                           "RespawnInsects",     "UpGameCurrency",     "SlowMotion",
                           "Cannibal",           "InsectsCouples",     "FrightWasps"};
    // The names stand in the order of the enum values, so the 15 of them must give 2 to 16 without
    // a gap. Moving a name or an enumerator breaks the test.
    int value = 2;
    for (const char* name : names) {
        EXPECT_EQ(static_cast<int>(BuffSettings::toBuffType(name)), value++) << name;
    }
    EXPECT_EQ(BuffSettings::toBuffType("Main"), BuffType::None);  // type 1 has no data name
    EXPECT_EQ(BuffSettings::toBuffType("slowmotion"), BuffType::None);
    const BuffSettings missing(parse(R"({"Name": "UpInsectsScores"})"));
    EXPECT_EQ(missing.type, BuffType::UpInsectsScores);
    EXPECT_TRUE(missing.floatParameters.empty());
}

}  // namespace
