#pragma once

#include <map>
#include <vector>

#include "game/data/records/BuffSettings.h"
#include "game/data/records/DataTypes.h"

// For a buff X, the buff types that may already exist when a bonus insect carrying X spawns
// ("BuffsRespawnSettings.data").
class BuffsRespawnSettings {
public:
    BuffsRespawnSettings() = default;
    // The document of "BuffsRespawnSettings.data": an array of {"Name", "AllowExistBuffs"}.
    explicit BuffsRespawnSettings(const json::Value& document);

    // A copy; empty for a type without an entry.
    std::vector<BuffType> getAllowExistBuffs(BuffType type) const;

private:
    std::map<BuffType, std::vector<BuffType>> allowExistBuffs_;
};
