#pragma once

#include <string>
#include <vector>

#include "game/data/records/InsectSettings.h"
#include "game/data/records/LevelData.h"

// One insect kind a level may spawn, with its weight (the respawn-size formula's last value).
struct RespawnInsectData {
    static const RespawnInsectData UNKNOWN_RESPAWN_INSECT;

    RespawnInsectData() = default;
    RespawnInsectData(const AvailableInsectData& data, bool allowed);

    // Equal by name and subtype.
    bool operator==(const RespawnInsectData& other) const {
        return name == other.name && subtype == other.subtype;
    }

    std::string name;
    unsigned subtype = 0;
    std::string respawnSizeFormula;
    float respawnSize = 0;  // never below 0
    unsigned maxGrade = 0;
    float zOrder = 0;
    bool allowed = true;
};

// A level's spawnable kinds of one insect type, and the total weight of the allowed ones.
class RespawnInsectsData {
public:
    explicit RespawnInsectsData(InsectType type = InsectType::Usual) : type_(type) {}

    void addInsect(const AvailableInsectData& data, bool allowed);
    // The first entry of that name and subtype, or the sentinel.
    const RespawnInsectData& getRespawnInsectData(const std::string& name, unsigned subtype) const;
    void allowInsectsRespawn(const std::string& name);
    void banInsectsRespawn(const std::string& name);
    // The flag of the last entry of that name; false when there is none.
    bool isAllowedRespawnInsects(const std::string& name) const;
    void updateInsectsRespawnSize();
    std::vector<RespawnInsectData> getInsects() const { return insects_; }
    unsigned getCountInsectSubtypes(const std::string& name) const;
    float getTotalRespawnSize() const { return totalSize_; }
    InsectType getInsectsType() const { return type_; }

private:
    InsectType type_;
    std::vector<RespawnInsectData> insects_;
    float totalSize_ = 0;
};
