#pragma once

#include <rapidjson/document.h>

#include <map>
#include <string>

// A skeletal animation's settings: its name, its skeleton and the mixing times into other
// animations. Only developer data uses it; the game's own animations are GAF files.
struct AnimationSett {
    AnimationSett() = default;
    explicit AnimationSett(const rapidjson::Value& value);

    std::string name;
    std::string skeletonName;
    std::map<std::string, float> mixing;  // target animation name -> mixing time
};
