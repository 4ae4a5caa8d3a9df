/*
 * Keeps listeners in groups by id and turns each event into a walk over an ordered snapshot of one
 * group. Registration files a listener under its id, and a node-bound one also under its node;
 * unregister undoes both. A dispatch takes the next serial, asks orderedListeners for the snapshot
 * and lets mayReceive test each entry just before its callback, because earlier callbacks can add,
 * remove or pause listeners. Touches are also tracked by id until they end or are cancelled, and
 * their later phases reach just the listeners that claimed them at began.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace ve {
namespace {

// Counts nested dispatches for isInDispatch. The destructor takes the count back on every way out
// of a dispatch, exceptions included.
class DispatchDepth {
public:
    explicit DispatchDepth(int& depth) : depth_(depth) { ++depth_; }
    ~DispatchDepth() { --depth_; }
    DispatchDepth(const DispatchDepth&) = delete;
    DispatchDepth& operator=(const DispatchDepth&) = delete;

private:
    int& depth_;
};

// Touches are matched by address, not by id, so a new touch that reuses an id does not count as
// claimed through the old one.
bool claims(const std::vector<Touch*>& claimed, const Touch* touch) {
    return std::find(claimed.begin(), claimed.end(), touch) != claimed.end();
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Goes through normal removal, so a listener still referenced elsewhere is marked unregistered
    // and loses its node pointer.
    removeAllEventListeners();
}

// --- Registration ---

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, EventListenerCustom::Callback callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Shared gate of both add methods. It marks the listener as registered, so callers check their
// other arguments first: a refusal after this point would leave a listener flagged but in no list.
bool EventDispatcher::beginRegistration(EventListener* listener) {
    if (listener == nullptr) {
        Log::error("EventDispatcher", "a null listener cannot be added");
        return false;
    }
    if (listener->registered_) {
        Log::error("EventDispatcher", "listener for '%s' is already added",
                   listener->getListenerId().c_str());
        return false;
    }
    listener->registered_ = true;
    // A dispatch raises serial_ first and calls only listeners with a smaller serial. If dispatch
    // 8 is running, a listener added now gets 8 and fails 8 < 8, while the next dispatch, nested
    // or not, is 9 and calls it. This also covers a listener removed and added again in one
    // dispatch, which is still in that dispatch's snapshot.
    listener->registrationSerial_ = serial_;
    return true;
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener,
                                                        int fixedPriority) {
    if (fixedPriority == 0) {
        Log::error("EventDispatcher", "fixed priority 0 is kept for node-bound listeners");
        return;
    }
    if (!beginRegistration(listener)) {
        return;
    }
    listener->fixedPriority_ = fixedPriority;
    listener->node_ = nullptr;
    listener->paused_ = false;
    auto& fixed = groups_[listener->getListenerId()].fixed;
    // upper_bound lands after equal priorities, which keeps registration order: adding 1 to [-1,
    // 1, 1, 5] inserts at index 3, just before the 5.
    const auto position = std::upper_bound(fixed.begin(), fixed.end(), fixedPriority,
                                           [](int priority, const RefPtr<EventListener>& other) {
                                               return priority < other->fixedPriority_;
                                           });
    fixed.insert(position, RefPtr<EventListener>(listener));
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (node == nullptr) {
        Log::error("EventDispatcher", "a node-bound listener needs a node");
        return;
    }
    if (!beginRegistration(listener)) {
        return;
    }
    listener->fixedPriority_ = 0;
    listener->node_ = node;
    // A node outside the running scene starts its listener paused; resumeEventListenersForTarget
    // has to clear the flag once the node runs.
    listener->paused_ = !node->isRunning() || node->isPaused();
    // Appended unsorted, since front-to-back order depends on the scene and is worked out for each
    // dispatch.
    groups_[listener->getListenerId()].sceneGraph.emplace_back(listener);
    // This index holds plain pointers. The group's RefPtr keeps the listener alive, so unregister
    // must take it out of both.
    listenersByNode_[node].push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener != nullptr && listener->registered_) {
        unregister(listener);
    }
}

void EventDispatcher::unregister(EventListener* listener) {
    // Held until the lists are consistent: dropping the last reference runs the closure's
    // destructors, which may remove more listeners.
    RefPtr<EventListener> keepAlive(listener);
    // Dispatches under way still hold the listener in their snapshots; mayReceive reads this flag
    // and skips it.
    listener->registered_ = false;
    if (auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener)) {
        touchListener->claimedTouches_.clear();
    }
    if (Node* node = std::exchange(listener->node_, nullptr)) {
        if (const auto found = listenersByNode_.find(node); found != listenersByNode_.end()) {
            std::erase(found->second, listener);
            // An empty entry must go, or its key would outlive the node and could match a later
            // node at the same address.
            if (found->second.empty()) {
                listenersByNode_.erase(found);
            }
        }
    }
    // The group itself stays in the map when its last listener leaves; getListenerCount then
    // reports 0 just as for an unknown id.
    if (const auto found = groups_.find(listener->getListenerId()); found != groups_.end()) {
        std::erase(found->second.fixed, keepAlive);
        std::erase(found->second.sceneGraph, keepAlive);
    }
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    const auto found = groups_.find(eventName);
    if (found == groups_.end()) {
        return;
    }
    // Works on a copy because each removal erases from these same vectors. The copy's references
    // also put off closure destructors until the loop is over.
    std::vector<RefPtr<EventListener>> listeners = found->second.fixed;
    listeners.insert(listeners.end(), found->second.sceneGraph.begin(),
                     found->second.sceneGraph.end());
    for (const RefPtr<EventListener>& listener : listeners) {
        removeEventListener(listener.get());
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forTargets(target, recursive, [this](Node* node) {
        const auto found = listenersByNode_.find(node);
        if (found == listenersByNode_.end()) {
            return;
        }
        // Removing the last listener erases this map entry, so the loop needs its own list.
        const std::vector<RefPtr<EventListener>> listeners(found->second.begin(),
                                                           found->second.end());
        for (const RefPtr<EventListener>& listener : listeners) {
            removeEventListener(listener.get());
        }
    });
}

void EventDispatcher::removeAllEventListeners() {
    // All groups are gathered before the first removal, so no iterator into groups_ is live while
    // listeners are unregistered.
    std::vector<RefPtr<EventListener>> listeners;
    for (const auto& [listenerId, group] : groups_) {
        listeners.insert(listeners.end(), group.fixed.begin(), group.fixed.end());
        listeners.insert(listeners.end(), group.sceneGraph.begin(), group.sceneGraph.end());
    }
    for (const RefPtr<EventListener>& listener : listeners) {
        removeEventListener(listener.get());
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    setPausedForTarget(target, recursive, false);
}

void EventDispatcher::setPausedForTarget(Node* target, bool recursive, bool paused) {
    forTargets(target, recursive, [this, paused](Node* node) {
        if (const auto found = listenersByNode_.find(node); found != listenersByNode_.end()) {
            for (EventListener* listener : found->second) {
                // The flag is read before each callback, so pausing in the middle of a dispatch
                // already silences the listeners still to come.
                listener->paused_ = paused;
            }
        }
    });
}

void EventDispatcher::forTargets(Node* target, bool recursive,
                                 const std::function<void(Node*)>& action) {
    if (target == nullptr) {
        return;
    }
    action(target);
    if (recursive) {
        // The children are copied and retained, so an action that changes the child list cannot
        // upset the walk. The target itself is handled before its children.
        const std::vector<RefPtr<Node>> children(target->getChildren().begin(),
                                                 target->getChildren().end());
        for (const RefPtr<Node>& child : children) {
            forTargets(child.get(), true, action);
        }
    }
}

size_t EventDispatcher::getListenerCount(const std::string& listenerId) const {
    const auto found = groups_.find(listenerId);
    return found == groups_.end() ? 0
                                  : found->second.fixed.size() + found->second.sceneGraph.size();
}

// --- Delivery ---

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(
    const std::string& listenerId, bool includeInvisibleNodes) const {
    const auto found = groups_.find(listenerId);
    if (found == groups_.end()) {
        return {};
    }
    const ListenerGroup& group = found->second;
    std::vector<RefPtr<EventListener>> ordered;
    ordered.reserve(group.fixed.size() + group.sceneGraph.size());
    auto fixed = group.fixed.begin();
    // The iterator stops at the first positive priority and is used again below for the rest. With
    // fixed priorities [-2, 1, 3] the result is -2, then the node-bound listeners, then 1 and 3.
    for (; fixed != group.fixed.end() && (*fixed)->fixedPriority_ < 0; ++fixed) {
        ordered.push_back(*fixed);
    }
    if (!group.sceneGraph.empty()) {
        Scene* scene = Director::getInstance()->getRunningScene();
        const std::vector<Node*> hitOrder = collectHitOrder(scene, includeInvisibleNodes);
        // Maps each node to its place in the hit order, so a listener's position is one lookup
        // instead of a search through the list.
        std::unordered_map<const Node*, size_t> rank;
        for (size_t index = 0; index < hitOrder.size(); ++index) {
            rank.emplace(hitOrder[index], index);
        }
        std::vector<std::pair<size_t, RefPtr<EventListener>>> bound;
        for (const RefPtr<EventListener>& listener : group.sceneGraph) {
            // A listener whose node is not in the hit order is left out of this dispatch but stays
            // registered.
            if (const auto position = rank.find(listener->node_); position != rank.end()) {
                bound.emplace_back(position->second, listener);
            }
        }
        // Listeners on the same node have equal positions; the stable sort keeps them in
        // registration order.
        std::stable_sort(bound.begin(), bound.end(), [](const auto& first, const auto& second) {
            return first.first < second.first;
        });
        for (auto& [position, listener] : bound) {
            ordered.push_back(std::move(listener));
        }
    }
    ordered.insert(ordered.end(), fixed, group.fixed.end());
    return ordered;
}

// Must be asked right before each callback and not once for the snapshot, since any earlier
// callback can change these answers.
bool EventDispatcher::mayReceive(const EventListener& listener, uint64_t dispatchSerial) const {
    return listener.registered_ && listener.isEnabled() && !listener.paused_ &&
           listener.registrationSerial_ < dispatchSerial && listener.checkAvailable();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (event == nullptr) {
        return;
    }
    // The casts rely on the type tag alone, so an event must carry the tag of its real class.
    switch (event->getType()) {
        case Event::Type::CUSTOM:
            dispatchCustom(static_cast<EventCustom&>(*event));
            break;
        case Event::Type::TOUCH:
            dispatchTouch(static_cast<EventTouch&>(*event));
            break;
        case Event::Type::KEYBOARD:
            dispatchKeyboard(static_cast<EventKeyboard&>(*event));
            break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchCustom(event);
}

void EventDispatcher::dispatchCustom(EventCustom& event) {
    DispatchDepth depth(dispatchDepth_);
    const uint64_t serial = ++serial_;
    // The snapshot holds a reference to each listener until the loop ends, so a callback can
    // remove its own listener without destroying the closure it is running in.
    for (const RefPtr<EventListener>& listener : orderedListeners(event.getEventName(), true)) {
        if (event.isStopped()) {
            break;
        }
        if (!mayReceive(*listener, serial)) {
            continue;
        }
        // Taken before the call because removing the listener nulls node_. Fixed-priority
        // listeners give an empty pointer and so a null target.
        RefPtr<Node> keepNode(listener->node_);
        event.setCurrentTarget(keepNode.get());
        static_cast<EventListenerCustom&>(*listener).invoke(&event);
    }
}

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode keyCode, bool pressed) {
    EventKeyboard event(keyCode, pressed);
    dispatchKeyboard(event);
}

void EventDispatcher::dispatchKeyboard(EventKeyboard& event) {
    DispatchDepth depth(dispatchDepth_);
    const uint64_t serial = ++serial_;
    for (const RefPtr<EventListener>& listener :
         orderedListeners(EventListenerKeyboard::LISTENER_ID, true)) {
        if (event.isStopped()) {
            break;
        }
        if (!mayReceive(*listener, serial)) {
            continue;
        }
        auto& keyboard = static_cast<EventListenerKeyboard&>(*listener);
        // A listener may set just one of the two callbacks; the other direction is then passed
        // over. Keys have no claiming, so delivery goes on until a callback stops the event.
        const auto& callback = event.isPressed() ? keyboard.onKeyPressed : keyboard.onKeyReleased;
        if (callback) {
            RefPtr<Node> keepNode(listener->node_);
            event.setCurrentTarget(keepNode.get());
            callback(event.getKeyCode(), &event);
        }
    }
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (activeTouches_.contains(id)) {
        Log::warning("EventDispatcher", "touch %d began again: the first one is cancelled", id);
        // Cancelling first lets the listeners that claimed the old touch finish with it before the
        // id is taken over.
        dispatchTouchCancelled(id, activeTouches_[id]->getLocation());
    }
    auto* touch = new Touch(id, location);
    activeTouches_[id] = touch;
    // The new touch starts with one reference and the map adds a second; giving up the first
    // leaves the map as its owner.
    touch->release();
    EventTouch event(EventTouch::EventCode::BEGAN, touch);
    dispatchTouch(event);
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    dispatchTouchPhase(EventTouch::EventCode::MOVED, id, location);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    dispatchTouchPhase(EventTouch::EventCode::ENDED, id, location);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) {
    dispatchTouchPhase(EventTouch::EventCode::CANCELLED, id, location);
}

void EventDispatcher::dispatchTouchPhase(EventTouch::EventCode code, int id, const Vec2& location) {
    const auto found = activeTouches_.find(id);
    // Unknown ids are ignored, such as an end that arrives after the touch was already cancelled.
    if (found == activeTouches_.end()) {
        return;
    }
    // Keeps the touch alive through the dispatch after its map entry is erased.
    RefPtr<Touch> touch = found->second;
    if (code != EventTouch::EventCode::MOVED) {
        // Erased before the callbacks run, so one that begins a touch with this id starts afresh
        // and does not trigger a second cancel.
        activeTouches_.erase(found);
    }
    touch->moveTo(location);
    EventTouch event(code, touch.get());
    dispatchTouch(event);
}

void EventDispatcher::dispatchTouch(EventTouch& event) {
    DispatchDepth depth(dispatchDepth_);
    const uint64_t serial = ++serial_;
    Touch* touch = event.getTouches().front();
    const EventTouch::EventCode code = event.getEventCode();
    const bool began = code == EventTouch::EventCode::BEGAN;
    const bool finishing =
        code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    // Began goes to visible nodes only; a claimed touch follows its claimers wherever they are.
    const std::vector<RefPtr<EventListener>> listeners =
        orderedListeners(EventListenerTouchOneByOne::LISTENER_ID, !began);
    for (const RefPtr<EventListener>& listener : listeners) {
        if (event.isStopped()) {
            break;
        }
        if (!mayReceive(*listener, serial)) {
            continue;
        }
        auto& touchListener = static_cast<EventListenerTouchOneByOne&>(*listener);
        RefPtr<Node> keepNode(listener->node_);
        event.setCurrentTarget(keepNode.get());
        if (began) {
            const bool claimed = touchListener.onTouchBegan(touch, &event);
            // The callback may have removed its own listener, which cleared its claims; adding one
            // now would leave a plain pointer that outlives the touch.
            if (claimed && touchListener.registered_) {
                touchListener.claimedTouches_.push_back(touch);
                // A swallowing claimer ends the walk, so listeners behind it do not see this touch
                // begin and cannot claim it. A listener that returns false swallows nothing.
                if (touchListener.swallowTouches_) {
                    break;
                }
            }
            continue;
        }
        if (!claims(touchListener.claimedTouches_, touch)) {
            continue;
        }
        if (finishing) {
            // The claim is dropped before the callback, so a dispatch nested inside it no longer
            // treats this listener as a claimer.
            std::erase(touchListener.claimedTouches_, touch);
        }
        const auto& callback = code == EventTouch::EventCode::MOVED ? touchListener.onTouchMoved
                               : code == EventTouch::EventCode::ENDED
                                   ? touchListener.onTouchEnded
                                   : touchListener.onTouchCancelled;
        if (callback) {
            callback(touch, &event);
        }
        if (touchListener.swallowTouches_) {
            break;
        }
    }
    // Claimers that were paused, disabled or behind a stopped or swallowed event still hold the
    // touch at this point.
    if (finishing) {
        forgetTouch(touch);
    }
}

// Claims are plain pointers, so one left behind could match a later touch allocated at the same
// address. No callback runs here, which is why the group's lists can be walked without a copy.
void EventDispatcher::forgetTouch(const Touch* touch) {
    const auto found = groups_.find(EventListenerTouchOneByOne::LISTENER_ID);
    if (found == groups_.end()) {
        return;
    }
    for (auto* listeners : {&found->second.fixed, &found->second.sceneGraph}) {
        for (const RefPtr<EventListener>& listener : *listeners) {
            std::erase(static_cast<EventListenerTouchOneByOne&>(*listener).claimedTouches_, touch);
        }
    }
}

}  // namespace ve
