/*
 * Loads plants into a map by name, asks the cache to preload each one's animation, and hands out
 * copies of the records.
 */
#include "game/data/records/PlantsSettings.h"

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/JsonParser.h"

PlantsSettings::PlantsSettings(const std::string& fileName) {
    initWithFile(fileName);
}

bool PlantsSettings::initWithFile(const std::string& fileName) {
    const auto document = JsonParser::parseSettings(fileName, rapidjson::kArrayType);
    if (!document) {
        return false;
    }
    initWithDocument(*document);
    return true;
}

void PlantsSettings::initWithDocument(const json::Value& document) {
    for (const auto& element : json::asArray(document).GetArray()) {
        PlantSett plant(element);
        // Copied out first, because the plant is moved into the map before the preload call needs
        // the file name.
        const std::string gafFile = plant.sett.gafFile;
        plants_.emplace(*plant.name, std::move(plant));
        Cache::preloadAnimation(gafFile);
    }
}

PlantSett PlantsSettings::getPlantSettings(const std::string& name) {
    const auto found = plants_.find(name);
    if (found != plants_.end()) {
        return found->second;
    }
    ve::Log::warning("Data", "Plant %s is not in Plants.data; it gets default settings",
                     name.c_str());
    // Storing the default means the warning appears once per name, but contains() and getAll()
    // will report that name from then on.
    return plants_.emplace(name, PlantSett()).first->second;
}
