#pragma once

#include "game/gameplay/buffs/Buff.h"

// Eats every usual insect in flight or waiting in one go, through a main buff of their summed
// calories and score, and runs the "Firefly" parallax. Ends at once unless the meal fills the
// satiety scale (then it stays to the end of the session).
class BuffEatInsects : public Buff {
public:
    BuffEatInsects(const BuffSettings& settings, Insect* carrier);
    void execute() override;
};
