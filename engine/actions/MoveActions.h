#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace ve {

// Moves the target by a delta. Moves made to the target by others while it runs add up with it.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool initWithDuration(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

protected:
    Vec2 delta_;
    Vec2 startPosition_;
    Vec2 endPosition_;
    Vec2 previousPosition_;
    Vec2 externalOffset_;
};

// Moves the target to a position.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;

private:
    Vec2 destination_;
};

}  // namespace ve
