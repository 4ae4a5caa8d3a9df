/*
 * Walks the insects once, letting the derived class choose with qualifies() and change with
 * apply(), then counts the changed ones down through their destruction events.
 */
#include "game/gameplay/buffs/BuffInsectsMultiplier.h"

#include <algorithm>

#include "game/data/Events.h"
#include "game/gameplay/insects/Insect.h"

BuffInsectsMultiplier::BuffInsectsMultiplier(const BuffSettings& settings, Insect* carrier,
                                             float factor)
    : Buff(settings, carrier), factor_(factor) {}

void BuffInsectsMultiplier::execute() {
    run();
    addCustomEventListener(Events::INSECT_BEGAN_DESTRUCTING, [this](ve::EventCustom* event) {
        forget(insectOf<Events::InsectBeganDestructingData>(event));
    });
    if (insects_ != nullptr) {
        for (const auto& [order, insect] : *insects_) {
            if (qualifies(*insect)) {
                apply(*insect);
                affected_.emplace_back(insect);
            }
        }
    }
    // forget() stops the buff only after erasing an entry, so with an empty list it would never do
    // so.
    if (affected_.empty() && endsWhenNoneAffected()) {
        stop();
    }
}

void BuffInsectsMultiplier::forget(const Insect* insect) {
    const auto found = std::find_if(affected_.begin(), affected_.end(),
                                    [insect](const auto& held) { return held.get() == insect; });
    // The event also comes for insects that were not changed; those must not lead to stop().
    if (found == affected_.end()) {
        return;
    }
    affected_.erase(found);
    if (affected_.empty()) {
        stop();
    }
}
