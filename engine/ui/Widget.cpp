/*
 * Turns touches into widget events and keeps the enabled, bright and highlighted state behind a
 * widget's look. The listener's closures call the virtual touch handlers, which offer each
 * accepted touch to the parent widgets before reporting it to the widget's own callback. A parent
 * may answer with cancelTouch; touchCanceled_ then silences the widget's own move and end reports
 * for the rest of that touch. Look changes pass through updateBrightState, which calls one of
 * three hooks for subclasses.
 */
#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/ui/Layout.h"

namespace ve::ui {

Widget::Widget() = default;

Widget::~Widget() = default;

bool Widget::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Cleared directly rather than through setHighlighted, so the look is updated once, below.
        highlighted_ = false;
    }
    updateBrightState();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    updateBrightState();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ != highlighted) {
        highlighted_ = highlighted;
        updateBrightState();
    }
}

// Disabled or not bright wins over highlighted: a pressed widget that is not bright still shows
// the disabled look.
void Widget::updateBrightState() {
    if (!enabled_ || !bright_) {
        onPressStateChangedToDisabled();
    } else if (highlighted_) {
        onPressStateChangedToPressed();
    } else {
        onPressStateChangedToNormal();
    }
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (enabled) {
        registerTouchListener();
    } else if (touchListener_) {
        // Removing the node with cleanup may have dropped the registration already, while this
        // widget still holds the listener.
        if (touchListener_->isRegistered()) {
            getEventDispatcher()->removeEventListener(touchListener_.get());
        }
        touchListener_ = nullptr;
    }
}

// May be called repeatedly: the listener is built once and registered only when it is not
// registered already. Its closures call virtual handlers, so a subclass override receives the
// touch.
void Widget::registerTouchListener() {
    if (!touchListener_) {
        touchListener_ = EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(swallowTouches_);
        touchListener_->onTouchBegan = [this](Touch* touch, Event* event) {
            return onTouchBegan(touch, event);
        };
        touchListener_->onTouchMoved = [this](Touch* touch, Event* event) {
            onTouchMoved(touch, event);
        };
        touchListener_->onTouchEnded = [this](Touch* touch, Event* event) {
            onTouchEnded(touch, event);
        };
        touchListener_->onTouchCancelled = [this](Touch* touch, Event* event) {
            onTouchCancelled(touch, event);
        };
    }
    if (!touchListener_->isRegistered()) {
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
    }
}

void Widget::onEnter() {
    // Removal with cleanup drops node-bound listeners; a widget added again hears touches again.
    if (touchEnabled_) {
        registerTouchListener();
    }
    Node::onEnter();
}

void Widget::setSwallowTouches(bool swallow) {
    // Remembered even without a listener, because registerTouchListener applies it to the one it
    // creates.
    swallowTouches_ = swallow;
    if (touchListener_) {
        touchListener_->setSwallowTouches(swallow);
    }
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
}

// Plain nodes in between are skipped: for a widget inside a Node inside a Layout, the Layout is
// returned.
Widget* Widget::getWidgetParent() const {
    for (Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(ancestor)) {
            return widget;
        }
    }
    return nullptr;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // The test runs in the widget's own space, so its position, scale and rotation are accounted
    // for. For a size of 100 by 40, local (50, 20) is inside and (120, 20) is outside.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

// Starts at the parent, so the widget's own clipping plays no part. A Layout with clipping off is
// passed over, and one clipping ancestor that hides the point is enough to refuse it.
bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    for (const Node* ancestor = getParent(); ancestor != nullptr;
         ancestor = ancestor->getParent()) {
        if (const auto* layout = dynamic_cast<const Layout*>(ancestor)) {
            if (layout->isClippingEnabled() && !layout->hitTest(worldPoint)) {
                return false;
            }
        } else if (const auto* clipper = dynamic_cast<const ClippingNode*>(ancestor)) {
            if (!clipper->showsWorldPoint(worldPoint)) {
                return false;
            }
        }
    }
    return true;
}

bool Widget::isVisibleOnScreen() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Widget::canTouchBeginAt(const Vec2& worldPoint) const {
    return enabled_ && touchEnabled_ && isVisibleOnScreen() && hitTest(worldPoint) &&
           isClippingParentContainsPoint(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    touchBeganPosition_ = touch->getLocation();
    touchMovePosition_ = touchBeganPosition_;
    if (!canTouchBeginAt(touchBeganPosition_)) {
        return false;
    }
    // Callbacks may remove the widget from its parent; this reference keeps it alive until the
    // handler returns. The other handlers do the same.
    RefPtr<Widget> keepAlive(this);
    // Must be reset before the parents are offered the touch, since they may cancel it at once.
    touchCanceled_ = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    sendTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchMovePosition_ = touch->getLocation();
    // Parents come first: if one takes the drag over, cancelTouch has already reported CANCELED
    // and no MOVED may follow.
    propagateTouchEvent(TouchEventType::MOVED, touch);
    if (touchCanceled_) {
        return;
    }
    // Sliding off the widget removes the highlight and sliding back restores it; MOVED is sent in
    // both cases.
    setHighlighted(hitTest(touchMovePosition_) &&
                   isClippingParentContainsPoint(touchMovePosition_));
    sendTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchEndPosition_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    if (touchCanceled_) {
        // CANCELED has already been reported for this touch, so only the flag is cleared, ready
        // for the next one.
        touchCanceled_ = false;
        return;
    }
    // A widget disabled during the touch ends with CANCELED and no click, even when released
    // inside.
    const bool inside =
        enabled_ && hitTest(touchEndPosition_) && isClippingParentContainsPoint(touchEndPosition_);
    setHighlighted(false);
    if (inside) {
        sendTouchEvent(TouchEventType::ENDED);
        if (clickCallback_) {
            clickCallback_(this);
        }
    } else {
        sendTouchEvent(TouchEventType::CANCELED);
    }
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    RefPtr<Widget> keepAlive(this);
    touchEndPosition_ = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    if (touchCanceled_) {
        touchCanceled_ = false;
        return;
    }
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

void Widget::cancelTouch() {
    if (touchCanceled_) {
        return;
    }
    // Set before the callback runs, so a nested cancelTouch returns at once and CANCELED is sent
    // only once.
    touchCanceled_ = true;
    setHighlighted(false);
    sendTouchEvent(TouchEventType::CANCELED);
}

// The base version only hands the offer on, keeping the original sender. A widget with propagation
// off still receives its child's offer, but the chain ends there.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (propagateTouchEvents_) {
        if (Widget* parent = getWidgetParent()) {
            parent->interceptTouchEvent(type, sender, touch);
        }
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_) {
        return;
    }
    if (Widget* parent = getWidgetParent()) {
        parent->interceptTouchEvent(type, this, touch);
    }
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (touchCallback_) {
        // The callback may replace itself or remove the widget.
        auto callback = touchCallback_;
        callback(this, type);
    }
}

}  // namespace ve::ui
