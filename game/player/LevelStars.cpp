/*
 * Tries the star-3 limit before the star-2 one: with limits of 30 and 60, a time of 45 seconds
 * earns 2.
 */
#include "game/player/LevelStars.h"

#include "game/data/records/LevelData.h"

namespace LevelStars {

unsigned forTime(const LevelData& level, float seconds) {
    const auto within = [seconds](float starTime) {
        return seconds <= starTime || starTime == 0.0f;
    };
    if (within(level.stars[2].time)) {
        return 3;
    }
    if (within(level.stars[1].time)) {
        return 2;
    }
    return 1;
}

}  // namespace LevelStars
