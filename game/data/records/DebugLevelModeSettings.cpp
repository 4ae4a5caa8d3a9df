/*
 * Loads level-mode test data from JSON into switches and lists that are mostly static, so one init
 * affects all instances. Only paidBonuses belongs to the instance.
 */
#include "game/data/records/DebugLevelModeSettings.h"

#include "game/data/JsonReader.h"

void DebugLevelModeSettings::init(const rapidjson::Value& value) {
    readOverlaySwitches(value);
    drawInsectsGrades = json::getBool(value, "DrawInsectsGrades");
    enablePrematureInsectsFlipping = json::getBool(value, "EnablePrematureInsectsFlipping");
    // Stored one lower than the file's number: 5 becomes 4.
    numberCompletedLevels = json::getInt(value, "NumberCompletedLevels") - 1;
    // The meaning is inverted: "PlayAgain" true turns resuming off.
    resumePlaying = !json::getBool(value, "PlayAgain");
    useDebugData = false;

    // The file's "NoteInsectsGrades" is not followed: every listed insect gets grade 1.
    noteInsectsGrades = false;
    for (const auto& insect : json::getObject(value, "AvailableInsects").GetObject()) {
        const int grade = noteInsectsGrades ? json::asInt(insect.value) : 1;
        // Appends to a static list, so entries of an earlier init stay until resetSwitches clears
        // them.
        insectsGrades.emplace_back(json::asString(insect.name), grade);
    }

    notePaidBonuses = json::getBool(value, "NotePaidBonuses");
    for (const auto& bonus : json::getObject(value, "AvailablePaidBonuses").GetObject()) {
        // Without the switch the names are still recorded, each with a count of 0.
        paidBonuses[json::asString(bonus.name)] = notePaidBonuses ? json::asInt(bonus.value) : 0;
    }
}

// Static, so it cannot reach paidBonuses; a fresh instance is needed to empty that map.
void DebugLevelModeSettings::resetSwitches() {
    resetOverlaySwitches();
    drawInsectsGrades = false;
    useDebugData = false;
    noteInsectsGrades = false;
    notePaidBonuses = false;
    enablePrematureInsectsFlipping = true;
    resumePlaying = true;
    numberCompletedLevels = 0;
    insectsGrades.clear();
    startInsects.clear();
    availableInsectsNames.clear();
}
