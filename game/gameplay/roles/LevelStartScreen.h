#pragma once

#include <cstdint>

#include "game/gameplay/roles/TouchScreen.h"

// The level start screen, shown over the map for one level.
class LevelStartScreen : public TouchScreen {
public:
    virtual void setLevel(uint16_t level, bool withLadder) = 0;
};
