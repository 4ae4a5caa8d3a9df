#pragma once

#include "engine/math/Vec2.h"

struct MapBlockData;
struct MapObjectData;

// The level map's arithmetic in design units: where the blocks stand on the map's strip, where a
// block's pictures stand in the block's own coordinates, and the scroll that shows a block.
class MapLayout {
public:
    // The band of an island on which its flowers and decorations stand: its drawn width, a quarter
    // of its drawn height, its left edge and its top.
    struct IslandBand {
        float width = 0;
        float quarter = 0;
        float left = 0;
        float top = 0;
    };

    static constexpr float kSpriteScale = 0.13888f;
    static constexpr float kIslandScale = 0.68f;
    // The strip is this much higher than its blocks.
    static constexpr float kStripMargin = 100;

    // The height of the first block's origin above the strip's bottom: its cloud's drawn height
    // less the cloud's y and 15. 0 without a first block or without its cloud.
    static float firstBlockOffset(const MapBlockData* firstBlock);
    static ve::Vec2 blockPosition(float firstBlockOffset, unsigned blockNumber);
    static float stripHeight(size_t blockCount);
    // The vertical scroll percent (0 is the top) that shows the point `y` of the strip.
    static float scrollPercentFor(float y, float stripHeight);

    // The scale of an island, a decoration, a cloud and a flower.
    static float islandScale(const MapObjectData& island);
    static float pictureScale(const MapObjectData& picture);
    static float flowerScale();

    static IslandBand islandBand(const MapObjectData& island, float islandWidth,
                                 float islandHeight);
    // A point given as fractions (0 to 1) of the band.
    static ve::Vec2 onBand(const IslandBand& band, float x, float y);
};
