/*
 * Keeps the scene tree and carries life-cycle events, transforms and cascaded values through it. A
 * parent holds one reference to each child, while the child's pointer back to its parent holds
 * none. Timers, actions and listeners live in the director's scheduler, action manager and event
 * dispatcher, filed under the node as target, so entering, leaving, pausing and destroying a node
 * all have to be passed on to those three. Life-cycle callbacks may change the tree, so the walks
 * that make them work on copies or detached lists and check the links again.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace ve {
namespace {

uint64_t nextOrderOfArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

// Copies with a reference each, so a callback may remove any of them while the walk goes on.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& nodes) {
    return {nodes.begin(), nodes.end()};
}

// A factor of 255 leaves the other value unchanged; otherwise the fraction is dropped, so 200
// under 100 gives 78.
uint8_t multiplyChannel(uint8_t own, uint8_t inherited) {
    return static_cast<uint8_t>(own * inherited / 255.0f);
}

}  // namespace

Node::Node() : orderOfArrival_(nextOrderOfArrival()) {}

Node::~Node() {
    for (Node* child : children_) {
        // A child that someone else still retains outlives this node, so its parent pointer must
        // be cleared before the release.
        child->parent_ = nullptr;
        child->release();
    }
    // Uses peekInstance because a node may be destroyed when no director exists; getInstance,
    // which the node's own getters use, would create a new one here.
    if (Director* director = Director::peekInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this, false);
    }
}

// --- Tree ---

void Node::addChild(Node* child) {
    addChild(child, child != nullptr ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child != nullptr ? child->tag_ : INVALID_TAG);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) {
        Log::error("Node", "addChild: the child is null");
        return;
    }
    if (child->parent_ != nullptr || child == this) {
        Log::error("Node", "addChild: the child '%s' already has a parent", child->name_.c_str());
        return;
    }
    child->retain();
    insertChild(child, localZOrder);
    child->parent_ = this;
    child->tag_ = tag;
    // The child enters only once it is in the list with its parent and tag set, so its callbacks
    // see a finished link. Under a parent that is not running, it waits for the parent's own
    // onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr) {
        // Named before it is added, so the child's onEnter can already read the name.
        child->name_ = name;
    }
    addChild(child, localZOrder, child != nullptr ? child->tag_ : INVALID_TAG);
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    // upper_bound finds the first sibling with a greater z, which puts the child behind its
    // equals: adding z 0 to siblings -1, 0, 0, 2 places it at index 3, just before the 2.
    const auto position =
        std::upper_bound(children_.begin(), children_.end(), localZOrder,
                         [](int z, const Node* sibling) { return z < sibling->localZOrder_; });
    children_.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The callbacks below, or the release at the end, may drop the last other reference; this one
    // keeps the child valid until the method returns.
    RefPtr<Node> keepAlive(child);
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the timers, actions and listeners stay registered but paused, and they
    // resume when the node enters a running scene again. After cleanup they have to be set up
    // anew.
    if (cleanup) {
        child->cleanup();
    }
    const auto position = std::find(children_.begin(), children_.end(), child);
    // Checked after the callbacks, because one of them may already have removed the child;
    // releasing it again would give up a reference this parent no longer holds.
    if (position != children_.end() && child->parent_ == this) {
        children_.erase(position);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> removed;
    // Emptying the list first lets callbacks change children_ without disturbing the loop. A
    // removeChild made from a callback finds nothing to erase and so releases nothing, which
    // leaves the one release to this loop. Children added meanwhile go into the new list and stay.
    removed.swap(children_);
    for (Node* child : removed) {
        if (running_ && child->running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) {
            return child;
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) {
            return child;
        }
    }
    return nullptr;
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder == localZOrder_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->reorderChild(this, localZOrder);
    } else {
        // With no siblings to sort among, the value is just stored; addChild without a z argument
        // uses it later.
        localZOrder_ = localZOrder;
        orderOfArrival_ = nextOrderOfArrival();
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != this || child->localZOrder_ == localZOrder) {
        return;
    }
    // The parent's reference carries over from the old place to the new one, so there is no retain
    // or release, and the child neither exits nor enters.
    children_.erase(std::find(children_.begin(), children_.end(), child));
    insertChild(child, localZOrder);
}

// --- Geometry ---

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    float cosine = 1;
    float sine = 0;
    // Without rotation the cosine and sine stay exactly 1 and 0, and the trigonometry is skipped.
    if (rotation_ != 0) {
        const float radians = degreesToRadians(rotation_);
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // Translate by -anchor, scale, turn clockwise, translate to the position.
    AffineTransform transform{
        cosine * scaleX_, -sine * scaleX_, sine * scaleY_, cosine * scaleY_, 0, 0};
    Vec2 origin = position_;
    if (ignoreAnchorPointForPosition_) {
        origin += anchor;
    }
    // Chooses the translation that makes the anchor land on origin. With size 100 x 50, anchor
    // (0.5, 0.5), position (200, 100) and scale 2, the anchor is (50, 25) in points and the
    // translation is (100, 50). When the anchor is ignored for position, origin becomes (250, 125)
    // and the translation (150, 75).
    transform.tx = origin.x - (transform.a * anchor.x + transform.c * anchor.y);
    transform.ty = origin.y - (transform.b * anchor.x + transform.d * anchor.y);
    return transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    // Goes from the nearest ancestor outwards, since each step maps the result into the next
    // parent's space. Nothing is cached, so the cost grows with the node's depth.
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        transform = transform.then(ancestor->getNodeToParentTransform());
    }
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// The touch must not be null.
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

void Node::setDrawGroup(int drawGroup) {
    ownDrawGroup_ = drawGroup;
    // The separate flag lets a node choose group 0 for itself under an ancestor with another
    // group.
    hasOwnDrawGroup_ = true;
}

int Node::getDrawGroup() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (node->hasOwnDrawGroup_) {
            return node->ownDrawGroup_;
        }
    }
    return 0;
}

bool Node::isVisibleInHierarchy() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_) {
            return false;
        }
    }
    return true;
}

// Covers only the node's own content size, not its children. A 100 x 50 node turned by 90 degrees
// gives a box of 50 x 100.
Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- Opacity and colour ---

uint8_t Node::getDisplayedOpacity() const {
    // The climb ends at the first parent that does not cascade, so a cascading grandparent has no
    // effect through it.
    if (parent_ == nullptr || !parent_->cascadeOpacity_) {
        return opacity_;
    }
    return multiplyChannel(opacity_, parent_->getDisplayedOpacity());
}

Color3B Node::getDisplayedColor() const {
    if (parent_ == nullptr || !parent_->cascadeColor_) {
        return color_;
    }
    const Color3B inherited = parent_->getDisplayedColor();
    return {multiplyChannel(color_.r, inherited.r), multiplyChannel(color_.g, inherited.g),
            multiplyChannel(color_.b, inherited.b)};
}

// --- Life cycle ---

void Node::onEnter() {
    // Set before the walk, so a child added by a callback enters through addChild at once; the
    // copied list does not contain it.
    running_ = true;
    // A pause made before the node entered is forgotten here.
    paused_ = false;
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        // Skips children that a callback has removed, and those that are already running, for
        // example after being removed and added again.
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
    // A child's onEnter may have taken this node out of the scene; its activity must then stay
    // paused.
    if (running_) {
        resumeActivity();
    }
}

void Node::onEnterTransitionDidFinish() {
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    // The node stops its own activity before its children exit. paused_ is left alone, as it
    // records only an explicit pause.
    pauseActivity();
    running_ = false;
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    // Works whether or not the node is running. Each node drops only what is registered under
    // itself, and the walk below takes the subtree through the virtual cleanup, so overrides run
    // too.
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        child->cleanup();
    }
}

void Node::pause() {
    // Remembered as well as passed on, so timers and actions started while the node is paused
    // begin paused too, through activityPaused.
    paused_ = true;
    pauseActivity();
}

void Node::resume() {
    paused_ = false;
    // Outside a running scene only the flag is cleared; onEnter later wakes the activity.
    if (running_) {
        resumeActivity();
    }
}

void Node::pauseActivity() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this, false);
}

void Node::resumeActivity() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this, false);
}

// --- Scheduling ---

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds this without a reference, so scheduling does not keep the node alive. The
    // destructor unschedules the target, which removes the callback along with the node.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, static_cast<Ref*>(this),
                                   priority, activityPaused());
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(Callback callback, const std::string& key) {
    schedule(std::move(callback), 0, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(Callback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0, key);
}

void Node::schedule(Callback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(std::move(callback), static_cast<Ref*>(this), interval, repeat, delay,
                             activityPaused(), key);
}

void Node::scheduleOnce(Callback callback, float delay, const std::string& key) {
    // Interval 0 and no repeats after the first firing: the callback runs once, when the delay has
    // passed.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    getScheduler()->unscheduleAllForTarget(this);
}

// --- Actions ---

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        Log::error("Node", "runAction: the action is null");
        return nullptr;
    }
    // On a node that is not yet running, the action is added paused and starts with onEnter.
    getActionManager()->addAction(action, this, activityPaused());
    return action;
}

void Node::stopAction(Action* action) {
    // Only the action is passed on, not this node, unlike the calls by tag below.
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    getActionManager()->removeAllActionsByTag(tag, this);
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace ve
