#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace ve {

// Runs its actions one after the other. When one completes, the next starts in the same tick
// with the time left over (instant actions after a completed one run in that same tick). Stepped,
// each part adds the ticks' dt to its own elapsed time from its start, so a DelayTime(d) inside
// completes on the same tick as it would alone.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Null-terminated, as in `Sequence::create(a, b, c, nullptr)`.
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        std::vector<FiniteTimeAction*> actions{first, static_cast<FiniteTimeAction*>(rest)...};
        if (!actions.empty() && actions.back() == nullptr) {
            actions.pop_back();
        }
        return create(actions);
    }
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }
    void update(float t) override { advanceTo(t * duration_); }
    void advanceTo(float time) override;
    float getTimeLeftOver() const override { return leftOver_; }
    Sequence* clone() const override;

private:
    // The current part, started if it has not been yet.
    RefPtr<FiniteTimeAction> startedCurrentPart();
    void finishCurrentPart(FiniteTimeAction& part);

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> startTimes_;
    size_t current_ = 0;
    bool currentStarted_ = false;
    float leftOver_ = 0;
};

}  // namespace ve
