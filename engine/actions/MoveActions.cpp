/*
 * Moves a node along a straight line while tolerating other code that moves it too. Each update
 * first measures how far the node has strayed from where this action last put it, and adds that to
 * the planned position. MoveTo reuses all this by turning its destination into a delta when it
 * starts.
 */
#include "engine/actions/MoveActions.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace ve {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleasedWith<MoveBy>(
        [&](MoveBy& action) { return action.initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = target->getPosition();
    endPosition_ = startPosition_ + delta_;
    previousPosition_ = startPosition_;
    externalOffset_ = Vec2::ZERO;
}

void MoveBy::update(float t) {
    if (target_ == nullptr) {
        return;
    }
    // If the node was put at x = 5 and is now at 8, the offset grows by 3. A planned 6 then
    // becomes 9.
    externalOffset_ += target_->getPosition() - previousPosition_;
    // At the end the stored end position is used, free of rounding from the multiplication.
    const Vec2 position = (t == 1 ? endPosition_ : startPosition_ + delta_ * t) + externalOffset_;
    target_->setPosition(position);
    previousPosition_ = position;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(duration_, delta_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleasedWith<MoveTo>(
        [&](MoveTo& action) { return action.initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    destination_ = position;
    return ActionInterval::initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    // Must come before the base start, which builds the end position from delta_. Computed on each
    // start, so a repeated run begins from wherever the node is.
    delta_ = destination_ - target->getPosition();
    MoveBy::startWithTarget(target);
    // Start plus delta may differ from the destination by rounding, so the exact value replaces
    // it.
    endPosition_ = destination_;
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(duration_, destination_);
}

}  // namespace ve
