#pragma once

#include "game/gameplay/buffs/BuffInsectsMultiplier.h"

// "UpInsectsSizeFactor": every usual insect in play grows: its scale and its collision circle's
// radius, so its catch radius grows by the square of the factor.
class BuffUpInsectsSize : public BuffInsectsMultiplier {
public:
    BuffUpInsectsSize(const BuffSettings& settings, Insect* carrier);

protected:
    bool qualifies(const Insect& insect) const override;
    void apply(Insect& insect) const override;
};
