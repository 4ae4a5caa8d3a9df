/*
 * Reads one level's settings and then trims its list of available insects. The constructor copies
 * the plain values, collects insects, stars and start insects, and reads the respawn settings.
 * applyPaidBonusRule comes last because it needs both the insect list and the respawn
 * probabilities.
 */
#include "game/data/records/LevelData.h"

#include <algorithm>

#include "engine/base/Log.h"

AvailableInsectData::AvailableInsectData(const json::Value& value)
    : name(json::getString(value, "Name")),
      subtype(json::getUnsigned(value, "Subtype")),
      zOrder(json::getFloat(value, "ZOrder")),
      respawnSize(json::getString(value, "RespawnSize")),
      maxGrade(json::getInt(value, "MaxGrade")),
      paid(json::getBool(value, "Paid")) {}

// The paid flag has to choose the overload, because the search without a type skips paid bonuses.
// The result points into `known`, so it must not outlive it, and is null when no kind matches.
const InsectSettings* AvailableInsectData::findSettings(const InsectsSettings& known) const {
    return paid ? known.getInsectSettings(InsectType::PaidBonus, name, subtype)
                : known.getInsectSettings(name, subtype);
}

LevelData::LevelData(const json::Value& value) : level(json::getUnsigned(value, "Level")) {
    ve::Log::info("Data", "PRELOAD level data %d - begin", static_cast<int>(level));
    nectar = json::getInt(value, "Nectar");
    startingSatiety = json::getInt(value, "StartingSatiety");
    maxSatiety = json::getInt(value, "MaxSatiety");
    minSatiety = json::getInt(value, "MinSatiety");
    satietySpeed = json::getFloat(value, "SatietySpeed");
    plant = json::getString(value, "Plant");
    background = json::getString(value, "Background");
    drawFirstPlan = json::getBool(value, "DrawFirstPlan");
    drawSecondPlan = json::getBool(value, "DrawSecondPlan");
    drawThirdPlan = json::getBool(value, "DrawThirdPlan");
    drawFourthPlan = json::getBool(value, "DrawFourthPlan");
    recommendInsectsGrade = json::getInt(value, "RecommendInsectsGrade");
    maxInsectsGradeLevelMode = json::getInt(value, "MaxInsectsGradeLevelMode");
    maxInsectsGradeSprintMode = json::getInt(value, "MaxInsectsGradeSprintMode");
    useEnergySprintMode = json::getBool(value, "UseEnergySprintMode");
    useEnergyLevelMode = json::getBool(value, "UseEnergyLevelMode");
    noteAchievementProgress = json::getBool(value, "NoteAchievementProgress");
    maxFreeBee = json::getInt(value, "MaxFreeBee");
    // A MaxFreeBee of 0 means no limit, not that no bees are allowed.
    limitsFreeBee = maxFreeBee != 0;
    bool hasWasp = false;
    for (const auto& element : json::getArray(value, "AvailableInsects").GetArray()) {
        AvailableInsectData insect(element);
        ve::Log::info("Data", "PRELOAD level data available insect %s - begin",
                      insect.name.c_str());
        // The name has to be checked before the record is moved into the list below.
        hasWasp = hasWasp || insect.name == "Wasp";
        ve::Log::info("Data", "PRELOAD level data available insect %s - end", insect.name.c_str());
        availableInsects.push_back(std::move(insect));
    }
    const json::Value& starsArray = json::getArray(value, "Stars");
    for (rapidjson::SizeType i = 0; i < starsArray.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD level data start %d - begin", static_cast<int>(i));
        const unsigned number = json::getUnsigned(starsArray[i], "Number");
        // Star numbers run from 1 to 3 and go to slots 0 to 2, so star 2 fills slot 1. The check
        // also keeps 0 out, which would wrap to a huge index because the number is unsigned. Other
        // numbers are skipped, and a repeated one overwrites the earlier star.
        if (number >= 1 && number <= 3) {
            stars[number - 1] = {static_cast<uint16_t>(number),
                                 json::getFloat(starsArray[i], "Time"),
                                 json::getFloat(starsArray[i], "Nectar")};
        }
        ve::Log::info("Data", "PRELOAD level data start %d - end", static_cast<int>(i));
    }
    for (const auto& element : json::getArray(value, "StartInsects").GetArray()) {
        startInsects.emplace_back(element);
    }
    respawnSettings.init(json::getObject(value, "RespawnSettings"));
    applyPaidBonusRule(hasWasp);
    ve::Log::info("Data", "PRELOAD level data %d - end", static_cast<int>(level));
}

// Where wasps never come, the paid beetle and colibri bonuses (which work against wasps) are not
// offered.
void LevelData::applyPaidBonusRule(bool hasWasp) {
    // Compares texts and evaluates nothing: only exactly "0", which is also the answer for an
    // empty list, means no paid bonuses. A formula such as "0.0" counts as having them.
    hasPaidBonuses = respawnSettings.getFirstProbability(InsectType::PaidBonus) != "0";
    // The list stays whole when there are no paid bonuses, or when a wasp is listed and the first
    // agressive probability is not "0". A listed wasp with the probability "0" counts as never
    // coming, so the filter below runs.
    if (!hasPaidBonuses ||
        (hasWasp && respawnSettings.getFirstProbability(InsectType::Agressive) != "0")) {
        return;
    }
    std::vector<AvailableInsectData> kept;
    for (size_t i = 0; i < availableInsects.size(); ++i) {
        ve::Log::info("Data", "PRELOAD level data third %d - begin", static_cast<int>(i));
        const AvailableInsectData& insect = availableInsects[i];
        // Both conditions are needed: a Beetle or Colibri that is not paid stays, and so do other
        // paid insects.
        if (!(insect.paid && (insect.name == "Beetle" || insect.name == "Colibri"))) {
            kept.push_back(insect);
        }
        ve::Log::info("Data", "PRELOAD level data third %d - end", static_cast<int>(i));
    }
    // Replaced after the loop, since the loop reads the old list by reference. The remaining
    // insects keep their order.
    availableInsects = std::move(kept);
}
