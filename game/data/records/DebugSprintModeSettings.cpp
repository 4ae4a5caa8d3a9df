/*
 * Loads sprint-mode test data from JSON: switches, start insects, available insects and paid
 * bonuses. The lists grow with each init until resetSwitches clears them.
 */
#include "game/data/records/DebugSprintModeSettings.h"

#include <algorithm>

#include "game/data/JsonReader.h"

void DebugSprintModeSettings::init(const rapidjson::Value& value) {
    readOverlaySwitches(value);
    enablePrematureInsectsFlipping = json::getBool(value, "EnablePrematureInsectsFlipping");

    for (const auto& element : json::getArray(value, "StartInsects").GetArray()) {
        startInsects.emplace_back(element);
    }
    // Must run before the bonuses, which are checked against this list.
    for (const auto& name : json::getArray(value, "AvailableInsects").GetArray()) {
        availableInsectsNames.push_back(json::asString(name));
    }
    for (const auto& bonus : json::getObject(value, "AvailablePaidBonuses").GetObject()) {
        const std::string name = json::asString(bonus.name);
        // A bonus counts only if its insect is available; others are skipped without a log entry.
        if (std::find(availableInsectsNames.begin(), availableInsectsNames.end(), name) !=
            availableInsectsNames.end()) {
            paidBonuses[name] = json::asInt(bonus.value);
        }
    }
}

void DebugSprintModeSettings::resetSwitches() {
    resetOverlaySwitches();
    // The reset value is false here, while level mode resets its own switch to true.
    enablePrematureInsectsFlipping = false;
    startInsects.clear();
    availableInsectsNames.clear();
}
