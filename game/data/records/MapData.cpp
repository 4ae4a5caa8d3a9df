/*
 * Turns the parsed map array into block records keyed by block number, ready for drawing. Each
 * block passes through readBlock, which converts positions from the data's percentages, measures
 * sprite frames through a lookup passed in by the caller, and gives every flower and decoration of
 * an island one common drawing order. The records can be changed only while a block is being
 * built; the finished block holds them as shared pointers to const. The two map distances come
 * from the other settings and do not depend on the map file.
 */
#include "game/data/records/MapData.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/JsonParser.h"
#include "game/data/Settings.h"
#include "game/data/records/DataTypes.h"

namespace {

// The scale of the map's sprites on the design area.
constexpr float kMapSpriteScale = 0.13888f;
constexpr const char* kLevelFrame = "map_flower.png";

MapFrameSize measure(const MapData::FrameSizeLookup& frameSize, const std::string& name) {
    // An empty std::function throws when called, so a missing lookup is treated like a missing
    // frame: both end in the warning and size 0.
    const std::optional<MapFrameSize> size = frameSize ? frameSize(name) : std::nullopt;
    if (!size) {
        ve::Log::warning("Data", "Map frame %s is missing; it counts as size 0", name.c_str());
        return {};
    }
    return *size;
}

// The data gives cloud and island positions in percent of the design width.
void toDesignUnits(MapObjectData& object) {
    // Both axes are scaled by the width, so one percent is the same length across and up: 50 on
    // either axis becomes half the design width.
    object.x *= Settings::VirtualScreenWidth * 0.01f;
    object.y *= Settings::VirtualScreenWidth * 0.01f;
}

// The data gives offsets from -50 to 50 percent of the island; the map keeps fractions 0 to 1.
void toIslandFraction(MapObjectData& object) {
    // An offset of -50 becomes 0, 0 becomes 0.5 and 50 becomes 1.
    object.x = (object.x + 50.0f) * 0.01f;
    object.y = (object.y + 50.0f) * 0.01f;
}

// Higher on the island draws first; a level's flower counts as lying lower by a fifth of its
// height, so it covers the decorations beside it.
void assignDrawingOrder(std::vector<MapObjectData*>& drawingList, float islandFrameHeight,
                        float islandSize) {
    // The flower height subtracted below already includes kMapSpriteScale, so the island's height
    // is scaled here to match. With an island frame 1000 high and size 1, k is 34.72: a decoration
    // at y 0.5 has key 17.36, while a flower 10 high at the same y has 15.36 and is drawn after
    // it.
    const float k = islandFrameHeight * kMapSpriteScale * islandSize * 0.25f;
    const auto key = [k](const MapObjectData* object) {
        float value = k * object->y;
        if (object->isLevel) {
            value -= 0.2f * object->frameSize.height;
        }
        return value;
    };
    std::sort(drawingList.begin(), drawingList.end(),
              [&key](const MapObjectData* a, const MapObjectData* b) { return key(a) > key(b); });
    // Numbering starts at 1, because 0 means that an object has not been sorted.
    int order = 1;
    for (MapObjectData* object : drawingList) {
        object->order = order++;
    }
}

}  // namespace

// Positions are read as whole numbers and stay in the data's percent until toDesignUnits or
// toIslandFraction is applied, which must happen exactly once. A "Size" of 50 becomes the factor
// 0.5.
MapObjectData::MapObjectData(const json::Value& value)
    : x(static_cast<float>(json::getInt(value, "XOffset"))),
      y(static_cast<float>(json::getInt(value, "YOffset"))),
      flipped(json::getBool(value, "Flipped")),
      file(json::getString(value, "File")),
      size(json::getFloat(value, "Size") / 100.0f) {}

MapLevelObjectData::MapLevelObjectData(const json::Value& value)
    : MapObjectData(value), level(json::getUnsigned(value, "Level")) {}

