#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace ve {

// Runs its actions together; done when the longest is. Stepped, each part gets the ticks' dt.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // Null-terminated, as in `Spawn::create(a, b, nullptr)`.
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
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
    bool isDone() const override;
    void update(float t) override { advanceTo(t * duration_); }
    void advanceTo(float time) override;
    float getTimeLeftOver() const override { return leftOver_; }
    Spawn* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    float leftOver_ = 0;
};

}  // namespace ve
