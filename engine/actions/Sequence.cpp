#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace ve {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleasedWith<Sequence>(
        [&](Sequence& sequence) { return sequence.initWithActions(actions); });
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            Log::error("Action", "Sequence: a null action is skipped");
            continue;
        }
        actions_.emplace_back(action);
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

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const RefPtr<FiniteTimeAction>& action : actions_) {
        copies.push_back(action->clone());
    }
    return Sequence::create(copies);
}

}  // namespace ve
