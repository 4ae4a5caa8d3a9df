#pragma once

#include "game/gameplay/buffs/Buff.h"

// The plant's score becomes its satiety plus its score (a whole 16-bit number); satiety stays.
class BuffSatietyToScores : public Buff {
public:
    BuffSatietyToScores(const BuffSettings& settings, Insect* carrier);
    void execute() override;
};
