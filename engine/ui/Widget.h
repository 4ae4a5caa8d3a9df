#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Node.h"

namespace ve {
class Touch;
class Event;
}  // namespace ve

namespace ve::ui {

// The base of the UI widgets. A touch-enabled widget hears touches that begin inside it (and
// inside every clipping ancestor, with the widget and all its ancestors visible, the widget
// enabled) and reports BEGAN, MOVED, then ENDED when released inside or CANCELED when released
// outside or taken over by a scrolling parent. Touches are also offered to the parent widgets
// (propagation), so a scroll view can take over a drag that began on a child.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class TextureResType { LOCAL, PLIST };
    enum class BrightStyle { NONE, NORMAL, HIGHLIGHT };
    using ccWidgetTouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ccWidgetClickCallback = std::function<void(Ref*)>;

    VE_CREATE_FUNC(Widget)
    Widget();
    ~Widget() override;
    bool init() override;

    // A disabled widget hears no touch and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright: the disabled look, touches still heard.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Swallowing (the default) hides a touch this widget claims from the listeners behind it.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    void addTouchEventListener(ccWidgetTouchCallback callback) {
        touchCallback_ = std::move(callback);
    }
    // Called on ENDED.
    void addClickEventListener(ccWidgetClickCallback callback) {
        clickCallback_ = std::move(callback);
    }

    // Whether the world point lies in the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // Whether every clipping ancestor (a clipping layout or a clipping node) shows the point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The widget and all its ancestors are visible.
    bool isVisibleOnScreen() const;
    // Everything a touch beginning at the point needs: visible, enabled, inside, not clipped.
    bool canTouchBeginAt(const Vec2& worldPoint) const;

    const Vec2& getTouchBeganPosition() const { return touchBeganPosition_; }
    const Vec2& getTouchMovePosition() const { return touchMovePosition_; }
    const Vec2& getTouchEndPosition() const { return touchEndPosition_; }

    // When false, the widget's size follows its content (images, text); when true, setContentSize
    // sets it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The nearest ancestor that is a widget.
    Widget* getWidgetParent() const;

    // The touch handlers of the listener; tests and subclasses call them too.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    // A child's touch offered to this widget (and on up to its parents): scroll views take over
    // drags here.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // Ends the current touch for this widget as CANCELED; later events of that touch are only
    // offered to the parents.
    void cancelTouch();

    void onEnter() override;

protected:
    // The look: subclasses show their normal, pressed or disabled renderers.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    void updateBrightState();
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    void sendTouchEvent(TouchEventType type);

private:
    void registerTouchListener();

    RefPtr<EventListenerTouchOneByOne> touchListener_;
    ccWidgetTouchCallback touchCallback_;
    ccWidgetClickCallback clickCallback_;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool touchCanceled_ = false;
    bool ignoreSize_ = false;
};

}  // namespace ve::ui
