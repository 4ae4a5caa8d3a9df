/*
 * Declares two timed scale actions that share one interpolation, the relative one deriving from
 * the absolute one and supplying its end values at start.
 */
#pragma once

#include "engine/actions/Action.h"

namespace ve {

// Scales the target to the given factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float startX_ = 1, startY_ = 1;
    // Fixed at init for ScaleTo, but worked out anew at each start for ScaleBy.
    float endX_ = 1, endY_ = 1;
};

// Multiplies the target's scale by the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;

private:
    float factorX_ = 1, factorY_ = 1;
    // Takes factors, where the inherited initWithDuration takes end scales in the same parameter
    // types.
    bool initFactors(float duration, float scaleX, float scaleY);
};

}  // namespace ve
