#pragma once

struct LevelData;

// The stars a won level earns for its time: 3 within the star-3 time, else 2 within the star-2
// time, else 1; a star time of 0 is always met. The star-1 time is never consulted.
namespace LevelStars {

unsigned forTime(const LevelData& level, float seconds);

}  // namespace LevelStars
