#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace ve {

class ActionManager;
class MainThreadQueue;
class Ref;

// The engine's scheduler. One tick runs, in this order:
//   (1) the action manager; (2) the animation phase hook; (3) per-tick updates by priority
//   (negative, zero, positive; equal priorities in scheduling order); (4) interval timers in
//   scheduling order; (5) removal of entries marked for removal; (6) the functions queued for the
//   main thread (taken out under the mutex, run after it is released).
// Entries added during a tick first run on the next tick; unscheduling from inside a callback is
// safe. A Ref target is kept alive while its callback runs. A raw target must be unscheduled
// before it is destroyed (nodes do it themselves).
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // One frame: tick(dt * time scale).
    void update(float dt);
    // One scheduler pass with the given step.
    void tick(float dt);

    void setTimeScale(float timeScale) { timeScale_ = timeScale; }
    float getTimeScale() const { return timeScale_; }

    void setActionManager(ActionManager* actionManager) { actionManager_ = actionManager; }
    // Step (2) of the tick (the animation player installs it).
    void setAnimationPhase(std::function<void(float)> phase) { animationPhase_ = std::move(phase); }

    // An interval timer keyed by (target, key). It adds each tick's dt to its elapsed time and
    // fires once when elapsed >= the delay (first firing) or the interval, passing the elapsed
    // time, then restarts from 0. It fires 1 + repeat times (REPEAT_FOREVER: no end). Scheduling
    // an existing key changes its interval and callback; its count goes on.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    // Repeats forever, no delay.
    void schedule(Callback callback, void* target, float interval, bool paused,
                  const std::string& key);
    void schedule(Callback callback, Ref* target, float interval, bool paused,
                  const std::string& key);
    // Fires once after the delay.
    void scheduleOnce(Callback callback, void* target, float delay, const std::string& key);
    void scheduleOnce(Callback callback, Ref* target, float delay, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // The per-tick update of a target (one per target; scheduling again with another priority
    // moves it).
    void scheduleUpdate(Callback callback, void* target, int priority, bool paused);
    void scheduleUpdate(Callback callback, Ref* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    // Timers and the update of the target; forgets that it was paused.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // A paused target's entries keep their state and do not run; entries scheduled for it while
    // it is paused start paused. Scheduling with paused = true pauses the target.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Thread-safe: runs the function on the main thread at the end of the next tick. (The director
    // itself is main-thread only: hand other threads this scheduler, not Director::getInstance.)
    void runOnMainThread(std::function<void()> function);
    // The queue behind runOnMainThread, for threads that may outlive this scheduler: once the
    // scheduler is destroyed, what they post is dropped.
    std::shared_ptr<MainThreadQueue> getMainThreadQueue() const { return mainThreadQueue_; }

    bool isTicking() const { return ticking_; }

private:
    struct UpdateEntry;
    struct Timer;

    void scheduleTimer(Callback callback, void* target, Ref* ref, float interval, unsigned repeat,
                       float delay, bool paused, const std::string& key);
    void scheduleUpdateEntry(Callback callback, void* target, Ref* ref, int priority, bool paused);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void markTimerRemoved(Timer* timer);
    void markUpdateRemoved(UpdateEntry* entry);
    Timer* findTimer(const std::string& key, const void* target) const;
    void runUpdates(float dt);
    void runTimers(float dt);
    void fireTimer(Timer& timer, float dt);
    void removeMarkedEntries();
    void admitPendingEntries();
    void runMainThreadFunctions();

    float timeScale_ = 1;
    bool ticking_ = false;
    bool hasMarkedEntries_ = false;
    ActionManager* actionManager_ = nullptr;
    std::function<void(float)> animationPhase_;

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::unordered_map<const void*, UpdateEntry*> updateByTarget_;

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> pendingTimers_;
    std::unordered_map<const void*, std::vector<Timer*>> timersByTarget_;

    std::unordered_set<const void*> pausedTargets_;

    std::shared_ptr<MainThreadQueue> mainThreadQueue_;
};

}  // namespace ve
