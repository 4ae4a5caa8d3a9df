/*
 * Gives BuffInsectsMultiplier its factor, its test and its change for size.
 */
#include "game/gameplay/buffs/BuffUpInsectsSize.h"

#include "game/gameplay/insects/Insect.h"

BuffUpInsectsSize::BuffUpInsectsSize(const BuffSettings& settings, Insect* carrier)
    : BuffInsectsMultiplier(settings, carrier, settings.floatParameter("UpInsectsSizeFactor")) {}

bool BuffUpInsectsSize::qualifies(const Insect& insect) const {
    return insect.isUsualInsect();
}

void BuffUpInsectsSize::apply(Insect& insect) const {
    // Works on the current values, so applying 1.5 twice gives 2.25 times the scale.
    insect.setScale(insect.getScale() * factor_);
    insect.setCollisionCircleRadius(insect.getCollisionCircleRadius() * factor_);
}
