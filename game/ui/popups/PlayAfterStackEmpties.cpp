/*
 * Waits for the event that the pop-up layer has disappeared, then removes its listener and sends
 * the follow-up event.
 */
#include "game/ui/popups/PlayAfterStackEmpties.h"

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "game/data/Events.h"

namespace {

// A function-local static keeps the listener for the whole run, independent of the pop-up that
// armed it, and shares it between arm, isArmed and the callback.
ve::RefPtr<ve::EventListenerCustom>& waitingListener() {
    static ve::RefPtr<ve::EventListenerCustom> listener;
    return listener;
}

}  // namespace

void PlayAfterStackEmpties::arm() {
    if (isArmed()) {
        return;
    }
    ve::EventDispatcher* dispatcher = ve::Director::getInstance()->getEventDispatcher();
    waitingListener() = dispatcher->addCustomEventListener(
        Events::SPLASH_LAYER_DISAPPEARED, [dispatcher](ve::EventCustom*) {
            // Unregistering and clearing come before the dispatch, so during the follow-up event
            // isArmed is already false and a receiver can arm the next wait.
            dispatcher->removeEventListener(waitingListener().get());
            waitingListener() = nullptr;
            dispatcher->dispatchCustomEvent("on_play_after");
        });
}

bool PlayAfterStackEmpties::isArmed() {
    // A listener of an earlier director went with its dispatcher.
    return waitingListener() != nullptr && waitingListener()->isRegistered();
}
