#pragma once

#include "game/gameplay/buffs/BuffInsectsMultiplier.h"

// "UpInsectsScoresFactor": every insect in play but the carrier has its score multiplied (a whole
// result).
class BuffUpInsectsScores : public BuffInsectsMultiplier {
public:
    BuffUpInsectsScores(const BuffSettings& settings, Insect* carrier);

protected:
    bool qualifies(const Insect& insect) const override;
    void apply(Insect& insect) const override;
};
