#pragma once

#include "engine/base/Ref.h"

namespace ve {

class Node;

// Something a node does over ticks. The action manager starts it on its target (startWithTarget),
// steps it every tick with the tick's dt, and stops it once it is done.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; the target is cleared.
    virtual void stop();
    virtual void step(float dt) = 0;
    // t in [0, 1] (easing may overshoot): the state at that fraction of the action.
    virtual void update(float t) { (void)t; }
    virtual bool isDone() const = 0;
    // An unstarted copy.
    virtual Action* clone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

// An action with a known duration (seconds).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    // Places the action at `time` seconds from its start (an easing wrapper drives a composite
    // this way: a part is done once the composite's time reaches the part's end).
    virtual void advanceTo(float time) = 0;
    // After the step that completed the action: the time of that step it did not use. A stepped
    // composite starts its next part with it, so each part counts the ticks' dt from its own start.
    virtual float getTimeLeftOver() const = 0;
    FiniteTimeAction* clone() const override = 0;

protected:
    float duration_ = 0;
};

// A timed action: each step adds dt to the elapsed time; it is done on the first step at which
// elapsed >= duration, and that step shows its final state.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    void advanceTo(float time) override;
    float getTimeLeftOver() const override;
    float getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    bool initWithDuration(float duration);

    float elapsed_ = 0;
};

// An action that takes no time: it acts on its first step and is done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    void advanceTo(float time) override;
    // All of the step's time: an instant action uses none.
    float getTimeLeftOver() const override { return leftOver_; }
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
    float leftOver_ = 0;
};

}  // namespace ve
