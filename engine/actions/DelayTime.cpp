/*
 * Builds timed actions whose only setting is a duration, and clones them from that same duration.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace ve {

DelayTime* DelayTime::create(float duration) {
    return createAutoreleasedWith<DelayTime>(
        [&](DelayTime& action) { return action.initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const {
    return DelayTime::create(duration_);
}

}  // namespace ve
