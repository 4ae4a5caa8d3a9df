/*
 * Registers listeners on the director's dispatcher and keeps a counted reference to each, so that
 * they can be taken off again together. Every use of the dispatcher goes through liveDispatcher,
 * which turns adding and dispatching into no-ops once the director is gone.
 */
#include "game/data/EventListenerHolder.h"

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

EventListenerHolder::EventListenerHolder()
    : dispatcher_(ve::Director::getInstance()->getEventDispatcher()) {}

EventListenerHolder::~EventListenerHolder() {
    removeAllEventListeners();
}

// The stored pointer is only compared, not dereferenced, until the current director is seen to own
// it; a director created later with another dispatcher therefore also gives null.
ve::EventDispatcher* EventListenerHolder::liveDispatcher() const {
    ve::Director* director = ve::Director::peekInstance();
    return director != nullptr && director->getEventDispatcher() == dispatcher_ ? dispatcher_
                                                                                : nullptr;
}

ve::EventListenerCustom* EventListenerHolder::addCustomEventListener(
    const std::string& eventName, ve::EventListenerCustom::Callback callback) {
    ve::EventDispatcher* dispatcher = liveDispatcher();
    // The callback is dropped here, so callers must expect a null listener.
    if (dispatcher == nullptr) {
        return nullptr;
    }
    ve::EventListenerCustom* listener =
        dispatcher->addCustomEventListener(eventName, std::move(callback));
    listeners_.emplace_back(listener);
    return listener;
}

void EventListenerHolder::addEventListenerWithFixedPriority(ve::EventListener* listener,
                                                            int priority) {
    ve::EventDispatcher* dispatcher = liveDispatcher();
    if (dispatcher == nullptr || listener == nullptr) {
        return;
    }
    dispatcher->addEventListenerWithFixedPriority(listener, priority);
    listeners_.emplace_back(listener);
}

void EventListenerHolder::dispatchCustomEvent(const std::string& eventName, void* userData) {
    if (ve::EventDispatcher* dispatcher = liveDispatcher()) {
        dispatcher->dispatchCustomEvent(eventName, userData);
    }
}

void EventListenerHolder::removeEventListener(ve::EventListener* listener) {
    // Kept alive until the dispatcher has let go of it.
    ve::RefPtr<ve::EventListener> removed = listener;
    // An unrecorded listener skips the erase but is still taken off the dispatcher below.
    if (const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
        found != listeners_.end()) {
        listeners_.erase(found);
    }
    if (ve::EventDispatcher* dispatcher = liveDispatcher(); dispatcher && listener) {
        dispatcher->removeEventListener(listener);
    }
}

void EventListenerHolder::removeAllEventListeners() {
    std::vector<ve::RefPtr<ve::EventListener>> removed;
    // Swapping empties the record first, so a call back into this object during the loop cannot
    // invalidate the iteration; the references are released when the local vector goes out of
    // scope.
    removed.swap(listeners_);
    if (ve::EventDispatcher* dispatcher = liveDispatcher()) {
        for (const auto& listener : removed) {
            dispatcher->removeEventListener(listener.get());
        }
    }
}
