/*
 * Runs an inner action a fixed number of times or without end, passing unused time from one run
 * into the next. Repeat counts finished runs in completed_, and both step() and advanceTo() loop
 * until the given time is used up or the runs are. Between runs the inner action is stopped and
 * started again, so it reads its start values afresh. After each inner call the target is tested,
 * because that call may have stopped the repeat itself.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace ve {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleasedWith<Repeat>(
        [&](Repeat& repeat) { return repeat.initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        Log::error("Action", "Repeat: the action is null");
        return false;
    }
    inner_ = action;
    times_ = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    leftOver_ = 0;
    // With zero times the inner action is never started, and stop() leaves it alone as well.
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    // Fewer finished runs than times_ means that a run is open. Closing the count before stopping
    // it also ends the loops in step() and advanceTo().
    if (completed_ < times_) {
        completed_ = times_;
        inner_->stop();
    }
    ActionInterval::stop();
}

// Closes the current run and opens the next if any remain. The inner action is stopped before each
// restart.
void Repeat::finishRun() {
    inner_->stop();
    ++completed_;
    if (completed_ < times_) {
        inner_->startWithTarget(target_);
    }
}

// With an inner duration of 0.5, three times and dt = 1.2, two runs finish and the third receives
// the remaining 0.2.
void Repeat::step(float dt) {
    elapsed_ += dt;
    float time = dt;
    while (completed_ < times_) {
        inner_->step(time);
        if (target_ == nullptr || !inner_->isDone()) {
            return;
        }
        time = inner_->getTimeLeftOver();
        finishRun();
    }
    leftOver_ = time;
}

void Repeat::advanceTo(float time) {
    elapsed_ = time;
    // At the end all remaining runs are completed, even if rounding leaves the last one a little
    // short. It also lets zero-length runs all happen in one call.
    const bool finishing = time >= duration_;
    const float innerDuration = inner_->getDuration();
    while (completed_ < times_) {
        // Time within the current run: at 1.2 with two runs of 0.5 done, this is 0.2.
        const float localTime = time - static_cast<float>(completed_) * innerDuration;
        const bool completes = finishing || localTime >= innerDuration;
        inner_->advanceTo(completes ? innerDuration : localTime);
        if (target_ == nullptr || !completes) {
            return;
        }
        finishRun();
    }
    leftOver_ = std::max(time - duration_, 0.0f);
}

Repeat* Repeat::clone() const {
    return Repeat::create(inner_->clone(), times_);
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleasedWith<RepeatForever>(
        [&](RepeatForever& repeat) { return repeat.initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        Log::error("Action", "RepeatForever: the action is null");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action is stopped only while this one still has a target.
    if (target_ != nullptr) {
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // Loops because one long tick may cover several runs.
    while (target_ != nullptr && inner_->isDone()) {
        // Read before the restart, which may reset it, as Repeat::startWithTarget() does.
        const float overshoot = inner_->getTimeLeftOver();
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length inner action runs once per tick; a longer one uses up the time left.
        if (inner_->getDuration() <= 0 || overshoot <= 0) {
            break;
        }
        inner_->step(overshoot);
    }
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(inner_->clone());
}

}  // namespace ve
