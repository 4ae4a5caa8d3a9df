/*
 * Fades a node's colour from the one it has at start to a given one, channel by channel. Each
 * update blends from the two stored end colours and not from the node's current one, so rounding
 * to whole values does not build up.
 */
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace ve {
namespace {

uint8_t blend(uint8_t from, uint8_t to, float t) {
    // The clamp keeps a t outside 0 to 1 from wrapping round in the cast: from 0 to 250 at 1.1
    // gives 275, held at 255. A falling channel works too, since the difference is taken as an
    // int.
    return static_cast<uint8_t>(std::lround(std::clamp(from + (to - from) * t, 0.0f, 255.0f)));
}

}  // namespace

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleasedWith<TintTo>(
        [&](TintTo& action) { return action.initWithDuration(duration, color); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    endColor_ = color;
    return ActionInterval::initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startColor_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_ != nullptr) {
        target_->setColor({blend(startColor_.r, endColor_.r, t),
                           blend(startColor_.g, endColor_.g, t),
                           blend(startColor_.b, endColor_.b, t)});
    }
}

TintTo* TintTo::clone() const {
    return TintTo::create(duration_, endColor_);
}

}  // namespace ve
