/*
 * Implements creation and cloning for the custom, touch and keyboard listeners. Each create gives
 * a new object to the autorelease pool, and each clone goes through create and carries the
 * callbacks over, so the copy is a separate listener.
 */
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"

namespace ve {
namespace {

template <typename T>
T* autoreleased(T* listener) {
    // Hands the creating reference to the pool, so a caller that keeps the listener must retain
    // it.
    listener->autorelease();
    return listener;
}

}  // namespace

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    return autoreleased(new EventListenerCustom(eventName, std::move(callback)));
}

EventListenerCustom* EventListenerCustom::clone() const {
    return create(getListenerId(), callback_);
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return autoreleased(new EventListenerTouchOneByOne());
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() const {
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    // claimedTouches_ is left out on purpose of the copy's state: the copy starts without claimed
    // touches.
    copy->swallowTouches_ = swallowTouches_;
    return copy;
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return autoreleased(new EventListenerKeyboard());
}

EventListenerKeyboard* EventListenerKeyboard::clone() const {
    EventListenerKeyboard* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    return copy;
}

}  // namespace ve
