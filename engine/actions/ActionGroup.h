#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

namespace ve {

// What Sequence and Spawn share: made from a list of actions (a null one is skipped with a log
// line), they hold the parts and copy them part by part. Group is the class itself.
template <typename Group>
class ActionGroup : public ActionInterval {
public:
    static Group* create(std::initializer_list<FiniteTimeAction*> actions) {
        return create(std::vector<FiniteTimeAction*>(actions));
    }
    static Group* create(const std::vector<FiniteTimeAction*>& actions) {
        return createAutoreleasedWith<Group>(
            [&](Group& group) { return group.initWithActions(actions); });
    }
    // Null-terminated, as in `Sequence::create(a, b, c, nullptr)`.
    template <typename... Rest>
    static Group* create(FiniteTimeAction* first, Rest... rest) {
        std::vector<FiniteTimeAction*> actions{first, static_cast<FiniteTimeAction*>(rest)...};
        if (!actions.empty() && actions.back() == nullptr) {
            actions.pop_back();
        }
        return create(actions);
    }

    void update(float t) override { advanceTo(t * duration_); }
    float getTimeLeftOver() const override { return leftOver_; }

protected:
    // `kind` names the group in the log line about a null action.
    void keepParts(const std::vector<FiniteTimeAction*>& actions, const char* kind) {
        for (FiniteTimeAction* action : actions) {
            if (action == nullptr) {
                Log::error("Action", "%s: a null action is skipped", kind);
                continue;
            }
            actions_.emplace_back(action);
        }
    }

    Group* cloneParts() const {
        std::vector<FiniteTimeAction*> copies;
        for (const RefPtr<FiniteTimeAction>& action : actions_) {
            copies.push_back(action->clone());
        }
        return Group::create(copies);
    }

    std::vector<RefPtr<FiniteTimeAction>> actions_;
    float leftOver_ = 0;
};

}  // namespace ve
