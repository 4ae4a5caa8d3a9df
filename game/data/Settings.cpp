/*
 * Sets the static values of Settings, for launch and for a reset. Create and restoreDefaults share
 * the same two steps, constants and debug data. They differ in the language: Create reads it from
 * the player file, while restoreDefaults goes back to Russian and also resets the values derived
 * from the frame size.
 */
#include "game/data/Settings.h"

#include "engine/base/ProcessState.h"
#include "engine/platform/FileUtils.h"
#include "game/data/JsonParser.h"
#include "game/data/JsonReader.h"

void Settings::Create(const rapidjson::Document*) {
    setConstants();
    UpdateDebugData();
    // resType, resFactor and offsetY are left alone here, so values already set from the frame
    // size survive a call.
    en = readLanguageIsEnglish();
}

void Settings::restoreDefaults() {
    setConstants();
    UpdateDebugData();
    resType = "HDR";
    resFactor = 1;
    offsetY = 0;
    en = false;
    debugSprintModeSettings = DebugSprintModeSettings();
}

void Settings::setConstants() {
    VirtualScreenWidth = 200;
    VirtualScreenHeight = 320;
    DesktopScreenWidth = 400;
    DesktopScreenHeight = 640;
    FlyZoneWidth = 174;
    FlyZoneHeight = 200;
    FlyZoneHIndent = 13;
    FlyZoneVIndent = 105;
    SizeChange = 0.168f;
    version = "0.9.3.9";
    AnimationPath = "Animations/";
    SettingsPath = "Settings/";
    TexturesPath = "Textures/";
    Debug = true;
}

void Settings::UpdateDebugData() {
    debugMode = 1;
    // The switches and lists of this type are static and keep their values; only per-instance data
    // such as paidBonuses is emptied.
    debugLevelModeSettings = DebugLevelModeSettings();
    // Allocates a new flag, so a holder of the earlier pointer keeps the old one.
    useBetaData = std::make_shared<bool>(false);
}

// Runs before the player data exists: a missing or unreadable file means Russian.
bool Settings::readLanguageIsEnglish() {
    ve::FileUtils* files = ve::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "PlayerData.data";
    if (!files->isFileExist(path)) {
        return false;
    }
    const auto document = JsonParser::parseFile(path, false, true);
    // The null test must come first, as a failed parse gives nothing to dereference.
    return document && json::getString(*document, "Language") == "en";
}

namespace {

const ve::ProcessStore restoredOnReset{"Settings", &Settings::restoreDefaults};

}  // namespace
