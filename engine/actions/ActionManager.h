#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace ve {

class Action;
class Node;

// Runs the actions of every node: step (1) of the scheduler's tick. Actions of a paused target
// keep their state and do not run. An action added during a step first runs on the next tick.
// The target and the action are kept alive while the action steps; stopping any action (its own
// included) from inside a step is safe.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts the action on the target now. With paused, the target's actions are paused.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct RunningAction;
    struct TargetActions;

    TargetActions* findTarget(const Node* target) const;
    void markStopped(RunningAction& running);
    void stepTarget(TargetActions& entry, float dt);
    void removeStopped();

    std::vector<std::unique_ptr<TargetActions>> targets_;
    std::unordered_map<const Node*, TargetActions*> byTarget_;
    bool updating_ = false;
    bool hasStopped_ = false;
};

}  // namespace ve
