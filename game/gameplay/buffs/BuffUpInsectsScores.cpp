/*
 * Gives BuffInsectsMultiplier its factor, its test and its change for scores; insects that are not
 * usual qualify too.
 */
#include "game/gameplay/buffs/BuffUpInsectsScores.h"

#include "game/gameplay/insects/Insect.h"

BuffUpInsectsScores::BuffUpInsectsScores(const BuffSettings& settings, Insect* carrier)
    : BuffInsectsMultiplier(settings, carrier, settings.floatParameter("UpInsectsScoresFactor")) {}

bool BuffUpInsectsScores::qualifies(const Insect& insect) const {
    return &insect != getCarrier();
}

void BuffUpInsectsScores::apply(Insect& insect) const {
    insect.upScores(factor_);
}
