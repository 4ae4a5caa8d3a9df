/*
 * Turns the carrier into a cannibal with figures read from the buff's settings, then stays running
 * until that insect is gone. The hunting itself is left to InsectCannibal; this buff only starts
 * it and watches for the carrier's end.
 */
#include "game/gameplay/buffs/BuffCannibal.h"

#include "engine/base/Log.h"
#include "game/data/Events.h"
#include "game/gameplay/insects/InsectCannibal.h"

BuffCannibal::BuffCannibal(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier),
      speedUp_(settings.floatParameter("CannibalSpeedUp")),
      sizeUp_(settings.floatParameter("CannibalSizeUp")),
      caloriesFactor_(settings.floatParameter("CannibalCaloriesFactor")),
      scoreFactor_(settings.floatParameter("CannibalScoreFactor")),
      maxVictims_(settings.wholeParameter("MaxVictims")),
      pattern_(settings.stringParameter("CannibalPattern")),
      waitTime_(settings.floatParameter("CannibalWaitTime")),
      endTime_(settings.floatParameter("CannibalEndTime")),
      normalFlights_(settings.wholeParameter("CannibalNormalFlights")) {}

void BuffCannibal::execute() {
    run();
    // A null carrier fails this cast too, and ends the buff the same way.
    auto* cannibal = dynamic_cast<InsectCannibal*>(getCarrier());
    if (cannibal == nullptr) {
        ve::Log::warning("gameplay", "the cannibal buff's carrier is no cannibal");
        stop();
        // stop() has destroyed the buff, so no member may be touched from here on.
        return;
    }
    cannibal->prepareToEating(speedUp_, maxVictims_, pattern_, sizeUp_, caloriesFactor_,
                              scoreFactor_, waitTime_, endTime_, normalFlights_);
    // The events come for other insects too, hence the comparison with the carrier. Whichever of
    // the two events comes first for it ends the buff.
    auto carrierGone = [this](const Insect* insect) {
        if (insect == getCarrier()) {
            stop();
        }
    };
    addCustomEventListener(Events::INSECT_ENDED_DYING, [carrierGone](ve::EventCustom* event) {
        carrierGone(insectOf<Events::InsectEndedDyingData>(event));
    });
    addCustomEventListener(Events::INSECT_BEGAN_DESTRUCTING, [carrierGone](ve::EventCustom* event) {
        carrierGone(insectOf<Events::InsectBeganDestructingData>(event));
    });
}
