/*
 * Carries a touch phase together with the touch it concerns, which is kept as a raw pointer in a
 * one-element list and not retained.
 */
#pragma once

#include <vector>

#include "engine/events/Event.h"

namespace ve {

class Touch;

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, Touch* touch) : Event(Type::TOUCH), code_(code), touches_{touch} {}

    EventCode getEventCode() const { return code_; }
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

}  // namespace ve
