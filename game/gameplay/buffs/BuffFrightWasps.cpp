/*
 * Sends wasps away, first those in play and then newcomers as they arrive, and settles the cost of
 * a paid carrier at the end. execute() makes the first sweep and registers the listeners; fright()
 * and the plant's death set the two flags that spend() later reads. Both ways of ending call
 * spend() before the base class, while the carrier can still be asked.
 */
#include "game/gameplay/buffs/BuffFrightWasps.h"

#include <vector>

#include "game/data/Events.h"
#include "game/gameplay/insects/AgressiveInsect.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/plant/Plant.h"

BuffFrightWasps::BuffFrightWasps(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier) {}

void BuffFrightWasps::execute() {
    run();
    // A plant already dead when the frightener came spends nothing either.
    plantDied_ = plant_ != nullptr && plant_->isDie();
    if (insects_ != nullptr) {
        std::vector<ve::RefPtr<Insect>> wasps;
        for (const auto& [order, insect] : *insects_) {
            // A wasp on its first flight is left out here; the arrival listener below catches it
            // when it reaches its first destination.
            if (insect->isAgressiveInsect() &&
                ((insect->isFlying() && !insect->isFirstFlying()) || insect->isWaiting())) {
                wasps.push_back(insect);
            }
        }
        for (const auto& wasp : wasps) {
            fright(wasp.get());
        }
    }
    addCustomEventListener(Events::INSECT_ENDED_DYING, [this](ve::EventCustom* event) {
        if (insectOf<Events::InsectEndedDyingData>(event) == getCarrier()) {
            stop();
        }
    });
    addCustomEventListener(Events::INSECT_BEGAN_DESTRUCTING, [this](ve::EventCustom* event) {
        if (insectOf<Events::InsectBeganDestructingData>(event) == getCarrier()) {
            stop();
        }
    });
    // The flag stays set for the rest of the buff, even if the plant comes back to life.
    addCustomEventListener(Events::PLANT_DIED, [this](ve::EventCustom*) { plantDied_ = true; });
    arrivals_ =
        addCustomEventListener(Events::INSECT_ARRIVED_FIRST_DEST, [this](ve::EventCustom* event) {
            Insect* insect = insectOf<Events::InsectArrivedFirstDestData>(event);
            if (insect->isAgressiveInsect()) {
                fright(insect);
            }
        });
}

void BuffFrightWasps::fright(Insect* insect) {
    if (insect->isDying() || insect->isLeaving()) {
        return;
    }
    // The cast needs a wasp; both callers check isAgressiveInsect() first. An insect already dying
    // or leaving has returned above, so it does not count as frightened.
    static_cast<AgressiveInsect*>(insect)->fright();
    frightenedAny_ = true;
}

void BuffFrightWasps::spend() {
    Insect* carrier = getCarrier();
    if (!plantDied_ && frightenedAny_ && carrier != nullptr && !carrier->isEated() &&
        carrier->isPaidBonus() && insectsManager_ != nullptr) {
        // Through the spawner, which then does not give the insect back when it removes it.
        insectsManager_->spendPaidBonus(carrier);
    }
}

void BuffFrightWasps::stop() {
    spend();
    Buff::stop();
}

void BuffFrightWasps::forceStop() {
    spend();
    // Before the carrier leaves: a carrier still appearing goes at once, and its end must not
    // stop this buff a second time.
    removeAllEventListeners();
    arrivals_ = nullptr;
    if (Insect* carrier = getCarrier()) {
        carrier->leave();
    }
    Buff::forceStop();
}
