/*
 * Checks the switch from variable to fixed ticks through a real director, whose mainLoop is driven
 * by hand with chosen frame times. An update scheduled in SetUp records the steps it receives;
 * frame() clears that record, runs one loop and returns it. The CHANGE_FPS event makes the switch,
 * but it is heard only once the first frame has added the listener, so an event sent earlier is
 * lost.
 */
#include "game/app/FixedStepMode.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "game/app/FixedStepClock.h"

namespace {

// The director with the game's clock and one per-tick update that records its steps.
class FixedStepModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::Director::resetInstance();
        director()->setAnimationInterval(1.0f / 60);
        FixedStepMode::install(director());
        director()->getScheduler()->scheduleUpdate(
            [this](float step) {
                steps_.push_back(step);
                // The flag is cleared before the event goes out, so the event is sent from a
                // single tick.
                if (changeFpsInTick_) {
                    changeFpsInTick_ = false;
                    director()->getEventDispatcher()->dispatchCustomEvent("CHANGE_FPS");
                }
            },
            this, 0, false);
    }
    void TearDown() override {
        ve::Director::resetInstance();
        ve::AutoreleasePool::getInstance()->clear();
    }

    static ve::Director* director() { return ve::Director::getInstance(); }
    std::vector<float> frame(float dt) {
        steps_.clear();
        director()->mainLoop(dt);
        return steps_;
    }

    std::vector<float> steps_;
    bool changeFpsInTick_ = false;
};

TEST_F(FixedStepModeTest, OneTickOfTheFrameTimeUntilChangeFpsThenFixedSteps) {
    const float step = FixedStepClock::kStep;
    EXPECT_EQ(frame(0.25f), std::vector<float>{0.25f});
    director()->getEventDispatcher()->dispatchCustomEvent("CHANGE_FPS");
    EXPECT_EQ(frame(0.02f), std::vector<float>{step});
    EXPECT_TRUE(frame(0.01f).empty());
    EXPECT_EQ(frame(0.01f), std::vector<float>{step});
}

TEST_F(FixedStepModeTest, ChangeFpsDuringAVariableTickEndsThatFrame) {
    changeFpsInTick_ = true;
    EXPECT_EQ(frame(0.04f), std::vector<float>{0.04f});
    // Had the 0.04 been carried over, this frame would run three steps; instead 0.016 stays below
    // one step and the next 0.001 completes it.
    EXPECT_TRUE(frame(0.016f).empty());  // the accumulator starts empty
    EXPECT_EQ(frame(0.001f).size(), 1u);
}

TEST_F(FixedStepModeTest, TheListenerIsAddedOnTheFirstFrame) {
    director()->getEventDispatcher()->dispatchCustomEvent("CHANGE_FPS");
    EXPECT_EQ(frame(0.02f), std::vector<float>{0.02f});
}

TEST_F(FixedStepModeTest, TheSchedulersTimeScaleSlowsTheClock) {
    // A frame of no length adds the listener, so the event sent next is heard.
    frame(0);
    director()->getEventDispatcher()->dispatchCustomEvent("CHANGE_FPS");
    director()->getScheduler()->setTimeScale(0.5f);
    // At half speed 0.02 adds 0.01, too little for a step; the second frame brings 0.02 and runs
    // one.
    EXPECT_TRUE(frame(0.02f).empty());
    EXPECT_EQ(frame(0.02f).size(), 1u);
}

}  // namespace
