#pragma once

#include <vector>

#include "engine/actions/ActionGroup.h"

namespace ve {

// Runs its actions one after the other. When one completes, the next starts in the same tick
// with the time left over (instant actions after a completed one run in that same tick). Stepped,
// each part adds the ticks' dt to its own elapsed time from its start, so a DelayTime(d) inside
// completes on the same tick as it would alone.
class Sequence : public ActionGroup<Sequence> {
public:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }
    void advanceTo(float time) override;
    Sequence* clone() const override { return cloneParts(); }

private:
    // The current part, started if it has not been yet.
    RefPtr<FiniteTimeAction> startedCurrentPart();
    void finishCurrentPart(FiniteTimeAction& part);

    std::vector<float> startTimes_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace ve
