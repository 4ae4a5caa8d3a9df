/*
 * Fills the sprint mode's developer settings from one JSON object and puts them back to their off
 * state. The switches are plain booleans that each read overwrites, while the insect lists grow by
 * appending, so resetSwitches has to run between two calls of init or the lists hold their entries
 * twice.
 */
#include "game/data/DebugSprintModeSettings.h"

#include <algorithm>

#include "game/data/JsonReader.h"

void DebugSprintModeSettings::init(const rapidjson::Value& value) {
    drawInsectsCollisionCircle = json::getBool(value, "DrawInsectsCollisionCircle");
    drawInsectsColorMask = json::getBool(value, "DrawInsectsColorMask");
    drawInsectsOrder = json::getBool(value, "DrawInsectsOrder");
    drawPlantCollisionCircle = json::getBool(value, "DrawPlantCollisionCircle");
    drawDollarIconAtPaidBonuses = json::getBool(value, "DrawDollarIconAtPaidBonuses");
    drawInsectsRespawnVariables = json::getBool(value, "DrawInsectsRespawnVariables");
    drawGameCurrencyWithHistoryWidget = json::getBool(value, "DrawGameCurrencyWithHistoryWidget");
    drawFPSInfo = json::getBool(value, "DrawFPSInfo");
    enablePrematureInsectsFlipping = json::getBool(value, "EnablePrematureInsectsFlipping");

    for (const auto& element : json::getArray(value, "StartInsects").GetArray()) {
        startInsects.emplace_back(element);
    }
    // This list must be complete before the bonuses below are read, because they are checked
    // against it.
    for (const auto& name : json::getArray(value, "AvailableInsects").GetArray()) {
        availableInsectsNames.push_back(json::asString(name));
    }
    // A bonus is kept only for an available insect: with "AvailableInsects" ["a", "b"] and
    // "AvailablePaidBonuses" {"a": 3, "c": 5}, only "a" is stored, with 3, and "c" is dropped
    // silently.
    for (const auto& bonus : json::getObject(value, "AvailablePaidBonuses").GetObject()) {
        const std::string name = json::asString(bonus.name);
        if (std::find(availableInsectsNames.begin(), availableInsectsNames.end(), name) !=
            availableInsectsNames.end()) {
            paidBonuses[name] = json::asInt(bonus.value);
        }
    }
}

void DebugSprintModeSettings::resetSwitches() {
    drawInsectsCollisionCircle = false;
    drawInsectsColorMask = false;
    drawInsectsOrder = false;
    drawPlantCollisionCircle = false;
    drawDollarIconAtPaidBonuses = false;
    drawInsectsRespawnVariables = false;
    drawGameCurrencyWithHistoryWidget = false;
    drawFPSInfo = false;
    enablePrematureInsectsFlipping = false;
    startInsects.clear();
    availableInsectsNames.clear();
}
