#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventTouch.h"
#include "engine/events/Touch.h"
#include "engine/math/Vec2.h"

namespace ve {

class Event;
class Node;

// Delivers events to listeners. Order for one event: fixed priorities below 0 (ascending), then
// node-bound listeners front to back (hit order of the running scene), then fixed priorities
// above 0 (ascending); equal fixed priorities in registration order.
//
// Dispatch is synchronous and re-entrant. A listener removed during a dispatch is not called
// later in it, and its closure stays alive until the dispatch unwinds; a listener added during a
// dispatch is first called by a dispatch that starts after it was added; removing twice is
// harmless. The node of a node-bound listener is kept alive while its callback runs.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Fixed priority 1.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                EventListenerCustom::Callback callback);
    // Priority 0 is reserved for node-bound listeners and refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // The listener is live while the node is in the running scene and not paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);

    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeAllEventListeners();

    // Node-bound listeners only.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Input from the back ends and tests; locations in design units.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed);

    // Registered listeners (any state) of an id: a custom event name or a listener type's id.
    size_t getListenerCount(const std::string& listenerId) const;
    bool isInDispatch() const { return dispatchDepth_ > 0; }

private:
    struct ListenerGroup {
        // Sorted by priority; equal priorities in registration order.
        std::vector<RefPtr<EventListener>> fixed;
        std::vector<RefPtr<EventListener>> sceneGraph;
    };

    bool beginRegistration(EventListener* listener);
    void setPausedForTarget(Node* target, bool recursive, bool paused);
    void forgetTouch(const Touch* touch);
    std::vector<RefPtr<EventListener>> orderedListeners(const std::string& listenerId,
                                                        bool includeInvisibleNodes) const;
    bool mayReceive(const EventListener& listener, uint64_t dispatchSerial) const;
    void dispatchCustom(EventCustom& event);
    void dispatchTouch(EventTouch& event);
    void dispatchKeyboard(EventKeyboard& event);
    void forTargets(Node* target, bool recursive, const std::function<void(Node*)>& action);
    void unregister(EventListener* listener);
    void dispatchTouchPhase(EventTouch::EventCode code, int id, const Vec2& location);

    std::unordered_map<std::string, ListenerGroup> groups_;
    std::unordered_map<Node*, std::vector<EventListener*>> listenersByNode_;
    std::map<int, RefPtr<Touch>> activeTouches_;
    uint64_t serial_ = 0;
    int dispatchDepth_ = 0;
};

}  // namespace ve
