#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"

namespace ve {
class EventDispatcher;
}

// The custom-event listeners a screen holds while it is in the running scene: added on entering,
// all removed on leaving. They are not bound to the screen's node, so an open pop-up, which
// pauses the scene's node-bound listeners, does not silence them.
class ScreenListeners {
public:
    void listen(ve::EventDispatcher& dispatcher, const char* eventName,
                std::function<void()> reaction);
    void removeAll(ve::EventDispatcher& dispatcher);

private:
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};
