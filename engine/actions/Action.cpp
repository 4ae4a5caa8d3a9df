/*
 * Turns time into progress for actions. Both kinds route step through advanceTo, so ticking an
 * action and placing it at a time share one path to update. startWithTarget resets the progress,
 * so it must precede every new run.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace ve {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target;
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.0f);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    advanceTo(elapsed_ + dt);
}

void ActionInterval::advanceTo(float time) {
    elapsed_ = time;
    // A zero duration goes straight to 1 without dividing; with 2 seconds, time 0.5 gives 0.25 and
    // time 3 gives 1.
    update(duration_ > 0 ? std::min(time / duration_, 1.0f) : 1.0f);
}

float ActionInterval::getTimeLeftOver() const {
    return std::max(elapsed_ - duration_, 0.0f);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
    leftOver_ = 0;
}

void ActionInstant::step(float dt) {
    advanceTo(dt);
}

void ActionInstant::advanceTo(float time) {
    leftOver_ = std::max(time, 0.0f);
    if (!done_) {
        // Later steps only refresh leftOver_.
        done_ = true;
        update(1);
    }
}

}  // namespace ve
