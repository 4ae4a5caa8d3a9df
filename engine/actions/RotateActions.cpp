/*
 * Turns a node by adding a share of a fixed angle to the rotation it had at the start. The
 * relative and absolute forms use the same update and differ only in where the angle comes from:
 * given at creation, or worked out at start. update relies on startWithTarget having read the
 * start angle first.
 */
#include "engine/actions/RotateActions.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace ve {

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createAutoreleasedWith<RotateBy>(
        [&](RotateBy& action) { return action.initWithDuration(duration, deltaDegrees); });
}

bool RotateBy::initWithDuration(float duration, float deltaDegrees) {
    delta_ = deltaDegrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startAngle_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_ != nullptr) {
        target_->setRotation(startAngle_ + delta_ * t);
    }
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(duration_, delta_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleasedWith<RotateTo>(
        [&](RotateTo& action) { return action.initWithDuration(duration, degrees); });
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    endAngle_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    // The base call records startAngle_, which the next step needs. From 350 to 10, the remainder
    // of -340 by 360 is 20, so the node turns forward and ends at 370.
    RotateBy::startWithTarget(target);
    // The short way round: a turn of at most 180 degrees either way.
    delta_ = std::remainder(endAngle_ - startAngle_, 360.0f);
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(duration_, endAngle_);
}

}  // namespace ve
