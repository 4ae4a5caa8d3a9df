#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/records/InsectsRespawnSettings.h"
#include "game/data/records/InsectsSettings.h"
#include "game/data/records/PlantSett.h"
#include "game/data/records/StartInsectData.h"

// One element of a level's "AvailableInsects": an insect kind that may spawn.
struct AvailableInsectData {
    AvailableInsectData() = default;
    explicit AvailableInsectData(const json::Value& value);

    // The kind this names among `known`: the paid bonus of that name when it is paid; null when
    // there is none.
    const InsectSettings* findSettings(const InsectsSettings& known) const;

    std::string name;
    unsigned subtype = 0;
    float zOrder = 0.0f;
    std::string respawnSize;  // a formula
    int maxGrade = 0;
    bool paid = false;
};

// One star of a level: reached within `time` seconds, it pays `nectar`.
struct LevelStarData {
    uint16_t number = 0;
    float time = 0.0f;
    float nectar = 0.0f;
};

// One level of "Levels.data". Copied freely: the respawn settings, the start insects' cells and the
// shared cells of the settings copies stay shared by every copy.
struct LevelData {
    LevelData() = default;
    explicit LevelData(const json::Value& value);

    unsigned level = 0;
    int minSatiety = 0;
    int startingSatiety = 0;
    int maxSatiety = 0;
    int maxInsectsGradeLevelMode = 0;
    int maxInsectsGradeSprintMode = 0;
    int recommendInsectsGrade = 0;
    float satietySpeed = 0.0f;
    std::string plant;
    std::string background;
    bool drawFirstPlan = false;
    bool drawSecondPlan = false;
    bool drawThirdPlan = false;
    bool drawFourthPlan = false;
    bool noteAchievementProgress = false;
    bool hasPaidBonuses = false;
    bool useEnergySprintMode = false;
    bool useEnergyLevelMode = false;
    int nectar = 0;
    int maxFreeBee = 0;  // 0: no limit
    bool limitsFreeBee = false;
    std::array<LevelStarData, 3> stars{};  // stars 1, 2 and 3
    std::vector<StartInsectData> startInsects;
    std::vector<AvailableInsectData> availableInsects;
    InsectsRespawnSettings respawnSettings;
    InsectsSettings insectsSettings;  // completed by the settings store
    PlantSett plantSettings;          // completed by the settings store

private:
    void applyPaidBonusRule(bool hasWasp);
};
