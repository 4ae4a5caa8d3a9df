/*
 * Gives BuffInsectsMultiplier its factor, its test and its change for calories; the test does not
 * exclude a usual insect that is the carrier.
 */
#include "game/gameplay/buffs/BuffUpInsectsCalories.h"

#include "game/gameplay/insects/Insect.h"

BuffUpInsectsCalories::BuffUpInsectsCalories(const BuffSettings& settings, Insect* carrier)
    : BuffInsectsMultiplier(settings, carrier, settings.floatParameter("UpInsectsCaloriesFactor")) {
}

bool BuffUpInsectsCalories::qualifies(const Insect& insect) const {
    return insect.isUsualInsect();
}

void BuffUpInsectsCalories::apply(Insect& insect) const {
    insect.upCalories(factor_);
}
