#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "game/data/records/DebugLevelModeSettings.h"
#include "game/data/records/DebugSprintModeSettings.h"

// The process-wide constants and switches: the design coordinate system, the flight area, the
// asset folders, the version, the resolution class chosen at launch, the language and the mode.
class Settings {
public:
    // Sets every constant, the mode switches and the language from the player file (the argument
    // is not used).
    static void Create(const rapidjson::Document* document = nullptr);
    static void UpdateDebugData();

    static bool isLevelMode() { return debugMode == 1; }
    static bool isSprintMode() { return debugMode == 0; }

    inline static float VirtualScreenWidth = 200;
    inline static float VirtualScreenHeight = 320;
    inline static float DesktopScreenWidth = 400;
    inline static float DesktopScreenHeight = 640;
    inline static float FlyZoneWidth = 174;
    inline static float FlyZoneHeight = 200;
    inline static float FlyZoneHIndent = 13;
    inline static float FlyZoneVIndent = 105;
    // Applied, with the resolution factor, to every image drawn from the sprite sheets.
    inline static float SizeChange = 0.168f;

    inline static std::string version = "0.9.3.9";
    inline static std::string AnimationPath = "Animations/";
    inline static std::string SettingsPath = "Settings/";
    inline static std::string TexturesPath = "Textures/";

    // Set at launch from the frame size.
    inline static std::string resType = "HDR";
    inline static float resFactor = 1;
    inline static float offsetY = 0;

    // English texts when true, Russian when false.
    inline static bool en = false;
    inline static bool Debug = true;
    inline static int debugMode = 1;  // 1 level mode, 0 sprint mode
    inline static DebugLevelModeSettings debugLevelModeSettings;
    inline static DebugSprintModeSettings debugSprintModeSettings;
    inline static std::shared_ptr<bool> useBetaData = std::make_shared<bool>(false);

private:
    static bool readLanguageIsEnglish();
};
