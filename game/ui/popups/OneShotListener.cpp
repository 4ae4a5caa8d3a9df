/*
 * Keeps at most one registration on the global dispatcher and drops it on firing, on stop or on
 * destruction.
 */
#include "game/ui/popups/OneShotListener.h"

#include <utility>

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

void OneShotListener::listen(const char* eventName, std::function<void()> reaction) {
    // Listening again replaces the earlier event and reaction.
    stop();
    listener_ = ve::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        eventName, [this, reaction = std::move(reaction)](ve::EventCustom*) {
            // Stopping comes before the reaction, so the reaction may call listen again; a stop
            // afterwards would end that new listener.
            stop();
            reaction();
        });
}

void OneShotListener::stop() {
    if (listener_ == nullptr) {
        return;
    }
    // A listener whose dispatcher has gone (a director replaced) is no longer registered.
    if (listener_->isRegistered()) {
        ve::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    }
    listener_ = nullptr;
}
