/*
 * Reads the level list once into a vector and serves linear lookups by level number, tracking the
 * highest number while the records are appended.
 */
#include "game/data/records/LevelsData.h"

#include <algorithm>

#include "game/data/JsonParser.h"
#include "game/data/records/DataTypes.h"

bool LevelsData::preload() {
    const auto document = JsonParser::parseSettings("Levels.data", rapidjson::kArrayType);
    if (!document) {
        return false;
    }
    readDocument(*document);
    return true;
}

void LevelsData::readDocument(const json::Value& document) {
    for (const auto& element : json::asArray(document).GetArray()) {
        levels_.emplace_back(element);
        maxLevel_ = std::max(maxLevel_, levels_.back().level);
    }
}

// The pointer refers into the vector, so reading another document may invalidate it.
const LevelData* LevelsData::find(unsigned level) const {
    for (const LevelData& data : levels_) {
        if (data.level == level) {
            return &data;
        }
    }
    return nullptr;
}
