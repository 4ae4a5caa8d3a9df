#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/DrawContext.h"

namespace ve {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scheduler;
class Touch;

// A node of the scene graph. Children are retained by their parent and kept ordered by local z;
// equal z keeps the order of arrival. Transforms are computed on demand from position, anchor
// point, content size, scale and rotation (degrees, clockwise, as on screen).
//
// A node's scheduled updates, timers, actions and node-bound listeners are live only while it is
// in the running scene and not paused: onExit pauses them, onEnter resumes them, so whatever is
// scheduled on a node before its scene runs waits until it does.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    VE_CREATE_FUNC(Node)
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- Tree ---
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // Cleanup stops the child's actions and timers and drops its listeners (and its subtree's).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // In local z order (equal z: order of arrival).
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The first child (not deeper) of the given type, or null.
    template <typename T>
    T* getChildOfType() const {
        for (Node* child : children_) {
            if (auto* typed = dynamic_cast<T*>(child)) {
                return typed;
            }
        }
        return nullptr;
    }

    // A different value moves the node after its siblings of the new z; the same value changes
    // nothing.
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    // Draw order is by draw group first, then global z (stable), then the tree walk.
    virtual void setGlobalZOrder(float globalZOrder) { globalZOrder_ = globalZOrder; }
    float getGlobalZOrder() const { return globalZOrder_; }
    // A node draws in its own draw group when one is set, otherwise in its parent's (0 for a node
    // without ancestors), so a group orders a whole subtree before global z: a layer in group 2
    // draws above every node of groups 0 and 1 whatever their global z, while global z still
    // orders inside the group.
    void setDrawGroup(int drawGroup);
    void clearDrawGroup() { hasOwnDrawGroup_ = false; }
    bool hasOwnDrawGroup() const { return hasOwnDrawGroup_; }
    // The group the node draws in (its own or the nearest ancestor's).
    int getDrawGroup() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setUserData(void* userData) { userData_ = userData; }
    void* getUserData() const { return userData_; }

    // --- Geometry ---
    virtual void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised: (0, 0) bottom-left, (1, 1) top-right of the content size.
    virtual void setAnchorPoint(const Vec2& anchorPoint) { anchorPoint_ = anchorPoint; }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // When set, the position places the bottom-left corner instead of the anchor point; scale and
    // rotation still turn about the anchor point (scenes and layers).
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& contentSize) { contentSize_ = contentSize; }
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // scaleX; meaningful when both are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    // Visible, and so is every ancestor (what touch hit-testing asks).
    bool isVisibleInHierarchy() const;

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const {
        return getNodeToParentTransform().inverted();
    }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned bounds after rotation).
    Rect getBoundingBox() const;

    // --- Opacity and colour ---
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    // The opacity after cascading: own opacity times that of every ancestor chain that cascades.
    uint8_t getDisplayedOpacity() const;
    // When enabled, this node's displayed opacity multiplies its children's.
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- Life cycle ---
    // Called when the node enters the running scene (children first); resumes its updates,
    // timers, actions and node-bound listeners. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    // Called when the node leaves the running scene; pauses all of the above.
    virtual void onExit();
    // Stops actions and timers and drops node-bound listeners, for this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Pauses or resumes this node only (never its children): updates, timers, actions and
    // node-bound listeners. resume() of a node outside the running scene keeps them waiting.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // --- Scheduling (forwarded to the director's scheduler with this node as target) ---
    // Calls update(dt) every tick.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    using Callback = std::function<void(float)>;
    // Every tick.
    void schedule(Callback callback, const std::string& key);
    void schedule(Callback callback, float interval, const std::string& key);
    // `repeat` more firings after the first (Scheduler::REPEAT_FOREVER for no end).
    void schedule(Callback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(Callback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Every timer and the per-tick update of this node.
    void unscheduleAllCallbacks();

    // --- Actions ---
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Drawing ---
    // Called by the director in draw order for every visible node of the running scene.
    virtual void draw(Renderer& renderer, const DrawContext& context) {
        (void)renderer;
        (void)context;
    }
    // A node that draws its own children from its draw (a clipping node draws them between its
    // stencil and the end of the clip) returns true: the draw order then leaves its subtree out.
    // Touches still reach the subtree.
    virtual bool drawsOwnSubtree() const { return false; }

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void pauseActivity();
    void resumeActivity();
    bool activityPaused() const { return !running_ || paused_; }

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZOrder_ = 0;
    uint64_t orderOfArrival_ = 0;
    float globalZOrder_ = 0;
    int ownDrawGroup_ = 0;
    bool hasOwnDrawGroup_ = false;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;

    uint8_t opacity_ = 255;
    Color3B color_ = Color3B::WHITE;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;
};

}  // namespace ve
