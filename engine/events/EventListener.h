#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace ve {

class Node;

// Receives events of one kind. Registered with the event dispatcher either with a fixed priority
// (ascending; equal priorities in registration order) or bound to a node (scene-graph priority:
// front to back, live only while the node is in the running scene and not paused).
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return type_; }
    // Listeners of the same id receive the same events (a custom listener's id is its event name).
    const std::string& getListenerId() const { return listenerId_; }

    // A disabled listener stays registered and receives nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    int getFixedPriority() const { return fixedPriority_; }
    Node* getSceneGraphNode() const { return node_; }
    // Whether the callbacks a dispatch needs are set.
    virtual bool checkAvailable() const = 0;
    // An unregistered copy with the same callbacks.
    virtual EventListener* clone() const = 0;

protected:
    EventListener(Type type, std::string listenerId)
        : type_(type), listenerId_(std::move(listenerId)) {}

private:
    friend class EventDispatcher;

    Type type_;
    std::string listenerId_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    int fixedPriority_ = 0;
    Node* node_ = nullptr;
    // Dispatches that started before this serial do not call the listener.
    uint64_t registrationSerial_ = 0;
};

}  // namespace ve
