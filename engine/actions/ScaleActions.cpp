/*
 * Moves a node's x and y scale in a straight line from the values read at start to the end values.
 * The relative form reuses the same update: it fills in the end values at start, from the scale
 * just read and its own factors. Each start therefore measures the node afresh.
 */
#include "engine/actions/ScaleActions.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace ve {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleasedWith<ScaleTo>(
        [&](ScaleTo& action) { return action.initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // Sets the end values exactly, as the float sum start + (end - start) can be off by a rounding
    // error.
    if (t == 1) {
        target_->setScale(endX_, endY_);
    } else {
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleasedWith<ScaleBy>(
        [&](ScaleBy& action) { return action.initFactors(duration, scaleX, scaleY); });
}

bool ScaleBy::initFactors(float duration, float scaleX, float scaleY) {
    factorX_ = scaleX;
    factorY_ = scaleY;
    return ActionInterval::initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
    // The base reads startX_ and startY_, which the products need. From a scale of 2, a factor of
    // 1.5 ends at 3; started again from there it ends at 4.5.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(duration_, factorX_, factorY_);
}

}  // namespace ve
