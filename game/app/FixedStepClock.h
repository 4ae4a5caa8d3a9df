#pragma once

#include <functional>

// The frame clock of the game. Until "CHANGE_FPS" each frame runs one scheduler tick with the
// frame time; from then on the frame time (times the scheduler's time scale) fills an
// accumulator and every whole step of 1/60 s held runs one tick of exactly that step, with no cap
// on the ticks of one frame. The per-step arithmetic of the game relies on every tick being the
// same step.
class FixedStepClock {
public:
    // Single precision, as the game's step counts: a frame of exactly 0.05 s runs two ticks.
    static constexpr float kStep = 1.0f / 60.0f;
    using Tick = std::function<void(float step)>;

    // One frame with its elapsed time.
    void update(float dt, float timeScale, const Tick& tick);
    void switchToFixedStep() { fixedStep_ = true; }
    bool isFixedStep() const { return fixedStep_; }
    float getAccumulator() const { return accumulator_; }

private:
    bool fixedStep_ = false;
    float accumulator_ = 0.0f;
};
