/*
 * Checks the arithmetic that places map blocks, islands and flowers, without building any map
 * nodes. flowerSpansWhenShown() repeats the steps from block position through scroll percent to
 * flower position, and gives the vertical span of each block's flowers at the moment the map is
 * scrolled to it. The tests hold these spans to the visible area and to each other across the
 * resource classes. A world must be booted first, because map data and picture sizes are read from
 * the cache.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/data/Cache.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/data/records/MapData.h"
#include "game/ui/screens/MapLayout.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

struct ClassCase {
    const char* resType;
    float resFactor;
};

// Where the flowers of each block stand on the screen when the map scrolls to that block, in the
// screen's units: the lowest bottom and the highest top.
struct FlowerSpan {
    // The limits start inverted, so the first flower replaces both through min and max.
    float bottom = 1e9f;
    float top = -1e9f;
};

std::map<unsigned, FlowerSpan> flowerSpansWhenShown() {
    const MapData& map = *Cache::getMapData();
    const auto& blocks = map.getBlocks();
    const auto first = blocks.find(1);
    const float offset =
        MapLayout::firstBlockOffset(first == blocks.end() ? nullptr : &first->second);
    const float strip = MapLayout::stripHeight(blocks.size());
    // The offset is counted twice, once for each end of the virtual screen's height.
    const float view = Settings::VirtualScreenHeight + 2 * Settings::offsetY;
    const float flowerHeight =
        Cache::getSpriteFrameSize(Textures::FLOWER_CLOSED)->height * MapLayout::flowerScale();
    std::map<unsigned, FlowerSpan> spans;
    for (const auto& [number, block] : blocks) {
        const ve::Vec2 origin = MapLayout::blockPosition(offset, number);
        const float percent = MapLayout::scrollPercentFor(origin.y, strip);
        // At 100 percent the strip is not moved and its bottom is in view; at 0 percent it moves
        // by the full view - strip, which brings its top to the top of the view.
        const float scrolled = (view - strip) * (1 - percent / 100);
        const MapFrameSize island = *Cache::getSpriteFrameSize(block.island.file);
        const float scale = MapLayout::islandScale(block.island);
        const auto band =
            MapLayout::islandBand(block.island, island.width * scale, island.height * scale);
        // A block without levels never reaches spans[number] and so gets no entry, which the
        // test's count of 3 would reveal.
        for (const auto& [level, flower] : block.levels) {
            const float y = origin.y + scrolled + MapLayout::onBand(band, flower->x, flower->y).y;
            spans[number].bottom = std::min(spans[number].bottom, y - flowerHeight / 2);
            spans[number].top = std::max(spans[number].top, y + flowerHeight / 2);
        }
    }
    return spans;
}

TEST(MapLayout, EveryBlocksFlowersAreInViewBelowTheEnergyWidgetInEveryClass) {
    std::map<unsigned, FlowerSpan> reference;
    for (const ClassCase& resolution : {ClassCase{"HDR", 1}, {"HD", 2}, {"SD", 4}}) {
        screens_test::ScreenWorld world(resolution.resType, resolution.resFactor);
        world.boot();
        const auto spans = flowerSpansWhenShown();
        ASSERT_EQ(spans.size(), 3u) << resolution.resType;
        for (const auto& [block, span] : spans) {
            EXPECT_GE(span.bottom, 0) << resolution.resType << " block " << block;
            // The energy widget hangs from 10 under the top.
            EXPECT_LE(span.top, 290) << resolution.resType << " block " << block;
            // The first class has nothing to compare with. Each later one is compared with the
            // class before it, as reference is replaced at the end of every round.
            if (reference.count(block) != 0) {
                EXPECT_NEAR(span.top, reference[block].top, 0.5f) << resolution.resType;
                EXPECT_NEAR(span.bottom, reference[block].bottom, 0.5f) << resolution.resType;
            }
        }
        reference = spans;
    }
    // The tops rise by 89 from block to block: 105, 194, 283. The third stays 7 below the limit of
    // 290.
    EXPECT_NEAR(reference[1].top, 105, 1);
    EXPECT_NEAR(reference[2].top, 194, 1);
    EXPECT_NEAR(reference[3].top, 283, 1);
}

TEST(MapLayout, AMapWithoutAFirstBlockStartsItsBlocksAtTheBottom) {
    screens_test::ScreenWorld world;
    world.boot();
    EXPECT_EQ(MapLayout::firstBlockOffset(nullptr), 0);
    // Block numbers start at 1, so block 3 stands two base distances above the offset.
    EXPECT_EQ(MapLayout::blockPosition(0, 3).y, 2 * Cache::getMapData()->getMapBaseDistance());
    EXPECT_EQ(MapLayout::scrollPercentFor(0, 610), 100);
    EXPECT_EQ(MapLayout::scrollPercentFor(610, 610), 0);
}

}  // namespace
