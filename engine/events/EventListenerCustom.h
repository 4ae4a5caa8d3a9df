/*
 * Ties one callback to an event name, which is handed to the base class as the listener id.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace ve {

class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);
    EventListenerCustom(const std::string& eventName, Callback callback)
        : EventListener(Type::CUSTOM, eventName), callback_(std::move(callback)) {}

    bool checkAvailable() const override { return static_cast<bool>(callback_); }
    EventListenerCustom* clone() const override;
    // Calls callback_ without a test, and an empty std::function throws bad_function_call, so
    // checkAvailable has to be true first.
    void invoke(EventCustom* event) const { callback_(event); }

private:
    Callback callback_;
};

}  // namespace ve
