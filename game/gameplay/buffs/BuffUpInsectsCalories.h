#pragma once

#include "game/gameplay/buffs/BuffInsectsMultiplier.h"

// "UpInsectsCaloriesFactor": every usual insect in play has its calories multiplied; with none in
// play it ends at once.
class BuffUpInsectsCalories : public BuffInsectsMultiplier {
public:
    BuffUpInsectsCalories(const BuffSettings& settings, Insect* carrier);

protected:
    bool qualifies(const Insect& insect) const override;
    void apply(Insect& insect) const override;
    bool endsWhenNoneAffected() const override { return true; }
};
