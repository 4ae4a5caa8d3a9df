#pragma once

#include <memory>
#include <string>

#include "game/data/records/AObjectSett.h"
#include "game/data/records/DataTypes.h"

// One plant of "Plants.data". The name and the jerk border are cells shared by every copy.
struct PlantSett {
    PlantSett() = default;
    explicit PlantSett(const json::Value& value);

    // "JerkBorder" percent of the design height, plus both vertical margins of the screen.
    static float jerkBorderFromPercent(double percent);

    AObjectSett sett;
    std::shared_ptr<const std::string> name = std::make_shared<const std::string>();
    std::shared_ptr<const float> jerkBorder = std::make_shared<const float>(0.0f);
    std::string jerkUpSpeed;
    std::string jerkDownSpeed;
    float jerkSpeed = 0.0f;
    DataPoint position;
    DataPoint eatenCollisionCircleOffset;
    float eatenCollisionCircleRadius = 0.0f;
};
