/*
 * Checks the order and timing of everything the scheduler runs in a tick: actions, animation,
 * updates by priority, timers, then work queued for the main thread. Most tests append words to
 * the fixture's `log` from callbacks and compare it after a number of ticks. Entries belong to a
 * target, identified by its address, and timers also have a key. Several tests change the schedule
 * from inside a callback, where removal, replacement and lifetime matter most.
 */
#include "engine/scheduler/Scheduler.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/MainThreadQueue.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using ve::Scheduler;
using ve::testing::kTick;

class SchedulerTest : public ve::testing::EngineTest {
protected:
    // Asked from the director on each call rather than stored, because one test resets the
    // director halfway.
    Scheduler* scheduler() { return director()->getScheduler(); }
    void ticks(int count, float dt = kTick) {
        for (int index = 0; index < count; ++index) {
            scheduler()->tick(dt);
        }
    }
    // Which of `count` ticks (1-based) fired the timer.
    std::vector<int> firingTicks(int count) {
        std::vector<int> fired;
        for (int tick = 1; tick <= count; ++tick) {
            // Compares the log's length before and after, so a tick counts once however many
            // entries it adds.
            const size_t before = log.size();
            scheduler()->tick(kTick);
            if (log.size() > before) {
                fired.push_back(tick);
            }
        }
        return fired;
    }

    // Only the addresses are used, as two separate targets. The values are never read.
    int targetA = 0;
    int targetB = 0;
};

TEST_F(SchedulerTest, OneTickRunsItsPhasesInOrder) {
    ve::Scene* scene = runScene();
    ve::Node* node = ve::Node::create();
    scene->addChild(node);
    node->runAction(ve::CallFunc::create([&] { log.push_back("action"); }));
    scheduler()->setAnimationPhase([&](float) { log.push_back("animation"); });
    scheduler()->scheduleUpdate([&](float) { log.push_back("update 5"); }, &targetA, 5, false);
    // Lower priorities run first, so this one precedes 0 and 5 although it was scheduled after 5.
    scheduler()->scheduleUpdate([&](float) { log.push_back("update -5"); }, &targetB, -5, false);
    node->schedule([&](float) { log.push_back("timer"); }, 0, "timer");
    node->scheduleUpdate();  // priority 0, no visible effect; checks it does not disturb order
    // The address of `log` serves as a third target, since A and B already have an update.
    scheduler()->scheduleUpdate([&](float) { log.push_back("update 0"); }, &log, 0, false);
    scheduler()->runOnMainThread([&] { log.push_back("main thread"); });

    scheduler()->tick(kTick);

    EXPECT_EQ(log, (std::vector<std::string>{"action", "animation", "update -5", "update 0",
                                             "update 5", "timer", "main thread"}));
}

TEST_F(SchedulerTest, EqualPrioritiesRunInSchedulingOrder) {
    int targets[4];
    for (int index = 0; index < 4; ++index) {
        // Priorities alternate 0, 1, 0, 1, so targets 0 and 2 run first, then 1 and 3, each pair
        // in the order it was added. `index` is captured by value because the loop has ended when
        // the callbacks run.
        scheduler()->scheduleUpdate([this, index](float) { log.push_back(std::to_string(index)); },
                                    &targets[index], index % 2, false);
    }
    scheduler()->tick(kTick);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "2", "1", "3"}));
}

// One row of the timer table. `repeat` counts the firings after the first, so 2 means three in
// all. `expectedTicks` starts at 1.
struct TimerCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int ticks;
    std::vector<int> expectedTicks;
};

class TimerFiringTest : public SchedulerTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerFiringTest, FiresOnTheTicksWhereElapsedReachesTheInterval) {
    const TimerCase& timerCase = GetParam();
    scheduler()->schedule([&](float) { log.push_back("fired"); }, &targetA, timerCase.interval,
                          timerCase.repeat, timerCase.delay, false, "timer");
    EXPECT_EQ(firingTicks(timerCase.ticks), timerCase.expectedTicks);
}

