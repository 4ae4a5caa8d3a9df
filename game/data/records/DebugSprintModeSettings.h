#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "game/data/DebugOverlaySwitches.h"
#include "game/data/records/StartInsectData.h"

// Developer switches and test data for sprint mode, all off and empty in this build.
class DebugSprintModeSettings : public DebugOverlaySwitches<DebugSprintModeSettings> {
public:
    DebugSprintModeSettings() = default;
    // Leaves the record empty: only `init` reads a test file.
    explicit DebugSprintModeSettings(const rapidjson::Value&) {}
    void init(const rapidjson::Value& value);

    // Restores every switch and list to the build's values (tests).
    static void resetSwitches();

    std::map<std::string, int> paidBonuses;  // paid-bonus name -> count

    inline static bool enablePrematureInsectsFlipping = false;
    inline static std::vector<StartInsectData> startInsects;
    inline static std::vector<std::string> availableInsectsNames;
};
