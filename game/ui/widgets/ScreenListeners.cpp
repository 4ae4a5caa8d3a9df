/*
 * Keeps a reference to each listener it registers, so that they can later be withdrawn together.
 */
#include "game/ui/widgets/ScreenListeners.h"

#include "engine/events/EventDispatcher.h"

void ScreenListeners::listen(ve::EventDispatcher& dispatcher, const char* eventName,
                             std::function<void()> reaction) {
    listeners_.emplace_back(dispatcher.addCustomEventListener(
        eventName, [reaction = std::move(reaction)](ve::EventCustom*) { reaction(); }));
}

// Needs the dispatcher that listen() was given; the references are dropped only after each
// listener has been removed.
void ScreenListeners::removeAll(ve::EventDispatcher& dispatcher) {
    for (const auto& listener : listeners_) {
        dispatcher.removeEventListener(listener.get());
    }
    listeners_.clear();
}
