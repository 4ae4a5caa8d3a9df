/*
 * Fills the process-wide settings at start: constants first, then the mode switches, then the
 * language found in the player's file.
 */
#include "game/data/Settings.h"

#include "engine/platform/FileUtils.h"
#include "game/data/JsonParser.h"
#include "game/data/JsonReader.h"

// The resolution class, its factor and offsetY are left alone, so values set at launch survive
// this call.
void Settings::Create(const rapidjson::Document*) {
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
    UpdateDebugData();
    en = readLanguageIsEnglish();
}

void Settings::UpdateDebugData() {
    debugMode = 1;
    debugLevelModeSettings = DebugLevelModeSettings();
    // Makes a new cell, so a holder of the earlier pointer keeps the old value.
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
    // The document is tested before it is dereferenced. Only the exact text "en" selects English.
    return document && json::getString(*document, "Language") == "en";
}