// Three ticks make 0.05 seconds, which gives the tick numbers. A delay takes the place of the
// first interval: 0.1 is reached on tick 6, and the 0.05 interval then gives 9 and 12. With repeat
// 0 the timer fires once, on tick 3 for a delay of 0.05.
INSTANTIATE_TEST_SUITE_P(
    Timers, TimerFiringTest,
    ::testing::Values(
        TimerCase{"EveryThirdTickAt50ms", 0.05f, Scheduler::REPEAT_FOREVER, 0, 12, {3, 6, 9, 12}},
        TimerCase{"PollAt100msOnTheSixth", 0.1f, Scheduler::REPEAT_FOREVER, 0, 13, {6, 12}},
        TimerCase{"IntervalZeroEveryTick", 0, Scheduler::REPEAT_FOREVER, 0, 3, {1, 2, 3}},
        TimerCase{"RepeatTwoFiresThreeTimes", 0, 2, 0, 6, {1, 2, 3}},
        TimerCase{
            "DelayBeforeTheFirstFiring", 0.05f, Scheduler::REPEAT_FOREVER, 0.1f, 12, {6, 9, 12}},
        TimerCase{"OnceAfterDelay", 0, 0, 0.05f, 9, {3}},
        TimerCase{"NegativeIntervalCountsAsZero", -1, Scheduler::REPEAT_FOREVER, 0, 3, {1, 2, 3}},
        TimerCase{"NegativeDelayCountsAsNone", 0.05f, Scheduler::REPEAT_FOREVER, -1, 6, {3, 6}},
        TimerCase{"OnceAfterANegativeDelayOnTheFirstTick", 0, 0, -1, 3, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, TimerReceivesTheElapsedTimeAndRestartsFromZero) {
    std::vector<float> elapsed;
    scheduler()->schedule([&](float dt) { elapsed.push_back(dt); }, &targetA, 0.05f, false, "t");
    ticks(3, kTick);
    // One long tick of twice the interval gives one firing with the full 0.1, not two with 0.05
    // each.
    ticks(1, 0.1f);
    ASSERT_EQ(elapsed.size(), 2u);
    EXPECT_NEAR(elapsed[0], 0.05f, 1e-6);
    EXPECT_NEAR(elapsed[1], 0.1f, 1e-6);
}

TEST_F(SchedulerTest, ScheduleOnceRunsOnceAndIsThenUnscheduled) {
    scheduler()->scheduleOnce([&](float) { log.push_back("once"); }, &targetA, 0.05f, "once");
    EXPECT_TRUE(scheduler()->isScheduled("once", &targetA));
    ticks(10);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(scheduler()->isScheduled("once", &targetA));
}

TEST_F(SchedulerTest, EntriesAddedDuringATickFirstRunOnTheNextTick) {
    scheduler()->scheduleUpdate(
        [&](float) {
            // Adds the entries on the first tick only, as the key stays scheduled afterwards.
            if (!scheduler()->isScheduled("late", &targetB)) {
                scheduler()->schedule([&](float) { log.push_back("timer"); }, &targetB, 0, false,
                                      "late");
                // Priority 10 comes after the running update at 0, and timers come after updates,
                // so both could still run in this tick. The empty log shows that they wait for the
                // next.
                scheduler()->scheduleUpdate([&](float) { log.push_back("update"); }, &targetB, 10,
                                            false);
            }
        },
        &targetA, 0, false);
    scheduler()->tick(kTick);
    EXPECT_TRUE(log.empty());
    scheduler()->tick(kTick);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "timer"}));
}

TEST_F(SchedulerTest, UnschedulingFromInsideTheCallbackItselfIsSafe) {
    // The closure owns a string: if the entry were destroyed during its own call, ASan reports it.
    std::string word = "a string long enough to live on the heap, not in the small buffer";
    scheduler()->schedule(
        [&, word](float) {
            // The callback removes its own entry and then still reads the captured `word`, so the
            // closure has to survive until the call returns.
            scheduler()->unschedule("self", &targetA);
            scheduler()->unscheduleUpdate(&targetB);
            log.push_back(word);
        },
        &targetA, 0, false, "self");
    // Updates run before timers, so this entry removes itself first, and the timer's
    // `unscheduleUpdate` then meets a target that has none.
    scheduler()->scheduleUpdate([&](float) { scheduler()->unscheduleAllForTarget(&targetB); },
                                &targetB, 0, false);
    ticks(3);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(scheduler()->isUpdateScheduled(&targetB));
}

TEST_F(SchedulerTest, ReschedulingAKeyFromItsOwnCallbackKeepsTheTimer) {
    int calls = 0;
    scheduler()->schedule(
        [&](float) {
            ++calls;
            // Replaces the callback that is running at this moment. The first tick counts one
            // call, and the two after it run the replacement.
            scheduler()->schedule([&](float) { log.push_back("replacement"); }, &targetA, 0, false,
                                  "key");
        },
        &targetA, 0, false, "key");
    ticks(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SchedulerTest, ReschedulingAnExistingKeyChangesItsIntervalAndCallbackAndKeepsItsCount) {
    // Two more firings after the first, every third tick.
    scheduler()->schedule([&](float) { log.push_back("old"); }, &targetA, 0.05f, 2, 0, false, "k");
    ticks(3);
    // The key exists, so interval and callback change but the repeat of 50 does not replace the 2.
    // One firing is done and two remain.
    scheduler()->schedule([&](float) { log.push_back("new"); }, &targetA, 0.1f, 50, 0, false, "k");
    ticks(5);
    EXPECT_EQ(log, (std::vector<std::string>{"old"})) << "the new interval holds";
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"old", "new"}));
    // The third firing comes on the sixth of these ticks. The other six leave time for a fourth,
    // which must not come.
    ticks(12);
    EXPECT_EQ(log, (std::vector<std::string>{"old", "new", "new"})) << "three firings in all";
    EXPECT_FALSE(scheduler()->isScheduled("k", &targetA));
}

