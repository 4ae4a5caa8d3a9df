#pragma once

#include <map>
#include <string>

#include "game/data/records/PlantSett.h"

// Every plant of "Plants.data" by name.
class PlantsSettings {
public:
    PlantsSettings() = default;
    explicit PlantsSettings(const std::string& fileName);

    // False when the file cannot be read.
    bool initWithFile(const std::string& fileName);
    // The plants of a parsed "Plants.data" (an array); a repeated name keeps the first.
    void initWithDocument(const json::Value& document);

    // A copy; an unknown name is logged, and a default record is stored under it and returned.
    PlantSett getPlantSettings(const std::string& name);
    bool contains(const std::string& name) const { return plants_.contains(name); }
    const std::map<std::string, PlantSett>& getAll() const { return plants_; }

private:
    std::map<std::string, PlantSett> plants_;
};
