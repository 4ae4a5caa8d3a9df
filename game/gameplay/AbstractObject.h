#pragma once

#include "game/data/EventListenerHolder.h"

// The base of gameplay objects outside the scene graph that talk through custom events (the
// buffs, the spawning manager) and are stepped by their owner.
class AbstractObject : public EventListenerHolder {
public:
    AbstractObject() = default;
    virtual ~AbstractObject() = default;

    virtual void update(const float& dt) { (void)dt; }
};
