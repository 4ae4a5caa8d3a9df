/*
 * Ties each data buff type to the class that implements it, by giving the buffs manager one small
 * factory per type. Once registered, the manager can build a buff from its settings and carrier
 * without knowing the concrete class.
 */
#include "game/gameplay/buffs/BuffFactories.h"

#include "game/gameplay/buffs/BuffCannibal.h"
#include "game/gameplay/buffs/BuffDisableWaspsDamage.h"
#include "game/gameplay/buffs/BuffEatInsects.h"
#include "game/gameplay/buffs/BuffFreezeSatietyScale.h"
#include "game/gameplay/buffs/BuffFrightWasps.h"
#include "game/gameplay/buffs/BuffInsectsCouples.h"
#include "game/gameplay/buffs/BuffInsectsToPattern.h"
#include "game/gameplay/buffs/BuffRespawnInsects.h"
#include "game/gameplay/buffs/BuffSatietyToScores.h"
#include "game/gameplay/buffs/BuffSlowMotion.h"
#include "game/gameplay/buffs/BuffUpGameCurrency.h"
#include "game/gameplay/buffs/BuffUpInsectsCalories.h"
#include "game/gameplay/buffs/BuffUpInsectsScores.h"
#include "game/gameplay/buffs/BuffUpInsectsSize.h"
#include "game/gameplay/buffs/BuffUpPlantSpeed.h"
#include "game/gameplay/buffs/BuffsManager.h"

namespace {

// BuffClass is named at the call and must have a constructor taking the settings and the carrier.
// The lambda captures nothing and returns a new object as a raw pointer.
template <typename BuffClass>
void add(BuffType type) {
    BuffsManager::registerBuffFactory(type, [](const BuffSettings& settings, Insect* carrier) {
        return new BuffClass(settings, carrier);
    });
}

}  // namespace

// The compiler does not check that type and class belong together: two swapped classes still build
// and run the wrong buff. A new class needs its include above and a line here.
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
