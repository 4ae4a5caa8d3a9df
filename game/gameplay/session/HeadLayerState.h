#pragma once

#include <cstdint>

// Where the gameplay layer's session stands. Value 6 is not used.
enum class HeadLayerState : int32_t {
    Idle = 0,
    Paused = 1,
    Playing = 2,
    PreparingGameOver = 3,
    GameOver = 4,
    PreparingLevelUp = 5,
    LevelUp = 7,
};
