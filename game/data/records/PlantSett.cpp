/*
 * Builds one plant record from its JSON element, with the common object settings parsed first by
 * the sett member.
 */
#include "game/data/records/PlantSett.h"

#include "engine/base/Log.h"
#include "game/data/Settings.h"

float PlantSett::jerkBorderFromPercent(double percent) {
    // With a design height of 1000 and an offsetY of 20, 50 percent gives 500 + 40 = 540.
    return static_cast<float>(static_cast<double>(Settings::VirtualScreenHeight) *
                                  (percent / 100.0) +
                              2.0 * static_cast<double>(Settings::offsetY));
}

PlantSett::PlantSett(const json::Value& value) : sett(value) {
    // New cells replace the default ones instead of being written to, because their contents are
    // const. The name comes first, as the log line below prints it.
    name = std::make_shared<const std::string>(json::getString(value, "Name"));
    ve::Log::info("Data", "PRELOAD plant %s - begin", name->c_str());
    jerkBorder =
        std::make_shared<const float>(jerkBorderFromPercent(json::getDouble(value, "JerkBorder")));
    jerkUpSpeed = json::getString(value, "JerkUpSpeed");
    jerkDownSpeed = json::getString(value, "JerkDownSpeed");
    jerkSpeed = json::getFloat(value, "JerkSpeed");
    position = json::asPoint(json::getArray(value, "Position"));
    eatenCollisionCircleOffset = json::asPoint(json::getArray(value, "EatenCollisionCircleOffset"));
    eatenCollisionCircleRadius = json::getFloat(value, "EatenCollisionCircleRadius");
    ve::Log::info("Data", "PRELOAD plant %s - end", name->c_str());
}
