/*
 * Runs parts side by side on one target, giving each the same dt or the same absolute time. A flag
 * per part records that it has completed and been stopped, so later ticks and stop() pass over it,
 * and the group is done once all flags are set. startWithTarget sizes the flags, so it has to run
 * before step or advanceTo.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

namespace ve {

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    keepParts(actions, "Spawn");
    float longest = 0;
    for (const RefPtr<FiniteTimeAction>& action : actions_) {
        longest = std::max(longest, action->getDuration());
    }
    return ActionInterval::initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    leftOver_ = 0;
    for (const RefPtr<FiniteTimeAction>& action : actions_) {
        action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (size_t index = 0; index < actions_.size(); ++index) {
        // The size check covers a stop before the first start, when finished_ is still empty.
        if (index < finished_.size() && !finished_[index]) {
            finished_[index] = true;
            actions_[index]->stop();
        }
    }
    ActionInterval::stop();
}

bool Spawn::isDone() const {
    // all_of is true for an empty list, so a group started with no parts is done at once.
    return std::all_of(finished_.begin(), finished_.end(), [](bool finished) { return finished; });
}

void Spawn::step(float dt) {
    elapsed_ += dt;
    // Starts at the most that can be left and only shrinks: with dt 0.1 and parts ending with 0.08
    // and 0.03 over, 0.03 remains.
    leftOver_ = dt;
    for (size_t index = 0; index < actions_.size(); ++index) {
        if (finished_[index]) {
            continue;
        }
        const RefPtr<FiniteTimeAction> action = actions_[index];
        action->step(dt);
        if (target_ == nullptr) {
            return;
        }
        if (action->isDone()) {
            finished_[index] = true;
            // The longest part that ends in this step decides what is left.
            leftOver_ = std::min(leftOver_, action->getTimeLeftOver());
            action->stop();
        }
    }
}

void Spawn::advanceTo(float time) {
    elapsed_ = time;
    const bool finishing = time >= duration_;
    for (size_t index = 0; index < actions_.size(); ++index) {
        if (finished_[index]) {
            continue;
        }
        const RefPtr<FiniteTimeAction> action = actions_[index];
        const bool completes = finishing || time >= action->getDuration();
        // A shorter part is held at its own end: at time 2, a part of length 1 gets 1.
        action->advanceTo(completes ? action->getDuration() : time);
        if (target_ == nullptr) {
            return;
        }
        if (completes) {
            finished_[index] = true;
            action->stop();
        }
    }
    leftOver_ = std::max(time - duration_, 0.0f);
}

}  // namespace ve
