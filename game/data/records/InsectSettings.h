#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/records/AObjectSett.h"
#include "game/data/records/BuffSettings.h"
#include "game/data/records/DataTypes.h"

enum class InsectType {
    Usual = 0,
    Agressive = 1,
    FreeBonus = 2,
    PaidBonus = 3,
    None = 4,  // what a failed lookup answers
};

// Two formula texts, the minimum and the maximum, from an array of two texts.
struct StringInterval {
    std::string min;
    std::string max;
    bool operator==(const StringInterval&) const = default;
};

// One insect kind of "Insects.data". The shared members are cells read once per kind and shared
// by every copy, so copies handed around by value stay cheap.
struct InsectSettings {
    InsectSettings() = default;
    InsectSettings(const json::Value& value, InsectType type);

    // The sound key under which a "Sounds" member is kept ("Die" is kept as "die"); any other
    // name is kept under itself.
    static std::string soundKey(const std::string& soundsMember);

    AObjectSett sett;
    std::shared_ptr<const InsectType> type = std::make_shared<const InsectType>(InsectType::None);
    std::shared_ptr<const std::string> name = std::make_shared<const std::string>();
    std::shared_ptr<const float> speed = std::make_shared<const float>(0.0f);
    unsigned subtype = 0;
    std::shared_ptr<const float> height = std::make_shared<const float>(0.0f);
    float caloriesFactor = 0.0f;
    float scoreFactor = 0.0f;
    StringInterval respawnDelay;
    StringInterval flyTime;
    std::shared_ptr<const std::map<std::string, double>> flyPatterns =
        std::make_shared<const std::map<std::string, double>>();
    std::shared_ptr<const DataColor3B> debugColorMask = std::make_shared<const DataColor3B>();
    std::map<std::string, std::string> sounds;
    std::vector<BuffSettings> buffs;
    float arrivalSoundDelay = 0.0f;
};
