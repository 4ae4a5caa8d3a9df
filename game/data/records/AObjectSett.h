#pragma once

#include <map>
#include <string>

#include "game/data/records/DataTypes.h"

// The animated body of an insect or a plant: its GAF file, size, the sub-objects and sequences the
// game uses and where its collision circle sits. Read from the insect's or plant's own object.
struct AObjectSett {
    AObjectSett() = default;
    explicit AObjectSett(const json::Value& value);

    std::string gafFile;
    std::map<std::string, std::string> sequences;
    std::map<std::string, std::string> objects;
    std::string collisionCircleCenter;
    float collisionCircleRadius = 0.0f;
    DataColor4F collisionCircleColor;
    DataPoint collisionCircleOffset;
    float size = 0.0f;
};
