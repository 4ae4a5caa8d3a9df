/*
 * Declares timed actions that wrap another one and bend its progress. A curve class supplies only
 * ease(), create() and clone(), while ActionEase forwards start, stop and update to the wrapped
 * action. Curves with a rate share EaseRateAction, which stores the exponent. The macros spare the
 * repeated class bodies and are undefined again after use.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace ve {

// Runs an inner timed action with its time fraction reshaped by an easing curve.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Borrowed pointer; null until initWithAction() has accepted an action.
    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    // Must succeed before the action starts, because startWithTarget() and update() use inner_
    // unchecked.
    bool initWithAction(ActionInterval* action);
    // Called from update() for fractions below 1. The result may leave 0..1, as the back curves
    // do.
    virtual float ease(float t) const = 0;

    // Holds a reference to the wrapped action, which then follows this action's start and stop.
    RefPtr<ActionInterval> inner_;
};

// Easing with a rate (power curve): t^rate.
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    // Stores the rate, then leaves the null check and the duration to ActionEase.
    bool initWithAction(ActionInterval* action, float rate);

    float rate_ = 1;
};

// The expansion ends with its own semicolon, so the uses below have none.
#define VE_DECLARE_RATE_EASE(Name)                               \
    class Name : public EaseRateAction {                         \
    public:                                                      \
        static Name* create(ActionInterval* action, float rate); \
        Name* clone() const override;                            \
                                                                 \
    protected:                                                   \
        float ease(float t) const override;                      \
    };

#define VE_DECLARE_EASE(Name)                        \
    class Name : public ActionEase {                 \
    public:                                          \
        static Name* create(ActionInterval* action); \
        Name* clone() const override;                \
                                                     \
    protected:                                       \
        float ease(float t) const override;          \
    };

VE_DECLARE_RATE_EASE(EaseIn)
VE_DECLARE_RATE_EASE(EaseOut)
VE_DECLARE_RATE_EASE(EaseInOut)
VE_DECLARE_EASE(EaseSineIn)
VE_DECLARE_EASE(EaseSineOut)
VE_DECLARE_EASE(EaseSineInOut)
VE_DECLARE_EASE(EaseBackIn)
VE_DECLARE_EASE(EaseBackOut)
VE_DECLARE_EASE(EaseBackInOut)
VE_DECLARE_EASE(EaseBounceOut)
VE_DECLARE_EASE(EaseExponentialIn)
VE_DECLARE_EASE(EaseExponentialOut)
VE_DECLARE_EASE(EaseExponentialInOut)
VE_DECLARE_EASE(EaseQuadraticActionIn)
VE_DECLARE_EASE(EaseQuadraticActionOut)

#undef VE_DECLARE_RATE_EASE
#undef VE_DECLARE_EASE

// Elastic with a period (default 0.3).
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);
    EaseElasticOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    // Length of one swing as a fraction of the run: 0.3 fits about three and a third swings.
    float period_ = 0.3f;
};

}  // namespace ve
