#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"

namespace ve {
class EventDispatcher;
}

// The custom-event listeners of an object outside the scene graph (the player's data and
// achievements, the buffs, the spawning manager). It remembers every listener it registers on the
// director's dispatcher and removes them all when it dies.
class EventListenerHolder {
public:
    EventListenerHolder();
    ~EventListenerHolder();
    EventListenerHolder(const EventListenerHolder&) = delete;
    EventListenerHolder& operator=(const EventListenerHolder&) = delete;

    // At the dispatcher's default priority (1).
    ve::EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                    ve::EventListenerCustom::Callback callback);
    void addEventListenerWithFixedPriority(ve::EventListener* listener, int priority);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // Forgets the first recorded entry of the listener, then removes it from the dispatcher.
    void removeEventListener(ve::EventListener* listener);
    // Removes every recorded listener from the dispatcher and empties the record.
    void removeAllEventListeners();

    size_t getEventListenersCount() const { return listeners_.size(); }

private:
    // The dispatcher is the director's; it is used only while that director lives.
    ve::EventDispatcher* liveDispatcher() const;

    ve::EventDispatcher* dispatcher_ = nullptr;
    std::vector<ve::RefPtr<ve::EventListener>> listeners_;
};
