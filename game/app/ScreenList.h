#pragma once

#include "game/gameplay/roles/ScreenFactories.h"

// The game's screens by role, as the root scene creates them.
class ScreenList {
public:
    static ScreenFactories all();
};
