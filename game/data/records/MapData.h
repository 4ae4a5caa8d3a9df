#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonReader.h"

struct MapFrameSize {
    float width = 0.0f;
    float height = 0.0f;
};

// A picture on the level map.
struct MapObjectData {
    MapObjectData() = default;
    // Position as the data gives it ("XOffset", "YOffset"); the map converts it.
    explicit MapObjectData(const json::Value& value);

    float x = 0.0f;
    float y = 0.0f;
    bool flipped = false;
    std::string file;   // a sprite-frame name
    float size = 0.0f;  // a factor: the data gives percent
    int order = 0;      // drawing order, 0 until sorted
    MapFrameSize frameSize;
    bool isLevel = false;
};

// A level's flower on an island.
struct MapLevelObjectData : MapObjectData {
    MapLevelObjectData() = default;
    explicit MapLevelObjectData(const json::Value& value);

    unsigned level = 0;
};

// One block of the map: an optional cloud, an optional island and, on the island, its levels and
// decorations at fractions (0 to 1) of the island. The records are shared by every copy.
struct MapBlockData {
    bool hasCloud = false;
    bool hasIsland = false;
    unsigned block = 0;
    MapObjectData cloud;
    MapObjectData island;
    std::vector<std::shared_ptr<const MapObjectData>> objects;
    std::map<unsigned, std::shared_ptr<const MapLevelObjectData>> levels;
};

// "Map.data": the blocks of the level map, and the map's spacing from the other settings.
class MapData {
public:
    // The size of a sprite frame by name; empty when there is no such frame.
    using FrameSizeLookup = std::function<std::optional<MapFrameSize>(const std::string&)>;

    // Reads "Map.data", measuring frames in the sprite-frame cache; false when it cannot be read.
    bool preload();
    // A missing frame counts as size 0, with a log line.
    void readDocument(const json::Value& document, const FrameSizeLookup& frameSize);
    void setDistances(int base, int secondary);

    const std::map<unsigned, MapBlockData>& getBlocks() const { return blocks_; }
    int getMapBaseDistance() const { return mapBaseDistance_; }
    int getMapSecondaryDistance() const { return mapSecondaryDistance_; }

private:
    MapBlockData readBlock(const json::Value& value, const FrameSizeLookup& frameSize) const;

    std::map<unsigned, MapBlockData> blocks_;
    int mapBaseDistance_ = 0;
    int mapSecondaryDistance_ = 0;
};
