#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/data/JsonReader.h"

// The buff kinds. Type 1 has no data name and is only built in code; 0 is no valid type.
enum class BuffType {
    None = 0,
    Main = 1,
    UpInsectsCalories = 2,
    UpInsectsScores = 3,
    UpPlantSpeed = 4,
    EatInsects = 5,
    InsectsToPattern = 6,
    UpInsectsSize = 7,
    DisableWaspsDamage = 8,
    FreezeSatietyScale = 9,
    SatietyToScores = 10,
    RespawnInsects = 11,
    UpGameCurrency = 12,
    SlowMotion = 13,
    Cannibal = 14,
    InsectsCouples = 15,
    FrightWasps = 16,
};

// One buff as a bonus insect carries it: an element of an insect's "Buffs" in "Insects.data".
struct BuffSettings {
    BuffSettings() = default;
    explicit BuffSettings(const json::Value& value);

    // BuffType::None for a name that is no buff's data name.
    static BuffType toBuffType(const std::string& name);

    // A number parameter; 0 when the data lacks it.
    float floatParameter(const std::string& key) const;
    // A whole-number parameter (a count, an amount of nectar): truncated and held to 0..65535,
    // logged when out of that range or not a number.
    uint16_t wholeParameter(const std::string& key) const;
    // A text parameter; empty when the data lacks it.
    std::string stringParameter(const std::string& key) const;

    std::string name;
    std::map<std::string, float> floatParameters;
    std::map<std::string, std::string> stringParameters;
    std::vector<BuffType> types;  // no reader fills it
    BuffType type = BuffType::None;
};
