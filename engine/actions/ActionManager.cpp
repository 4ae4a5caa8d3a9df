/*
 * Advances the actions of many nodes, one node at a time, and lets them be added, stopped or
 * paused even from inside an action's own step. targets_ owns one entry per node and byTarget_ is
 * the lookup into it. Stopping has two phases: the entry is marked and the action's stop() is
 * called at once, but the lists shrink only in removeStopped(). While updating_ is set that sweep
 * waits for the end of update(), so the indices and entry references used by stepTarget() stay
 * valid.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace ve {

// One slot in a node's list. It holds a reference, so the action lives at least until its slot is
// swept.
struct ActionManager::RunningAction {
    RefPtr<Action> action;
    // A stopped slot already counts as gone for lookups and counts, though it stays in the vector
    // until the sweep.
    bool stopped = false;
    // Added while the manager steps: first runs on the next update.
    bool waitsForNextUpdate = false;
};

// Allocated separately behind a unique_ptr, so the pointers in byTarget_ stay valid when targets_
// grows or is compacted.
struct ActionManager::TargetActions {
    Node* target;
    std::vector<RunningAction> actions;
    bool paused = false;
    // Set once the whole target is dropped. The entry has then left byTarget_, so new actions for
    // the same node go to a fresh entry.
    bool removed = false;
};

// Defined here, where TargetActions is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    removeAllActions();
}

// Puts the action in the node's list, then starts it. Null arguments and an action that still has
// its targets are logged and refused.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        Log::error("ActionManager", "addAction: no action or no target");
        return;
    }
    if (action->getOriginalTarget() != nullptr && action->getTarget() != nullptr) {
        Log::error("ActionManager", "addAction: the action already runs");
        return;
    }
    TargetActions* entry = findTarget(target);
    if (entry == nullptr) {
        auto created = std::make_unique<TargetActions>(TargetActions{target, {}, paused});
        entry = created.get();
        byTarget_[target] = entry;
        targets_.push_back(std::move(created));
    } else if (paused) {
        // Passing false does not resume a target that is already paused; only resumeTarget() does.
        entry->paused = true;
    }
    // The slot exists before startWithTarget() runs, so a lookup made from there finds the action.
    // The last field copies updating_, which makes an action added during an update sit out that
    // pass.
    entry->actions.push_back({RefPtr<Action>(action), false, updating_});
    action->startWithTarget(target);
}

ActionManager::TargetActions* ActionManager::findTarget(const Node* target) const {
    const auto found = byTarget_.find(target);
    return found == byTarget_.end() ? nullptr : found->second;
}

// Only marks: the caller must call stop() itself. Without hasStopped_ the next removeStopped()
// would return early.
void ActionManager::markStopped(RunningAction& running) {
    running.stopped = true;
    hasStopped_ = true;
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    TargetActions* entry = findTarget(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    for (RunningAction& running : entry->actions) {
        if (running.action.get() == action && !running.stopped) {
            // Marked before stop(), so a nested call for the same action finds nothing left to
            // stop.
            markStopped(running);
            action->stop();
            break;
        }
    }
    // Outside an update nobody is iterating the lists, so the slot can go immediately.
    if (!updating_) {
        removeStopped();
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (TargetActions* entry = findTarget(target)) {
        for (RunningAction& running : entry->actions) {
            if (!running.stopped && running.action->getTag() == tag) {
                // The loop must end here, because removeAction() may erase from the vector being
                // walked, or free the entry itself.
                removeAction(running.action.get());
                return;
            }
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    if (TargetActions* entry = findTarget(target)) {
        // Collected first for the same reason: each removeAction() can change or free the list.
        // The references keep the actions alive meanwhile.
        std::vector<RefPtr<Action>> tagged;
        for (RunningAction& running : entry->actions) {
            if (!running.stopped && running.action->getTag() == tag) {
                tagged.push_back(running.action);
            }
        }
        for (const RefPtr<Action>& action : tagged) {
            removeAction(action.get());
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    TargetActions* entry = findTarget(target);
    if (entry == nullptr) {
        return;
    }
    // The entry is detached before any stop() runs, so code called from stop() sees a node without
    // actions and can add new ones.
    entry->removed = true;
    hasStopped_ = true;
    byTarget_.erase(target);
    std::vector<RefPtr<Action>> stopping;
    for (RunningAction& running : entry->actions) {
        if (!running.stopped) {
            running.stopped = true;
            stopping.push_back(running.action);
        }
    }
    for (const RefPtr<Action>& action : stopping) {
        action->stop();
    }
    if (!updating_) {
        removeStopped();
    }
}

void ActionManager::removeAllActions() {
    // A copy of the node pointers, since each removal may sweep targets_.
    std::vector<Node*> targets;
    for (const auto& entry : targets_) {
        if (!entry->removed) {
            targets.push_back(entry->target);
        }
    }
    for (Node* target : targets) {
        removeAllActionsFromTarget(target);
    }
}

// Returns the first match in the order of adding, without adding a reference for the caller.
Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (TargetActions* entry = findTarget(target)) {
        for (const RunningAction& running : entry->actions) {
            if (!running.stopped && running.action->getTag() == tag) {
                return running.action.get();
            }
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    TargetActions* entry = findTarget(target);
    if (entry == nullptr) {
        return 0;
    }
    return static_cast<size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(),
                      [](const RunningAction& running) { return !running.stopped; }));
}

// Walks byTarget_, so dropped entries are left out while paused ones count.
size_t ActionManager::getNumberOfRunningActions() const {
    size_t count = 0;
    for (const auto& [target, entry] : byTarget_) {
        count += getNumberOfRunningActionsInTarget(target);
    }
    return count;
}

// Has no effect on a node without an entry, and nothing is remembered for actions added later.
void ActionManager::pauseTarget(Node* target) {
    if (TargetActions* entry = findTarget(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* entry = findTarget(target)) {
        entry->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    TargetActions* entry = findTarget(target);
    return entry != nullptr && entry->paused;
}

void ActionManager::update(float dt) {
    removeStopped();
    updating_ = true;
    // The count is fixed up front, so nodes that get their first action during this pass are not
    // visited. Indexing is needed because adding one may reallocate targets_.
    const size_t count = targets_.size();
    for (size_t index = 0; index < count && index < targets_.size(); ++index) {
        TargetActions& entry = *targets_[index];
        if (!entry.paused && !entry.removed) {
            stepTarget(entry, dt);
        }
    }
    updating_ = false;
    for (const auto& entry : targets_) {
        for (RunningAction& running : entry->actions) {
            running.waitsForNextUpdate = false;
        }
    }
    removeStopped();
}

void ActionManager::stepTarget(TargetActions& entry, float dt) {
    RefPtr<Node> keepTarget(entry.target);
    for (size_t index = 0; index < entry.actions.size(); ++index) {
        // Tested before each action, since the previous step may have paused or dropped this node.
        if (entry.removed || entry.paused) {
            return;
        }
        RunningAction& running = entry.actions[index];
        if (running.stopped || running.waitsForNextUpdate) {
            continue;
        }
        RefPtr<Action> action = running.action;
        action->step(dt);
        // The step may have added actions (moving the vector) or stopped this one.
        RunningAction& after = entry.actions[index];
        // An action that was stopped during its own step has already had its stop() call.
        if (!after.stopped && action->isDone()) {
            markStopped(after);
            action->stop();
        }
    }
}

void ActionManager::removeStopped() {
    if (!hasStopped_) {
        return;
    }
    hasStopped_ = false;
    // Released after the lists are consistent again: an action's captures may stop actions.
    std::vector<RefPtr<Action>> released;
    std::vector<std::unique_ptr<TargetActions>> removedTargets;
    // Survivors are shifted forward over the gaps: entries A, B, C with B empty become A, C, and
    // the tail is then erased.
    auto kept = targets_.begin();
    for (auto& entry : targets_) {
        auto& actions = entry->actions;
        for (RunningAction& running : actions) {
            if (running.stopped) {
                released.push_back(std::move(running.action));
            }
        }
        std::erase_if(actions, [](const RunningAction& running) { return running.stopped; });
        if (entry->removed || actions.empty()) {
            // A dropped entry left the map earlier. Erasing by node again could remove the newer
            // entry of the same node.
            if (!entry->removed) {
                byTarget_.erase(entry->target);
            }
            removedTargets.push_back(std::move(entry));
        } else {
            *kept++ = std::move(entry);
        }
    }
    targets_.erase(kept, targets_.end());
}

}  // namespace ve
