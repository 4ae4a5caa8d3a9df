#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

// One insect of a developer's graphics file: its order and name.
struct InsectGraphicsDebugSettings {
    int16_t order = 0;
    std::string insectName;
};

// A developer's gameplay graphics file ("DrawInsectsCollisionCircle" and the "Insects" list);
// nothing in the game reads such a file.
struct DebugGameplayGraphicsType {
    bool drawInsectsCollisionCircle = false;
    std::vector<InsectGraphicsDebugSettings> insects;

    static DebugGameplayGraphicsType read(const rapidjson::Value& value);
};