TEST_F(SchedulerTest, PausedTargetKeepsItsTimerStateAndNewEntriesStartPaused) {
    scheduler()->schedule([&](float) { log.push_back("timer"); }, &targetA, 0.05f, false, "t");
    // Two of the three ticks the timer needs. The pause keeps that progress, so a single tick
    // after resuming is enough to fire it.
    ticks(2);
    scheduler()->pauseTarget(&targetA);
    // Scheduled on a target that is already paused, so it must wait for the resume too.
    scheduler()->scheduleUpdate([&](float) { log.push_back("update"); }, &targetA, 0, false);
    ticks(10);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(scheduler()->isTargetPaused(&targetA));
    scheduler()->resumeTarget(&targetA);
    ticks(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "timer"}));
}

TEST_F(SchedulerTest, TimeScaleMultipliesTheFrameTimeOfUpdate) {
    std::vector<float> seen;
    scheduler()->scheduleUpdate([&](float dt) { seen.push_back(dt); }, &targetA, 0, false);
    scheduler()->setTimeScale(0.5f);
    // `update` applies the scale and passes 0.05, while `tick` takes its time as given and passes
    // 0.1.
    scheduler()->update(0.1f);
    scheduler()->tick(0.1f);
    EXPECT_EQ(seen, (std::vector<float>{0.05f, 0.1f}));
}

TEST_F(SchedulerTest, MainThreadQueueTakesWorkFromOtherThreadsAndDefersWhatItQueues) {
    Scheduler* queue = scheduler();
    std::vector<std::thread> threads;
    int ran = 0;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int index = 0; index < 100; ++index) {
                // The threads only queue the work. `ran` is a plain int because it is changed
                // during `tick` alone, on this thread, after the joins.
                queue->runOnMainThread([&] { ++ran; });
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    scheduler()->runOnMainThread(
        [&] { scheduler()->runOnMainThread([&] { log.push_back("queued while running"); }); });
    scheduler()->tick(kTick);
    EXPECT_EQ(ran, 400);
    EXPECT_TRUE(log.empty());
    scheduler()->tick(kTick);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, AQueueHeldPastItsSchedulerDropsWhatIsPosted) {
    // This shared pointer keeps the queue alive after its scheduler is gone.
    std::shared_ptr<ve::MainThreadQueue> queue = scheduler()->getMainThreadQueue();
    // Each waiting closure holds a copy, so a use count of 1 means that none is stored any more.
    auto witness = std::make_shared<int>(0);
    queue->post([witness] { ++*witness; });
    ve::Director::resetInstance();
    EXPECT_EQ(witness.use_count(), 1) << "what waited is dropped with the scheduler";
    queue->post([witness] { ++*witness; });
    EXPECT_EQ(witness.use_count(), 1) << "what comes later is dropped at once";
    EXPECT_TRUE(queue->takeAll().empty());
    // Ticks the scheduler the director has after the reset, to show that nothing was carried over
    // to it.
    scheduler()->tick(kTick);
    EXPECT_EQ(*witness, 0);
}

TEST_F(SchedulerTest, RefTargetIsKeptAliveWhileItsCallbackRemovesIt) {
    ve::Scene* scene = runScene();
    ve::Node* node = ve::Node::create();
    scene->addChild(node);
    frames(1);  // the pool lets go: the scene holds the only reference
    ASSERT_EQ(node->getReferenceCount(), 1u);
    // `node` is captured as a plain pointer, which adds no reference.
    node->schedule(
        [&, node](float) {
            node->removeFromParent();  // the last owner lets go: cleanup unschedules this timer
            // The node is read after its last owner has dropped it, so the scheduler must hold a
            // reference during the call.
            log.push_back(node->isRunning() ? "running" : "removed");
        },
        0, "remove");
    frames(2);
    // A single entry after two frames shows that the removal also stopped the timer.
    EXPECT_EQ(log, (std::vector<std::string>{"removed"}));
    EXPECT_TRUE(scene->getChildren().empty());
}

}  // namespace
