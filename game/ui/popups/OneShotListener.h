#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"

// A pop-up's listener of one custom event on the global dispatcher, for as long as the pop-up is
// open: it ends when it fires, when the pop-up closes, or at the latest with its owner.
class OneShotListener {
public:
    OneShotListener() = default;
    ~OneShotListener() { stop(); }
    OneShotListener(const OneShotListener&) = delete;
    OneShotListener& operator=(const OneShotListener&) = delete;

    // The reaction runs once: the listener has already ended when it is called.
    void listen(const char* eventName, std::function<void()> reaction);
    void stop();
    bool isListening() const { return listener_ != nullptr; }

private:
    ve::RefPtr<ve::EventListenerCustom> listener_;
};
