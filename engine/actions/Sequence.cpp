/*
 * Plays parts in order on one target, either by tick or by absolute time. Both ways loop over the
 * current part: start it if needed, move it, finish it when complete and go on to the next within
 * the same call. The index and started flag carry the place between calls, so startWithTarget has
 * to reset them before a run.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace ve {

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    keepParts(actions, "Sequence");
    float total = 0;
    for (const RefPtr<FiniteTimeAction>& action : actions_) {
        // Durations of 1, 2 and 0.5 give start times 0, 1 and 3 and a total of 3.5.
        startTimes_.push_back(total);
        total += action->getDuration();
    }
    return ActionInterval::initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    leftOver_ = 0;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) {
        actions_[current_]->stop();
    }
    current_ = actions_.size();
    ActionInterval::stop();
}

RefPtr<FiniteTimeAction> Sequence::startedCurrentPart() {
    RefPtr<FiniteTimeAction> part = actions_[current_];
    if (!currentStarted_) {
        // Set before the call, so that a stop() made while the part starts also stops the part.
        currentStarted_ = true;
        part->startWithTarget(target_);
    }
    return part;
}

void Sequence::finishCurrentPart(FiniteTimeAction& part) {
    part.stop();
    ++current_;
    currentStarted_ = false;
}

void Sequence::step(float dt) {
    elapsed_ += dt;
    float time = dt;
    while (current_ < actions_.size()) {
        // Held: a part's callback may stop and drop this sequence.
        const RefPtr<FiniteTimeAction> part = startedCurrentPart();
        part->step(time);
        if (target_ == nullptr || !part->isDone()) {
            return;
        }
        time = part->getTimeLeftOver();
        finishCurrentPart(*part);
    }
    leftOver_ = time;
}

void Sequence::advanceTo(float time) {
    elapsed_ = time;
    // Compared with the total, so the last call completes every remaining part even if rounding
    // leaves localTime slightly short.
    const bool finishing = time >= duration_;
    while (current_ < actions_.size()) {
        const RefPtr<FiniteTimeAction> part = startedCurrentPart();
        const float localTime = time - startTimes_[current_];
        const bool completes = finishing || localTime >= part->getDuration();
        part->advanceTo(completes ? part->getDuration() : localTime);
        if (target_ == nullptr || !completes) {
            return;
        }
        finishCurrentPart(*part);
    }
    leftOver_ = std::max(time - duration_, 0.0f);
}

}  // namespace ve
