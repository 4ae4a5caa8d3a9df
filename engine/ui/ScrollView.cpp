/*
 * Moves an inner container behind a clipped view, by drag, by jump or by a timed scroll. Those
 * three paths end in setInnerContainerPosition, which clamps the position and reports movement and
 * edges to the listener. Touches reach the press, move and release handlers either directly or
 * through interceptTouchEvent when a child widget received them. A press or a jump drops a running
 * timed scroll by clearing a flag that the scheduled step checks. init must run before children
 * are added, as it creates the container.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

namespace ve::ui {

namespace {
constexpr const char* kAutoScrollKey = "ScrollView.autoScroll";
}

bool ScrollView::init() {
    Layout::init();
    inner_ = Layout::create();
    // Calls Node's version by name, because this class's addChild would put the container into
    // itself.
    Node::addChild(inner_.get(), 0, INVALID_TAG);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    if (enabled) {
        Log::warning("ScrollView", "no scroll bars are drawn (asked for on view \"%s\")",
                     getName().c_str());
    }
}

void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

// Empties the container but keeps it attached, as the scrolling code goes on using it.
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    inner_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setContentSize(const Size& size) {
    Layout::setContentSize(size);
    if (inner_) {
        // Passes the container's present size again so it grows with the view; a view that shrinks
        // leaves the container as large as it was.
        setInnerContainerSize(inner_->getContentSize());
    }
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    // Returns to the top of the content while keeping x. With a view 300 high and content 1000
    // high, y becomes -700. It must follow the resize, which changes the lower limit, and it sends
    // no scroll events.
    inner_->setPosition({inner_->getPositionX(), minContainerPosition().y});
    inner_->setPosition(clampPosition(inner_->getPosition()));
}

// The lower end of the allowed range, whose upper end is 0 on both axes. Content smaller than the
// view yields 0 rather than a positive number, so the bounds given to std::clamp stay in order.
Vec2 ScrollView::minContainerPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampPosition(const Vec2& position) const {
    const Vec2 low = minContainerPosition();
    return {std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f)};
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    const Vec2 before = inner_->getPosition();
    inner_->setPosition(clampPosition(position));
    // A move that clamping cancels entirely, such as dragging on past an end, sends no event.
    if (!(before == inner_->getPosition())) {
        dispatchEvent(EventType::SCROLLING);
        reportEdges(before);
    }
}

// Reports an edge on arrival only, by comparing with the position before the move. Exact
// comparison works because clamping returns the limit itself.
void ScrollView::reportEdges(const Vec2& before) {
    const Vec2 low = minContainerPosition();
    const Vec2& now = inner_->getPosition();
    if (now.y == low.y && before.y != low.y)
        dispatchEvent(EventType::SCROLL_TO_TOP);
    if (now.y == 0 && before.y != 0)
        dispatchEvent(EventType::SCROLL_TO_BOTTOM);
    if (now.x == 0 && before.x != 0)
        dispatchEvent(EventType::SCROLL_TO_LEFT);
    if (now.x == low.x && before.x != low.x)
        dispatchEvent(EventType::SCROLL_TO_RIGHT);
}

float ScrollView::verticalPosition(float percent) const {
    // 0 % shows the top of the content: the container as low as it goes.
    const float low = minContainerPosition().y;
    // With low = -700, 25 % gives -700 + 175 = -525, and 100 % gives 0, the bottom of the content.
    return low - low * std::clamp(percent, 0.0f, 100.0f) / 100;
}

float ScrollView::horizontalPosition(float percent) const {
    return minContainerPosition().x * std::clamp(percent, 0.0f, 100.0f) / 100;
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100);
}
void ScrollView::jumpToLeft() {
    jumpToPercentHorizontal(0);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100);
}

void ScrollView::jumpToPercentVertical(float percent) {
    // Otherwise the next scheduled step would overwrite the jump. The dropped scroll sends no
    // AUTOSCROLL_ENDED.
    autoScrolling_ = false;
    setInnerContainerPosition({inner_->getPositionX(), verticalPosition(percent)});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    autoScrolling_ = false;
    setInnerContainerPosition({horizontalPosition(percent), inner_->getPositionY()});
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    autoScrolling_ = false;
    setInnerContainerPosition({horizontalPosition(percent.x), verticalPosition(percent.y)});
}

void ScrollView::scrollToTop(float time, bool attenuated) {
    scrollToPercentVertical(0, time, attenuated);
}

void ScrollView::scrollToBottom(float time, bool attenuated) {
    scrollToPercentVertical(100, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScroll({inner_->getPositionX(), verticalPosition(percent)}, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll({horizontalPosition(percent), inner_->getPositionY()}, time, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float time, bool attenuated) {
    if (time <= 0) {
        autoScrolling_ = false;
        setInnerContainerPosition(target);
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
        return;
    }
    autoScrolling_ = true;
    autoScrollStart_ = inner_->getPosition();
    // Clamped up front so that the whole duration is spent on distance the container can really
    // cover.
    autoScrollTarget_ = clampPosition(target);
    autoScrollTime_ = time;
    autoScrollElapsed_ = 0;
    autoScrollAttenuated_ = attenuated;
    // A scroll started during another reuses the scheduled step and continues from the present
    // position.
    if (!isScheduled(kAutoScrollKey)) {
        schedule([this](float dt) { stepAutoScroll(dt); }, kAutoScrollKey);
    }
}

void ScrollView::stepAutoScroll(float dt) {
    if (!autoScrolling_) {
        unschedule(kAutoScrollKey);
        return;
    }
    autoScrollElapsed_ += dt;
    float progress = std::min(1.0f, autoScrollElapsed_ / autoScrollTime_);
    if (autoScrollAttenuated_) {
        // Cubic ease-out: halfway through the time, progress is 1 - 0.125 = 0.875 of the distance.
        progress = 1 - (1 - progress) * (1 - progress) * (1 - progress);
    }
    setInnerContainerPosition(autoScrollStart_.lerp(autoScrollTarget_, progress));
    if (autoScrollElapsed_ >= autoScrollTime_) {
        // State and schedule are cleared before the event, so a listener that starts another
        // scroll gets a freshly scheduled step.
        autoScrolling_ = false;
        unschedule(kAutoScrollKey);
        dispatchEvent(EventType::AUTOSCROLL_ENDED);
    }
}

void ScrollView::handlePress(const Vec2& point) {
    autoScrolling_ = false;
    pressed_ = true;
    dragging_ = false;
    pressPoint_ = point;
    lastPoint_ = point;
}

void ScrollView::handleMove(const Vec2& point) {
    if (!pressed_ || direction_ == Direction::NONE) {
        return;
    }
    if (!dragging_) {
        const Vec2 travelled = point - pressPoint_;
        // Only travel along the scroll direction counts, so a sideways swipe does not start a drag
        // in a vertical view.
        const float along = direction_ == Direction::VERTICAL     ? std::abs(travelled.y)
                            : direction_ == Direction::HORIZONTAL ? std::abs(travelled.x)
                                                                  : travelled.length();
        if (along < kDragTakeOverDistance) {
            return;
        }
        dragging_ = true;
    }
    // lastPoint_ still holds the press point on the first accepted move, so the travel held back
    // by the threshold is applied too: moves of 3 and then 5 units shift the content by 5.
    Vec2 delta = point - lastPoint_;
    lastPoint_ = point;
    if (direction_ == Direction::VERTICAL)
        delta.x = 0;
    if (direction_ == Direction::HORIZONTAL)
        delta.y = 0;
    setInnerContainerPosition(inner_->getPosition() + delta);
}

// pressPoint_ is left alone, since PageView measures the drag from it after this call.
void ScrollView::handleRelease(const Vec2&) {
    pressed_ = false;
    dragging_ = false;
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    const bool claimed = Layout::onTouchBegan(touch, event);
    if (claimed) {
        handlePress(touch->getLocation());
    }
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleMove(touch->getLocation());
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleRelease(touch->getLocation());
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleRelease(touch->getLocation());
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!isTouchEnabled() || !isEnabled()) {
        Layout::interceptTouchEvent(type, sender, touch);
        return;
    }
    switch (type) {
        case TouchEventType::BEGAN:
            handlePress(touch->getLocation());
            break;
        case TouchEventType::MOVED:
            handleMove(touch->getLocation());
            // Once the drag is recognised the child must give up its touch, or it could still act
            // as if tapped.
            if (dragging_ && sender != this) {
                sender->cancelTouch();
            }
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            handleRelease(touch->getLocation());
            break;
    }
}

void ScrollView::dispatchEvent(EventType type) {
    if (callback_) {
        // Calls a copy, so a listener may replace callback_ while it is running.
        auto callback = callback_;
        callback(this, type);
    }
}

}  // namespace ve::ui
