#pragma once

#include "engine/actions/Action.h"

namespace ve {

// Turns the target by an angle (degrees, clockwise).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool initWithDuration(float duration, float deltaDegrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

protected:
    float delta_ = 0;
    float startAngle_ = 0;
};

// Turns the target to an angle (degrees, clockwise) the short way round.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    void startWithTarget(Node* target) override;
    RotateTo* clone() const override;

private:
    float endAngle_ = 0;
};

}  // namespace ve