bool MapData::preload() {
    const auto document = JsonParser::parseSettings("Map.data", rapidjson::kArrayType);
    if (document) {
        readDocument(*document, Cache::getSpriteFrameSize);
    }
    // The distances are set even when the map file could not be read, and the result reports only
    // on that file. They are copied here, so a later change to the other settings does not reach
    // them.
    const OtherSettings other = Cache::getOtherSettings();
    setDistances(other.mapBaseDistance, other.mapSecondaryDistance);
    return document != nullptr;
}

void MapData::setDistances(int base, int secondary) {
    mapBaseDistance_ = base;
    mapSecondaryDistance_ = secondary;
}

void MapData::readDocument(const json::Value& document, const FrameSizeLookup& frameSize) {
    const json::Value& elements = json::asArray(document);
    for (rapidjson::SizeType i = 0; i < elements.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD map block %d - begin", static_cast<int>(i));
        MapBlockData block = readBlock(elements[i], frameSize);
        const unsigned number = block.block;
        // emplace does not replace an entry, so a repeated block number keeps the first block.
        blocks_.emplace(number, std::move(block));
        ve::Log::info("Data", "PRELOAD map block %d - end", static_cast<int>(i));
    }
}

MapBlockData MapData::readBlock(const json::Value& value, const FrameSizeLookup& frameSize) const {
    MapBlockData block;
    block.block = json::getUnsigned(value, "Block");
    if (const json::Value* cloud = json::find(value, "Cloud"); cloud && cloud->IsObject()) {
        block.hasCloud = true;
        block.cloud = MapObjectData(*cloud);
        toDesignUnits(block.cloud);
    }
    const json::Value* island = json::find(value, "Island");
    // Levels and objects are placed relative to the island, so a block without one returns before
    // either list is read.
    if (!island || !island->IsObject()) {
        return block;
    }
    block.hasIsland = true;
    block.island = MapObjectData(*island);
    toDesignUnits(block.island);

    // All flowers share one picture, so it is measured and scaled once per block. Decorations are
    // not measured, and their frameSize stays 0.
    MapFrameSize levelSize = measure(frameSize, kLevelFrame);
    levelSize.width *= kMapSpriteScale;
    levelSize.height *= kMapSpriteScale;

    std::vector<std::shared_ptr<MapLevelObjectData>> levels;
    std::vector<std::shared_ptr<MapObjectData>> objects;
    // These raw pointers let both kinds of record be sorted together. The two vectors above own
    // the records, and a growing vector moves only its shared pointers, so the addresses stay
    // valid.
    std::vector<MapObjectData*> drawingList;
    const json::Value& levelElements = json::getArray(value, "Levels");
    for (rapidjson::SizeType i = 0; i < levelElements.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD map level %d - begin", static_cast<int>(i));
        auto level = std::make_shared<MapLevelObjectData>(levelElements[i]);
        level->frameSize = levelSize;
        // The sort key reads this flag and the frame size, so both must be set before
        // assignDrawingOrder runs.
        level->isLevel = true;
        toIslandFraction(*level);
        levels.push_back(level);
        drawingList.push_back(level.get());
        ve::Log::info("Data", "PRELOAD map level %d - end", static_cast<int>(i));
    }
    const json::Value& objectElements = json::getArray(value, "Objects");
    for (rapidjson::SizeType i = 0; i < objectElements.Size(); ++i) {
        ve::Log::info("Data", "PRELOAD map level %d - begin", static_cast<int>(i));
        auto object = std::make_shared<MapObjectData>(objectElements[i]);
        toIslandFraction(*object);
        objects.push_back(object);
        drawingList.push_back(object.get());
        ve::Log::info("Data", "PRELOAD map level %d - end", static_cast<int>(i));
    }
    // This must follow both loops, so that flowers and decorations share one sequence, and precede
    // the hand-over to the block, whose pointers are const. A repeated level that is dropped below
    // has still used up an order number.
    assignDrawingOrder(drawingList, measure(frameSize, block.island.file).height,
                       block.island.size);
    for (const auto& level : levels) {
        block.levels.emplace(level->level, level);  // a repeated level keeps the first
    }
    block.objects.assign(objects.begin(), objects.end());
    return block;
}
