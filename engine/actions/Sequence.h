#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace ve {

// Runs its actions one after the other. When one completes, the next starts in the same tick
// with the time left over (instant actions after a completed one run in that same tick).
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
    void update(float t) override { advanceTo(t * duration_); }
    void advanceTo(float time) override;
    Sequence* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<float> startTimes_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace ve
