#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/ui/Layout.h"

namespace ve::ui {

// A clipped view over a larger inner container that a drag moves, vertically, horizontally or
// both. Children go into the inner container. A drag that begins on a child widget (a button)
// is taken over once it has moved a few units: the child gets CANCELED and the view scrolls.
// Percentages run from the top (0) to the bottom (100) and from the left (0) to the right (100).
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        AUTOSCROLL_ENDED
    };
    using ccScrollViewCallback = std::function<void(Ref*, EventType)>;
    // How far (units) a drag moves before the view takes it over from a child.
    static constexpr float kDragTakeOverDistance = 4;

    VE_CREATE_FUNC(ScrollView)
    bool init() override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    Layout* getInnerContainer() const { return inner_.get(); }
    // Never smaller than the view; the content's top stays at the view's top.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const { return inner_->getContentSize(); }
    // Clamped so the container covers the view.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const { return inner_->getPosition(); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // Moves there over `time` seconds (slowing towards the end when attenuated).
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    bool isAutoScrolling() const { return autoScrolling_; }

    // The view stops where the drag leaves it: it neither bounces at the ends nor coasts after a
    // release, and it draws no scroll bars. Asking for scroll bars is logged, not silently kept.
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return false; }
    bool isScrolling() const { return dragging_; }

    void addEventListener(ccScrollViewCallback callback) { callback_ = std::move(callback); }

    using Layout::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setContentSize(const Size& size) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

protected:
    virtual void handlePress(const Vec2& point);
    virtual void handleMove(const Vec2& point);
    virtual void handleRelease(const Vec2& point);
    void startAutoScroll(const Vec2& target, float time, bool attenuated);
    void dispatchEvent(EventType type);
    Vec2 minContainerPosition() const;
    Vec2 clampPosition(const Vec2& position) const;
    float verticalPosition(float percent) const;
    float horizontalPosition(float percent) const;
    const Vec2& getPressPoint() const { return pressPoint_; }

private:
    void stepAutoScroll(float dt);
    void reportEdges(const Vec2& before);

    RefPtr<Layout> inner_;
    Direction direction_ = Direction::VERTICAL;
    ccScrollViewCallback callback_;
    Vec2 pressPoint_;
    Vec2 lastPoint_;
    bool pressed_ = false;
    bool dragging_ = false;

    bool autoScrolling_ = false;
    Vec2 autoScrollStart_;
    Vec2 autoScrollTarget_;
    float autoScrollTime_ = 0;
    float autoScrollElapsed_ = 0;
    bool autoScrollAttenuated_ = false;
};

}  // namespace ve::ui
