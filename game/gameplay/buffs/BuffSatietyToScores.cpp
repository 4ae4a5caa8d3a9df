/*
 * Adds satiety to the score once and ends in the same call.
 */
#include "game/gameplay/buffs/BuffSatietyToScores.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/plant/Plant.h"

BuffSatietyToScores::BuffSatietyToScores(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier) {}

void BuffSatietyToScores::execute() {
    run();
    if (plant_ != nullptr) {
        // Satiety 70.6 and score 120 give 190; the clamp keeps the cast within 16 bits.
        const float sum =
            std::trunc(plant_->getSatiety() + static_cast<float>(plant_->getScores()));
        plant_->setScores(static_cast<unsigned short>(std::clamp(sum, 0.0f, 65535.0f)));
    }
    stop();
}
