/*
 * Changes a node's opacity evenly from its value at the start to a fixed end value. FadeIn and
 * FadeOut only fix that end and inherit the rest. Clones carry the duration and end value, never
 * the start, which is read anew on each start.
 */
#include "engine/actions/FadeActions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace ve {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleasedWith<FadeTo>(
        [&](FadeTo& action) { return action.initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity) {
    endOpacity_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startOpacity_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // The bytes are promoted to int, so fading down works: from 200 to 50 at t = 0.5 gives 125.
    const float opacity = startOpacity_ + (endOpacity_ - startOpacity_) * t;
    // An easing curve can push t outside 0..1, so the value is clamped before it is narrowed to a
    // byte.
    target_->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 255.0f))));
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(duration_, endOpacity_);
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleasedWith<FadeIn>(
        [&](FadeIn& action) { return action.initWithDuration(duration, 255); });
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleasedWith<FadeOut>(
        [&](FadeOut& action) { return action.initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(duration_);
}

}  // namespace ve
