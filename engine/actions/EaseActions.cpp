/*
 * Plays an inner timed action along a curve instead of at even speed. ActionEase borrows the inner
 * duration, starts and stops the inner action together with itself, and in update() hands it the
 * fraction returned by ease(). The inner action is driven through update() alone, so its own
 * step() is not involved. Two macros write create(), clone() and ease() for most curves; the
 * elastic one is written out because it also stores a period.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>
#include <numbers>

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace ve {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves swing past their ends: EaseBackIn dips to about -0.1 near t = 0.42.
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas joined end to end, each meeting the next at 1. For t = 0.5 the second applies: t
// becomes about -0.045, and 7.5625 * t * t + 0.75 gives about 0.766.
float bounceOut(float t) {
    if (t < 1 / 2.75f) {
        return 7.5625f * t * t;
    }
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

// A null action makes this return false. The duration is read once, here.
bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr) {
        Log::error("Action", "easing: the action is null");
        return false;
    }
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The inner action is stopped only while this one has a target, and before the base class
    // handles its own stop.
    if (target_ != nullptr) {
        inner_->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end skips the curve, so the inner action gets exactly 1 whatever the rounding. MoveBy,
    // for one, compares with 1 to land on its end position.
    inner_->update(t >= 1 ? 1.0f : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

// The formula is pasted in as the body of ease(), so it must return and may use t and rate. Commas
// in it must be inside parentheses, as braces do not protect them from the preprocessor. clone()
// clones the inner action too, so the copies share no running state.
#define VE_DEFINE_RATE_EASE(Name, formula)                                  \
    Name* Name::create(ActionInterval* action, float rate) {                \
        return createAutoreleasedWith<Name>(                                \
            [&](Name& ease) { return ease.initWithAction(action, rate); }); \
    }                                                                       \
    Name* Name::clone() const {                                             \
        return Name::create(inner_->clone(), rate_);                        \
    }                                                                       \
    float Name::ease(float t) const {                                       \
        const float rate = rate_;                                           \
        formula                                                             \
    }

// The same for curves without a rate.
#define VE_DEFINE_EASE(Name, formula)                                 \
    Name* Name::create(ActionInterval* action) {                      \
        return createAutoreleasedWith<Name>(                          \
            [&](Name& ease) { return ease.initWithAction(action); }); \
    }                                                                 \
    Name* Name::clone() const {                                       \
        return Name::create(inner_->clone());                         \
    }                                                                 \
    float Name::ease(float t) const {                                 \
        formula                                                       \
    }

// With rate 2, t = 0.5 gives 0.25 here and about 0.71 in EaseOut.
VE_DEFINE_RATE_EASE(EaseIn, return std::pow(t, rate);)
VE_DEFINE_RATE_EASE(EaseOut, return std::pow(t, 1 / rate);)
VE_DEFINE_RATE_EASE(EaseInOut, {
    t *= 2;
    if (t < 1) {
        // t is doubled by now. With rate 2, an original 0.25 gives 0.125, and 0.75 gives 0.875
        // from the mirrored half below.
        return 0.5f * std::pow(t, rate);
    }
    return 1.0f - 0.5f * std::pow(2 - t, rate);
})

VE_DEFINE_EASE(EaseSineIn, return 1 - std::cos(t * kPi / 2);)
VE_DEFINE_EASE(EaseSineOut, return std::sin(t * kPi / 2);)
VE_DEFINE_EASE(EaseSineInOut, return -0.5f * (std::cos(kPi * t) - 1);)

VE_DEFINE_EASE(EaseBackIn, {
    const float overshoot = kBackOvershoot;
    return t * t * ((overshoot + 1) * t - overshoot);
})
VE_DEFINE_EASE(EaseBackOut, {
    const float overshoot = kBackOvershoot;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
})
VE_DEFINE_EASE(EaseBackInOut, {
    const float overshoot = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1) {
        // First half: the EaseBackIn shape at half height, with the overshoot raised to about
        // 2.59. The second half mirrors it.
        return t * t * ((overshoot + 1) * t - overshoot) / 2;
    }
    t -= 2;
    return t * t * ((overshoot + 1) * t + overshoot) / 2 + 1;
})

VE_DEFINE_EASE(EaseBounceOut, return bounceOut(t);)

VE_DEFINE_EASE(EaseExponentialIn, return t == 0 ? 0.0f : std::pow(2.0f, 10 * (t - 1));)
VE_DEFINE_EASE(EaseExponentialOut, return t == 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);)
VE_DEFINE_EASE(EaseExponentialInOut, {
    if (t == 0 || t == 1) {
        // The powers only come close to the ends: at t = 0 the formula would give about 0.0005.
        return t;
    }
    t *= 2;
    if (t < 1) {
        return 0.5f * std::pow(2.0f, 10 * (t - 1));
    }
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
})

VE_DEFINE_EASE(EaseQuadraticActionIn, return t * t;)
VE_DEFINE_EASE(EaseQuadraticActionOut, return -t * (t - 2);)

#undef VE_DEFINE_RATE_EASE
#undef VE_DEFINE_EASE

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createAutoreleasedWith<EaseElasticOut>([&](EaseElasticOut& ease) {
        ease.period_ = period;
        return ease.initWithAction(action);
    });
}

EaseElasticOut* EaseElasticOut::clone() const {
    return EaseElasticOut::create(inner_->clone(), period_);
}

float EaseElasticOut::ease(float t) const {
    // Exact ends again: with period 0.3 the formula would give about 1.0005 at t = 1.
    if (t == 0 || t == 1) {
        return t;
    }
    // A quarter period of shift puts the sine at -1 when t = 0, so the curve leaves from 0. With
    // period 0.3 it reaches about 1.35 at t = 0.15.
    const float shift = period_ / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - shift) * kPi * 2 / period_) + 1;
}

}  // namespace ve
