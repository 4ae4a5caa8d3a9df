/*
 * Computes map positions and scales from Cache, Settings and the block data, and keeps no state of
 * its own. The first cloud's drawn height sets the offset from which blockPosition stacks the
 * blocks. An island's band, built from its drawn size, lets onBand turn fractions into points.
 */
#include "game/ui/screens/MapLayout.h"

#include <cmath>

#include "game/data/Cache.h"
#include "game/data/Settings.h"
#include "game/data/records/MapData.h"

float MapLayout::firstBlockOffset(const MapBlockData* firstBlock) {
    if (firstBlock == nullptr || !firstBlock->hasCloud) {
        return 0;
    }
    const MapObjectData& cloud = firstBlock->cloud;
    const float frameHeight = Cache::getSpriteFrameSize(cloud.file).value_or(MapFrameSize()).height;
    return frameHeight * pictureScale(cloud) - cloud.y - 15;
}

// Blocks are numbered from 1: with an offset of 40 and a base of 300, block 3 stands at y 640.
ve::Vec2 MapLayout::blockPosition(float firstBlockOffset, unsigned blockNumber) {
    const float base = static_cast<float>(Cache::getMapData()->getMapBaseDistance());
    return {Settings::VirtualScreenWidth / 2,
            firstBlockOffset + base * (static_cast<float>(blockNumber) - 1)};
}

float MapLayout::stripHeight(size_t blockCount) {
    const float base = static_cast<float>(Cache::getMapData()->getMapBaseDistance());
    return static_cast<float>(blockCount) * base + kStripMargin;
}

// Point 250 of a strip of 1000 gives 75. A strip without height gives 0, which avoids dividing by
// zero.
float MapLayout::scrollPercentFor(float y, float stripHeight) {
    return stripHeight > 0 ? 100 - std::fabs(y / stripHeight * 100) : 0;
}

float MapLayout::islandScale(const MapObjectData& island) {
    return pictureScale(island) * kIslandScale;
}

float MapLayout::pictureScale(const MapObjectData& picture) {
    return Settings::resFactor * picture.size * kSpriteScale;
}

float MapLayout::flowerScale() {
    return Settings::resFactor * kSpriteScale;
}

MapLayout::IslandBand MapLayout::islandBand(const MapObjectData& island, float islandWidth,
                                            float islandHeight) {
    IslandBand band;
    band.width = islandWidth;
    band.quarter = islandHeight / 4;
    band.left = island.x - islandWidth / 2;
    band.top = static_cast<float>(Cache::getMapData()->getMapSecondaryDistance()) + island.y;
    return band;
}

// y runs up from a quarter below the top: 0 gives top - quarter and 1 gives top.
ve::Vec2 MapLayout::onBand(const IslandBand& band, float x, float y) {
    return {band.left + x * band.width, band.top - band.quarter + y * band.quarter};
}
