#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace ve {

// Runs an action a number of times in a row. Stepped, each run counts the ticks' dt from its own
// start (with the time the run before left over).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return completed_ >= times_; }
    void update(float t) override { advanceTo(t * duration_); }
    void advanceTo(float time) override;
    float getTimeLeftOver() const override { return leftOver_; }
    Repeat* clone() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    // Stops the finished run and starts the next one, if any.
    void finishRun();

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned completed_ = 0;
    float leftOver_ = 0;
};

// Runs an action again and again; never done (stop it by tag, handle or stopAllActions).
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace ve
