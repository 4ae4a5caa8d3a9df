#pragma once

#include "engine/actions/Action.h"

namespace ve {

// Does nothing for a duration (inside a Sequence: waits).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

}  // namespace ve
