/*
 * Checks how FixedStepClock turns frame times into ticks, before and after switchToFixedStep. The
 * runFrame helper collects the steps that one update passes to its callback, so a test compares
 * the list of ticks and then the time left in the accumulator. The clock keeps that remainder
 * between calls, so the order of the frames in a sequence matters.
 */
#include "game/app/FixedStepClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame {
    float dt;
    std::vector<float> ticks;  // the steps it runs
};

std::vector<float> runFrame(FixedStepClock& clock, float dt, float timeScale = 1.0f) {
    std::vector<float> ticks;
    clock.update(dt, timeScale, [&ticks](float step) { ticks.push_back(step); });
    return ticks;
}

TEST(FixedStepClockTest, TheStepIsHeldInSinglePrecision) {
    EXPECT_EQ(FixedStepClock::kStep, 0.016666668f);
}

TEST(FixedStepClockTest, BeforeTheSwitchEachFrameRunsOneTickOfTheFrameTime) {
    FixedStepClock clock;
    EXPECT_EQ(runFrame(clock, 0.25f), std::vector<float>{0.25f});
    EXPECT_EQ(runFrame(clock, 0.001f), std::vector<float>{0.001f});
    EXPECT_EQ(runFrame(clock, 0.25f, 0.5f), std::vector<float>{0.125f});
    EXPECT_EQ(clock.getAccumulator(), 0.0f);
}

TEST(FixedStepClockTest, AfterTheSwitchWholeStepsRunAndTheRestCarriesOver) {
    const float step = FixedStepClock::kStep;
    const struct {
        const char* what;
        std::vector<Frame> frames;
        // Seconds left in the accumulator after the last frame. Three steps of 0.016666668 come to
        // slightly more than 0.05, so a frame of 0.05 runs two and carries about 0.016666664; the
        // next 0.001 lifts that over one step.
        float carried;
    } sequences[] = {
        {"0.02, 0.01, 0.01", {{0.02f, {step}}, {0.01f, {}}, {0.01f, {step}}}, 0.0066666603f},
        {"exactly 0.05 s: two ticks, not three",
         {{0.05f, {step, step}}, {0.001f, {step}}},
         0.00099999551f},
        {"a slow frame catches up without a cap", {{0.51f, std::vector<float>(30, step)}}, 0.01f},
        {"nothing below one step", {{0.016f, {}}, {0.0f, {}}}, 0.016f},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.what);
        FixedStepClock clock;
        clock.switchToFixedStep();
        for (const Frame& frame : sequence.frames) {
            EXPECT_EQ(runFrame(clock, frame.dt), frame.ticks) << "frame of " << frame.dt;
        }
        // Rounding builds up over repeated additions and subtractions, so the remainder gets a
        // tolerance, while the ticks are compared exactly with the constant.
        EXPECT_NEAR(clock.getAccumulator(), sequence.carried, 1e-6f);
        EXPECT_LT(clock.getAccumulator(), step);
    }
}

TEST(FixedStepClockTest, TheTimeScaleShrinksTheTimeAddedToTheAccumulator) {
    FixedStepClock clock;
    clock.switchToFixedStep();
    // Half of 0.02 is 0.01, below one step; the second frame brings the sum to 0.02, which pays
    // for one step and leaves about 0.00333.
    EXPECT_TRUE(runFrame(clock, 0.02f, 0.5f).empty());
    EXPECT_FLOAT_EQ(clock.getAccumulator(), 0.01f);
    EXPECT_EQ(runFrame(clock, 0.02f, 0.5f).size(), 1u);
    EXPECT_NEAR(clock.getAccumulator(), 0.02f - FixedStepClock::kStep, 1e-7f);
}

}  // namespace
