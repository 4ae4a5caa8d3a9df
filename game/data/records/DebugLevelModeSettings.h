#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/data/DebugOverlaySwitches.h"
#include "game/data/records/StartInsectData.h"

// Developer switches and test data for level mode. The build keeps the values below; `init` is
// the developer's way to load a test file.
class DebugLevelModeSettings : public DebugOverlaySwitches<DebugLevelModeSettings> {
public:
    DebugLevelModeSettings() = default;
    explicit DebugLevelModeSettings(const rapidjson::Value& value) { init(value); }
    void init(const rapidjson::Value& value);

    // Restores every switch and list to the build's values (tests).
    static void resetSwitches();

    std::map<std::string, int> paidBonuses;  // paid-bonus name -> count

    inline static bool drawInsectsGrades = false;
    inline static bool useDebugData = false;
    inline static bool noteInsectsGrades = false;
    inline static bool notePaidBonuses = false;
    inline static bool enablePrematureInsectsFlipping = true;
    inline static bool resumePlaying = true;
    inline static int numberCompletedLevels = 0;
    inline static std::vector<std::pair<std::string, int>> insectsGrades;  // insect name, grade
    inline static std::vector<StartInsectData> startInsects;
    inline static std::vector<std::string> availableInsectsNames;
};
