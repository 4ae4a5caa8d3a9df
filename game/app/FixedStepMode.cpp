/*
 * Puts a clock between the director's frames and its scheduler, so that the clock decides how many
 * ticks a frame runs and how long they are.
 */
#include "game/app/FixedStepMode.h"

#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/app/FixedStepClock.h"

void FixedStepMode::install(ve::Director* director) {
    // Shared, because the stepper and the event listener both outlive this call and must act on
    // the same clock.
    auto clock = std::make_shared<FixedStepClock>();
    auto listenerRegistered = std::make_shared<bool>(false);
    director->setFrameStepper([director, clock, listenerRegistered](float dt) {
        if (!*listenerRegistered) {
            director->getEventDispatcher()->addCustomEventListener(
                "CHANGE_FPS", [clock](ve::EventCustom*) { clock->switchToFixedStep(); });
            *listenerRegistered = true;
        }
        ve::Scheduler* scheduler = director->getScheduler();
        clock->update(dt, scheduler->getTimeScale(),
                      [scheduler](float step) { scheduler->tick(step); });
    });
}
