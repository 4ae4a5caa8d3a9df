/*
 * Runs callbacks tick by tick. Updates and timers each live in an owning list that sets the
 * running order, while a map by target holds raw pointers to the live entries, for lookup and
 * pausing. During a tick the running lists are never resized by a callback: new entries wait in
 * pending lists, and unscheduled ones are only marked and leave the map. The end of the tick
 * destroys the marked entries, then admits the pending ones. Outside a tick, new entries join the
 * lists directly. Functions from other threads pass through a shared queue that is drained last.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/MainThreadQueue.h"

namespace ve {

struct Scheduler::UpdateEntry {
    const void* target;
    Ref* ref;
    int priority;
    Callback callback;
    bool paused;
    bool removed = false;
};

struct Scheduler::Timer {
    const void* target = nullptr;
    Ref* ref = nullptr;
    std::string key;
    Callback callback;
    float interval = 0;
    unsigned repeat = 0;
    float delay = 0;
    bool paused = false;
    bool delayPending = false;
    float elapsed = 0;
    unsigned timesFired = 0;
    bool removed = false;
    bool firing = false;
    // A callback given while the timer fires replaces it once the call returns.
    Callback replacement;
};

Scheduler::Scheduler() : mainThreadQueue_(std::make_shared<MainThreadQueue>()) {}

Scheduler::~Scheduler() {
    // Closed first, so a thread that still holds the queue can post to it, with no effect, once
    // this scheduler is gone.
    mainThreadQueue_->close();
    unscheduleAll();
}

void Scheduler::update(float dt) {
    tick(dt * timeScale_);
}

// ticking_ guards the lists from here until the pending entries are admitted; while it is set,
// scheduling goes to the pending lists and unscheduleAll only marks.
void Scheduler::tick(float dt) {
    if (ticking_) {
        Log::error("Scheduler", "tick called from inside a tick: ignored");
        return;
    }
    ticking_ = true;
    // Entries unscheduled since the last tick go before anything runs.
    removeMarkedEntries();
    if (actionManager_ != nullptr) {
        actionManager_->update(dt);
    }
    if (animationPhase_) {
        // A copy: the phase may be replaced while it runs.
        const std::function<void(float)> phase = animationPhase_;
        phase(dt);
    }
    runUpdates(dt);
    runTimers(dt);
    removeMarkedEntries();
    admitPendingEntries();
    // Cleared before the queued functions run, so what they schedule joins the lists directly and
    // can run on the very next tick.
    ticking_ = false;
    runMainThreadFunctions();
}

// --- Timers ---

void Scheduler::schedule(Callback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    scheduleTimer(std::move(callback), target, nullptr, interval, repeat, delay, paused, key);
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    // The Ref's own address becomes the lookup key, so later calls for this target must pass that
    // same address.
    scheduleTimer(std::move(callback), target, target, interval, repeat, delay, paused, key);
}

void Scheduler::schedule(Callback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    scheduleTimer(std::move(callback), target, nullptr, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::schedule(Callback callback, Ref* target, float interval, bool paused,
                         const std::string& key) {
    scheduleTimer(std::move(callback), target, target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::scheduleOnce(Callback callback, void* target, float delay, const std::string& key) {
    // With interval 0 and repeat 0 the first firing is also the last. A delay of 0 fires on the
    // first tick that reaches the timer.
    scheduleTimer(std::move(callback), target, nullptr, 0, 0, delay, false, key);
}

void Scheduler::scheduleOnce(Callback callback, Ref* target, float delay, const std::string& key) {
    scheduleTimer(std::move(callback), target, target, 0, 0, delay, false, key);
}

void Scheduler::scheduleTimer(Callback callback, void* target, Ref* ref, float interval,
                              unsigned repeat, float delay, bool paused, const std::string& key) {
    if (!callback || target == nullptr) {
        Log::error("Scheduler", "schedule '%s': no callback or no target", key.c_str());
        return;
    }
    // Done before the entry is made, so that isTargetPaused below already answers true. It applies
    // to an existing key as well.
    if (paused) {
        pauseTarget(target);
    }
    // For an existing key the new repeat and delay are ignored, and the elapsed time is kept.
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        // Assigning to callback now would destroy the function object that is still executing, so
        // the new one waits in replacement. A timer on its last firing does not get here: it has
        // already left the map and a new timer is made.
        if (existing->firing) {
            existing->replacement = std::move(callback);
        } else {
            existing->callback = std::move(callback);
        }
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->ref = ref;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    // A target paused earlier stays paused even if this call passes paused = false.
    timer->paused = isTargetPaused(target);
    // Without a delay the first firing waits for the interval, like the later ones.
    timer->delayPending = delay > 0;
    // Pending timers are in the map too, so they can be found, paused or unscheduled before they
    // are admitted. The pointer stays valid when the owning unique_ptr moves between lists.
    timersByTarget_[target].push_back(timer.get());
    (ticking_ ? pendingTimers_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = findTimer(key, target)) {
        markTimerRemoved(timer);
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    const auto found = timersByTarget_.find(target);
    if (found == timersByTarget_.end()) {
        return nullptr;
    }
    for (Timer* timer : found->second) {
        if (timer->key == key) {
            return timer;
        }
    }
    return nullptr;
}

// Frees the key at once, so the same key can be scheduled again within the tick, but leaves the
// object in its list because its callback may be running. A target's list is erased when it
// becomes empty, so a list found in the map has at least one timer.
void Scheduler::markTimerRemoved(Timer* timer) {
    timer->removed = true;
    hasMarkedEntries_ = true;
    const auto found = timersByTarget_.find(timer->target);
    if (found == timersByTarget_.end()) {
        return;
    }
    std::erase(found->second, timer);
    if (found->second.empty()) {
        timersByTarget_.erase(found);
    }
}

void Scheduler::runTimers(float dt) {
    const size_t count = timers_.size();
    for (size_t index = 0; index < count && index < timers_.size(); ++index) {
        Timer& timer = *timers_[index];
        if (!timer.paused && !timer.removed) {
            fireTimer(timer, dt);
        }
    }
}

// Fires at most once per call and does not carry the excess over. With interval 0.5 and steps of
// 0.2, elapsed reaches 0.6 on the third tick; the callback gets 0.6 and counting restarts from 0,
// not 0.1.
void Scheduler::fireTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.elapsed < (timer.delayPending ? timer.delay : timer.interval)) {
        return;
    }
    const float elapsed = timer.elapsed;
    timer.elapsed = 0;
    timer.delayPending = false;
    ++timer.timesFired;
    // With repeat 2 the third firing makes timesFired 3 > 2 and ends the timer. Marking comes
    // before the call, so the callback sees its key as free and may schedule it anew.
    if (timer.repeat != REPEAT_FOREVER && timer.timesFired > timer.repeat) {
        markTimerRemoved(&timer);
    }
    // The callback may release the last other reference to its target. The timer itself outlives
    // the call, since marked timers are destroyed only at the end of the tick.
    RefPtr<Ref> keepAlive(timer.ref);
    timer.firing = true;
    timer.callback(elapsed);
    timer.firing = false;
    if (timer.replacement) {
        timer.callback = std::move(timer.replacement);
        timer.replacement = nullptr;
    }
}

// --- Per-tick updates ---

void Scheduler::scheduleUpdate(Callback callback, void* target, int priority, bool paused) {
    scheduleUpdateEntry(std::move(callback), target, nullptr, priority, paused);
}

void Scheduler::scheduleUpdate(Callback callback, Ref* target, int priority, bool paused) {
    scheduleUpdateEntry(std::move(callback), target, target, priority, paused);
}

void Scheduler::scheduleUpdateEntry(Callback callback, void* target, Ref* ref, int priority,
                                    bool paused) {
    if (!callback || target == nullptr) {
        Log::error("Scheduler", "scheduleUpdate: no callback or no target");
        return;
    }
    if (paused) {
        pauseTarget(target);
    }
    if (const auto found = updateByTarget_.find(target); found != updateByTarget_.end()) {
        // Same priority: the existing entry and its callback stay, and the new callback is
        // discarded.
        if (found->second->priority == priority) {
            return;
        }
        // Another priority needs another place in the order, so the old entry is marked and a new
        // one made. During a tick the new one first runs on the next tick.
        markUpdateRemoved(found->second);
    }
    auto entry = std::make_unique<UpdateEntry>(
        UpdateEntry{target, ref, priority, std::move(callback), isTargetPaused(target)});
    updateByTarget_[target] = entry.get();
    if (ticking_) {
        pendingUpdates_.push_back(std::move(entry));
    } else {
        insertUpdate(std::move(entry));
    }
}

// Keeps updates_ sorted by priority, with equal priorities in order of insertion. Adding 0 to -1,
// 0, 0, 5 puts it just before the 5; a priority no lower than the last is simply appended.
void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    if (updates_.empty() || updates_.back()->priority <= entry->priority) {
        updates_.push_back(std::move(entry));
        return;
    }
    const auto position =
        std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                         [](int priority, const std::unique_ptr<UpdateEntry>& other) {
                             return priority < other->priority;
                         });
    updates_.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (const auto found = updateByTarget_.find(target); found != updateByTarget_.end()) {
        markUpdateRemoved(found->second);
    }
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return updateByTarget_.contains(target);
}

void Scheduler::markUpdateRemoved(UpdateEntry* entry) {
    entry->removed = true;
    hasMarkedEntries_ = true;
    const auto found = updateByTarget_.find(entry->target);
    // unscheduleAll may pass an entry that was replaced earlier in the tick. The map then points
    // to the newer entry, which must not be dropped on behalf of the old one.
    if (found != updateByTarget_.end() && found->second == entry) {
        updateByTarget_.erase(found);
    }
}

void Scheduler::runUpdates(float dt) {
    const size_t count = updates_.size();
    for (size_t index = 0; index < count && index < updates_.size(); ++index) {
        UpdateEntry& entry = *updates_[index];
        // Checked just before each call, so pausing or unscheduling from an earlier callback takes
        // effect within the same tick.
        if (entry.paused || entry.removed) {
            continue;
        }
        RefPtr<Ref> keepAlive(entry.ref);
        entry.callback(dt);
    }
}

// --- Targets ---

void Scheduler::unscheduleAllForTarget(const void* target) {
    unscheduleUpdate(target);
    // Looked up afresh each time, because markTimerRemoved shrinks the list and erases it from the
    // map with its last timer, which ends the loop.
    for (auto found = timersByTarget_.find(target); found != timersByTarget_.end();
         found = timersByTarget_.find(target)) {
        markTimerRemoved(found->second.back());
    }
    pausedTargets_.erase(target);
}

void Scheduler::unscheduleAll() {
    // A callback inside one of these entries may be running, so they are marked here and destroyed
    // at the end of the tick.
    if (ticking_) {
        for (auto* entries : {&updates_, &pendingUpdates_}) {
            for (auto& entry : *entries) {
                markUpdateRemoved(entry.get());
            }
        }
        for (auto* entries : {&timers_, &pendingTimers_}) {
            for (auto& timer : *entries) {
                markTimerRemoved(timer.get());
            }
        }
        pausedTargets_.clear();
        return;
    }
    // Moved out first: destroying a callback may destroy a target that unschedules itself.
    auto updates = std::move(updates_);
    auto pendingUpdates = std::move(pendingUpdates_);
    auto timers = std::move(timers_);
    auto pendingTimers = std::move(pendingTimers_);
    updates_.clear();
    pendingUpdates_.clear();
    timers_.clear();
    pendingTimers_.clear();
    // The maps point into the entries moved out above, so they are emptied before those are
    // destroyed on return.
    updateByTarget_.clear();
    timersByTarget_.clear();
    pausedTargets_.clear();
    hasMarkedEntries_ = false;
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
    if (const auto found = updateByTarget_.find(target); found != updateByTarget_.end()) {
        found->second->paused = true;
    }
    if (const auto found = timersByTarget_.find(target); found != timersByTarget_.end()) {
        for (Timer* timer : found->second) {
            timer->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(target);
    if (const auto found = updateByTarget_.find(target); found != updateByTarget_.end()) {
        found->second->paused = false;
    }
    if (const auto found = timersByTarget_.find(target); found != timersByTarget_.end()) {
        for (Timer* timer : found->second) {
            timer->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.contains(target);
}

// --- End of tick ---

void Scheduler::removeMarkedEntries() {
    if (!hasMarkedEntries_) {
        return;
    }
    // Reset before the destructors run, so an entry they mark sets it again for the next pass.
    hasMarkedEntries_ = false;
    // Destroyed after the lists are consistent again: a callback's captures may unschedule.
    std::vector<std::unique_ptr<UpdateEntry>> removedUpdates;
    std::vector<std::unique_ptr<Timer>> removedTimers;
    auto split = [](auto& entries, auto& removed) {
        // Kept entries slide down in their old order: a, removed, b becomes a, b. The priority and
        // scheduling orders therefore survive.
        auto kept = entries.begin();
        for (auto& entry : entries) {
            if (entry->removed) {
                removed.push_back(std::move(entry));
            } else {
                *kept++ = std::move(entry);
            }
        }
        entries.erase(kept, entries.end());
    };
    split(updates_, removedUpdates);
    split(timers_, removedTimers);
}

// Entries unscheduled while they were pending are skipped and destroyed with the local vectors.
// Updates are sorted in by priority, timers appended.
void Scheduler::admitPendingEntries() {
    auto updates = std::move(pendingUpdates_);
    pendingUpdates_.clear();
    for (auto& entry : updates) {
        if (!entry->removed) {
            insertUpdate(std::move(entry));
        }
    }
    auto timers = std::move(pendingTimers_);
    pendingTimers_.clear();
    for (auto& timer : timers) {
        if (!timer->removed) {
            timers_.push_back(std::move(timer));
        }
    }
}

void Scheduler::runOnMainThread(std::function<void()> function) {
    mainThreadQueue_->post(std::move(function));
}

void Scheduler::runMainThreadFunctions() {
    // The queue is emptied before the first call, so a function that posts another leaves it for
    // the next tick and cannot keep this loop going.
    std::vector<std::function<void()>> functions = mainThreadQueue_->takeAll();
    for (auto& function : functions) {
        function();
    }
}

}  // namespace ve
