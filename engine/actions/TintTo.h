/*
 * Declares a timed colour change that is given only its end colour and takes the start colour from
 * the target when it begins.
 */
#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/math/Color.h"

namespace ve {

// Tints the target's colour to a value.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    // Read again at each start, so a repeated run begins from the target's colour at that moment.
    Color3B startColor_;
    Color3B endColor_;
};

}  // namespace ve
