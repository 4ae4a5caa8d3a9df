/*
 * Ties each data buff type to the class that carries it out, by giving the buffs manager one small
 * factory function per type. The manager can then build a buff from a type, its settings and a
 * carrier without knowing the class.
 */
#include "game/gameplay/BuffFactories.h"

#include "game/gameplay/BuffCannibal.h"
#include "game/gameplay/BuffDisableWaspsDamage.h"
#include "game/gameplay/BuffEatInsects.h"
#include "game/gameplay/BuffFreezeSatietyScale.h"
#include "game/gameplay/BuffFrightWasps.h"
#include "game/gameplay/BuffInsectsCouples.h"
#include "game/gameplay/BuffInsectsToPattern.h"
#include "game/gameplay/BuffRespawnInsects.h"
#include "game/gameplay/BuffSatietyToScores.h"
#include "game/gameplay/BuffSlowMotion.h"
#include "game/gameplay/BuffUpGameCurrency.h"
#include "game/gameplay/BuffUpInsectsCalories.h"
#include "game/gameplay/BuffUpInsectsScores.h"
#include "game/gameplay/BuffUpInsectsSize.h"
#include "game/gameplay/BuffUpPlantSpeed.h"
#include "game/gameplay/BuffsManager.h"

namespace {

// BuffClass needs a public constructor taking the settings and the carrier. The lambda captures
// nothing and returns a bare new object, so whoever calls the factory takes charge of it.
template <typename BuffClass>
void add(BuffType type) {
    BuffsManager::registerBuffFactory(type, [](const BuffSettings& settings, Insect* carrier) {
        return new BuffClass(settings, carrier);
    });
}

}  // namespace

// A type without a line here gets no factory from this function, so a new data buff class needs
// both its include and its line.
void registerDataBuffFactories() {
    add<BuffUpInsectsCalories>(BuffType::UpInsectsCalories);
    add<BuffUpInsectsScores>(BuffType::UpInsectsScores);
    add<BuffUpPlantSpeed>(BuffType::UpPlantSpeed);
    add<BuffEatInsects>(BuffType::EatInsects);
    add<BuffInsectsToPattern>(BuffType::InsectsToPattern);
    add<BuffUpInsectsSize>(BuffType::UpInsectsSize);
    add<BuffDisableWaspsDamage>(BuffType::DisableWaspsDamage);
    add<BuffFreezeSatietyScale>(BuffType::FreezeSatietyScale);
    add<BuffSatietyToScores>(BuffType::SatietyToScores);
    add<BuffRespawnInsects>(BuffType::RespawnInsects);
    add<BuffUpGameCurrency>(BuffType::UpGameCurrency);
    add<BuffSlowMotion>(BuffType::SlowMotion);
    add<BuffCannibal>(BuffType::Cannibal);
    add<BuffInsectsCouples>(BuffType::InsectsCouples);
    add<BuffFrightWasps>(BuffType::FrightWasps);
}
