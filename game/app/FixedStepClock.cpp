/*
 * Turns frame times into ticks, carrying what is left under a step to the next frame.
 */
#include "game/app/FixedStepClock.h"

void FixedStepClock::update(float dt, float timeScale, const Tick& tick) {
    if (timeScale != 1.0f) {
        dt *= timeScale;
    }
    if (!fixedStep_) {
        tick(dt);
        return;
    }
    accumulator_ += dt;
    // In fixed-step mode a frame of 0.04 s runs two ticks and leaves about 0.0067 s.
    while (accumulator_ >= kStep) {
        accumulator_ -= kStep;
        tick(kStep);
    }
}
