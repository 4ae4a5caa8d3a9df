#pragma once

#include <vector>

#include "engine/actions/ActionGroup.h"

namespace ve {

// Runs its actions together; done when the longest is. Stepped, each part gets the ticks' dt.
class Spawn : public ActionGroup<Spawn> {
public:
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    void advanceTo(float time) override;
    Spawn* clone() const override { return cloneParts(); }

private:
    std::vector<bool> finished_;
};

}  // namespace ve
