#pragma once

#include <rapidjson/document.h>

#include "game/data/JsonReader.h"

// The developer-overlay switches both play modes' developer settings carry, all off in this
// build. Each mode names itself as Mode, so level and sprint mode keep switches of their own.
template <typename Mode>
class DebugOverlaySwitches {
public:
    inline static bool drawInsectsCollisionCircle = false;
    inline static bool drawInsectsColorMask = false;
    inline static bool drawInsectsOrder = false;
    inline static bool drawPlantCollisionCircle = false;
    inline static bool drawDollarIconAtPaidBonuses = false;
    inline static bool drawInsectsRespawnVariables = false;
    inline static bool drawGameCurrencyWithHistoryWidget = false;
    inline static bool drawFPSInfo = false;

protected:
    // From the developer's test file: the booleans of the same names.
    static void readOverlaySwitches(const rapidjson::Value& value) {
        drawInsectsCollisionCircle = json::getBool(value, "DrawInsectsCollisionCircle");
        drawInsectsColorMask = json::getBool(value, "DrawInsectsColorMask");
        drawInsectsOrder = json::getBool(value, "DrawInsectsOrder");
        drawPlantCollisionCircle = json::getBool(value, "DrawPlantCollisionCircle");
        drawDollarIconAtPaidBonuses = json::getBool(value, "DrawDollarIconAtPaidBonuses");
        drawInsectsRespawnVariables = json::getBool(value, "DrawInsectsRespawnVariables");
        drawGameCurrencyWithHistoryWidget =
            json::getBool(value, "DrawGameCurrencyWithHistoryWidget");
        drawFPSInfo = json::getBool(value, "DrawFPSInfo");
    }

    static void resetOverlaySwitches() {
        drawInsectsCollisionCircle = false;
        drawInsectsColorMask = false;
        drawInsectsOrder = false;
        drawPlantCollisionCircle = false;
        drawDollarIconAtPaidBonuses = false;
        drawInsectsRespawnVariables = false;
        drawGameCurrencyWithHistoryWidget = false;
        drawFPSInfo = false;
    }
};
