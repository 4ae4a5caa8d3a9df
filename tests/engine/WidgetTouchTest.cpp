/*
 * Sends touches through the director's event dispatcher and checks what buttons, scroll views,
 * check boxes and page views make of them. The base fixture supplies a running scene, a button
 * that appends its events to a list, and helpers that turn a path of points into began, moved and
 * ended calls. The ways to block a touch run as parameters of a single test, and the scroll view
 * tests extend the fixture with a view whose content is taller than itself. Results are read from
 * the recorded events and the widgets' state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

namespace {

using ve::Vec2;
using ve::ui::Button;
using ve::ui::Widget;
using Touch = Widget::TouchEventType;

// Widgets in a running scene, touched through the event dispatcher as the window would.
class WidgetTouchTest : public ve::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }

    // A 40 x 20 button centred at the point, recording its events.
    Button* button(ve::Node* parent, const Vec2& centre, std::vector<Touch>* events) {
        Button* made = Button::create();
        // Created without an image, the button gets its touchable size by hand.
        made->setContentSize({40, 20});
        made->setPosition(centre);
        // The listener keeps the bare pointer, so the vector must outlive the touches sent to the
        // button.
        made->addTouchEventListener([events](ve::Ref*, Touch type) { events->push_back(type); });
        parent->addChild(made);
        return made;
    }

    // With a single point the move loop in drag() does not run, which leaves began and ended at
    // the same place.
    void tap(const Vec2& at) { drag({at}); }
    // Began at the first point, moved through the others, ended at the last.
    void drag(const std::vector<Vec2>& path) {
        // The path must hold at least one point, as front() and back() need one. The last point is
        // sent twice, as a move and as the end: three points give began, two moves and ended.
        ve::EventDispatcher* dispatcher = director()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(0, path.front());
        for (size_t i = 1; i < path.size(); ++i) {
            dispatcher->dispatchTouchMoved(0, path[i]);
        }
        dispatcher->dispatchTouchEnded(0, path.back());
    }

    ve::Scene* scene = nullptr;
    std::vector<Touch> events;
};

TEST_F(WidgetTouchTest, EndedOnlyWhenReleasedInside) {
    // Covers x 80..120 and y 90..110, so (105, 102) is inside.
    button(scene, {100, 100}, &events);
    tap({105, 102});
    EXPECT_EQ(events, (std::vector<Touch>{Touch::BEGAN, Touch::ENDED}));

    events.clear();
    drag({{100, 100}, {200, 200}});
    EXPECT_EQ(events, (std::vector<Touch>{Touch::BEGAN, Touch::MOVED, Touch::CANCELED}));

    events.clear();
    // Leaving the button on the way does no harm; the release at (110, 105) is inside again and
    // decides.
    drag({{100, 100}, {200, 200}, {110, 105}});
    EXPECT_EQ(events.back(), Touch::ENDED);

    events.clear();
    tap({300, 300});
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTouchTest, HighlightFollowsTheTouchAndShowsThePressedLook) {
    Button* pressed = button(scene, {100, 100}, &events);
    director()->getEventDispatcher()->dispatchTouchBegan(0, {100, 100});
    EXPECT_TRUE(pressed->isHighlighted());
    director()->getEventDispatcher()->dispatchTouchMoved(0, {300, 300});
    // The highlight goes as soon as the finger leaves, while the touch is still held.
    EXPECT_FALSE(pressed->isHighlighted());
    director()->getEventDispatcher()->dispatchTouchEnded(0, {300, 300});
}

// One way to keep touches from a button: `why` labels a failure, `block` applies the condition to
// the button or its parent. As a plain function pointer, `block` accepts only lambdas without
// captures.
struct Blocked {
    const char* why;
    void (*block)(Button* button, ve::Node* parent);
};

// WithParamInterface adds the parameter to an existing fixture; TestWithParam would bring in
// ::testing::Test a second time.
class BlockedTouchTest : public WidgetTouchTest, public ::testing::WithParamInterface<Blocked> {};

TEST_P(BlockedTouchTest, HearsNothing) {
    // The node between scene and button lets a case hide an ancestor while the button itself stays
    // visible.
    ve::Node* parent = ve::Node::create();
    scene->addChild(parent);
    Button* blocked = button(parent, {100, 100}, &events);
    GetParam().block(blocked, parent);
    tap({100, 100});
    EXPECT_TRUE(events.empty()) << GetParam().why;
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, BlockedTouchTest,
    ::testing::Values(Blocked{"disabled", [](Button* b, ve::Node*) { b->setEnabled(false); }},
                      Blocked{"touch disabled",
                              [](Button* b, ve::Node*) { b->setTouchEnabled(false); }},
                      Blocked{"invisible", [](Button* b, ve::Node*) { b->setVisible(false); }},
                      Blocked{"invisible ancestor",
                              [](Button*, ve::Node* parent) { parent->setVisible(false); }}));

TEST_F(WidgetTouchTest, AClippingLayoutHidesTheOutsidePartFromTouches) {
    auto* clip = ve::ui::Layout::create();
    clip->setContentSize({100, 100});
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    button(clip, {100, 50}, &events);  // spans x 80..120; the layout ends at 100
    // Both taps lie within the button's own bounds; only the layout's edge at 100 separates them.
    tap({110, 50});
    EXPECT_TRUE(events.empty());
    tap({90, 50});
    EXPECT_EQ(events, (std::vector<Touch>{Touch::BEGAN, Touch::ENDED}));
}

TEST_F(WidgetTouchTest, AClippingNodeHidesWhatItsStencilDoesNotCover) {
    ve::Sprite* stencil = ve::Sprite::create();
    // The stencil has no texture and covers by its rectangle alone, 0..50 both ways. Of the
    // button, x 30..50 shows through and 50..70 is clipped.
    stencil->setTextureRect({0, 0, 50, 50});
    stencil->setAnchorPoint(Vec2::ZERO);
    auto* clipper = ve::ClippingNode::create(stencil);
    scene->addChild(clipper);
    button(clipper, {50, 25}, &events);  // spans x 30..70
    tap({60, 25});
    EXPECT_TRUE(events.empty());
    tap({40, 25});
    EXPECT_EQ(events.size(), 2u);

    events.clear();
    // Inverting hides what the stencil covers, so the point that was heard a moment ago goes deaf.
    clipper->setInverted(true);
    tap({40, 25});
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTouchTest, TheFrontWidgetSwallowsUnlessToldNotTo) {
    std::vector<Touch> backEvents;
    button(scene, {100, 100}, &backEvents);
    // Added later at the same spot, this button lies in front and gets the touch first.
    Button* front = button(scene, {100, 100}, &events);
    tap({100, 100});
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(backEvents.empty());

    front->setSwallowTouches(false);
    tap({100, 100});
    EXPECT_EQ(backEvents, (std::vector<Touch>{Touch::BEGAN, Touch::ENDED}));
}

// Puts 300 units of content into a view 100 high, so the container's y runs from 100 - 300 = -200,
// with the top showing, to 0, with the bottom showing.
class ScrollViewTest : public WidgetTouchTest {
protected:
    void SetUp() override {
        // The base comes first: it creates the scene that the view is added to.
        WidgetTouchTest::SetUp();
        view = ve::ui::ScrollView::create();
        view->setContentSize({100, 100});
        view->setInnerContainerSize({100, 300});
        scene->addChild(view);
    }
    ve::ui::ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, ADragTakesTheTouchOverFromAChildButton) {
    button(view, {50, 250}, &events);  // visible at the top of the view: y 50 on screen
    const float startY = view->getInnerContainerPosition().y;
    // The moves lie 2, 20 and 40 units from the start. The first still reaches the button; at the
    // second the view takes over and the button gets its cancel, then nothing more. The container
    // travels the whole 40, including the part before the takeover.
    drag({{50, 50}, {50, 52}, {50, 70}, {50, 90}});
    EXPECT_EQ(events, (std::vector<Touch>{Touch::BEGAN, Touch::MOVED, Touch::CANCELED}));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, startY + 40);  // follows the finger
}

TEST_F(ScrollViewTest, ATapWithATremorStaysTheButtonsTap) {
    button(view, {50, 250}, &events);
    // The finger strays about 2.2 units at most, too little for the view to take the touch over.
    drag({{50, 50}, {51, 52}, {50, 51}});
    EXPECT_EQ(events.back(), Touch::ENDED);
    EXPECT_EQ(std::count(events.begin(), events.end(), Touch::CANCELED), 0);
}

TEST_F(ScrollViewTest, PercentZeroIsTheTopAndTheEndsClamp) {
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    view->jumpToPercentVertical(0);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -200);
    // Percentages run down from the top: 50 is halfway between -200 and 0.
    view->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -100);
    // A position past the end is pulled back to the nearest limit, here 0.
    view->setInnerContainerPosition({0, 500});
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    view->setDirection(ve::ui::ScrollView::Direction::HORIZONTAL);
    view->setInnerContainerSize({400, 100});
    // The same rule sideways: 100 - 400 = -300 shows the right end.
    view->jumpToRight();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -300);
}

TEST_F(ScrollViewTest, ScrollingToAPercentArrivesAfterItsTime) {
    view->jumpToTop();
    view->scrollToBottom(0.5f, true);
    // Looks once while the scroll is under way and again after 35 frames in all, when it has
    // landed exactly on its target and stopped.
    frames(15);
    EXPECT_LT(view->getInnerContainerPosition().y, 0);
    frames(20);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, ATouchDisabledViewLeavesTheDragToTheButton) {
    view->setTouchEnabled(false);
    button(view, {50, 250}, &events);
    // A move of 40 units would lose the button its touch if the view listened. Here the button
    // keeps it, and the release at (50, 52) is back inside.
    drag({{50, 50}, {50, 90}, {50, 52}});
    EXPECT_EQ(events.back(), Touch::ENDED);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -200);
}

TEST_F(ScrollViewTest, HasNoScrollBarsAndSaysSoWhenAskedForThem) {
    view->setName("ladder");
    ve::ScopedLogCapture log;
    // Switching the bars off is accepted silently. Switching them on is refused with a log line
    // that carries the view's name, hence the name set above.
    view->setScrollBarEnabled(false);
    EXPECT_TRUE(log.lines().empty());
    view->setScrollBarEnabled(true);
    EXPECT_FALSE(view->isScrollBarEnabled());
    EXPECT_TRUE(log.contains("ladder"));
}

TEST_F(WidgetTouchTest, CheckBoxTogglesOnATapThatEndsOnIt) {
    auto* box = ve::ui::CheckBox::create();
    box->setContentSize({20, 20});
    box->setPosition(50, 50);
    scene->addChild(box);
    std::vector<ve::ui::CheckBox::EventType> changes;
    box->addEventListener(
        [&](ve::Ref*, ve::ui::CheckBox::EventType type) { changes.push_back(type); });
    tap({50, 50});
    tap({50, 50});
    // Begins on the box but ends outside, so it adds no third change and the box stays unselected.
    drag({{50, 50}, {200, 200}});
    using Change = ve::ui::CheckBox::EventType;
    EXPECT_EQ(changes, (std::vector<Change>{Change::SELECTED, Change::UNSELECTED}));
    EXPECT_FALSE(box->isSelected());
}

TEST_F(WidgetTouchTest, APageViewTurnsOnAFarEnoughDrag) {
    auto* pages = ve::ui::PageView::create();
    pages->setContentSize({100, 100});
    for (int i = 0; i < 3; ++i)
        pages->addPage(ve::ui::Layout::create());
    scene->addChild(pages);
    drag({{80, 50}, {70, 50}, {60, 50}});  // 20 units: past 15 % of the width
    // The page settles over the following frames, so the container's position is read only after
    // them.
    frames(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    EXPECT_FLOAT_EQ(pages->getInnerContainerPosition().x, -100);
    // Short of the 15 units needed, the view stays on page 1.
    drag({{50, 50}, {45, 50}, {42, 50}});  // 8 units: not far enough
    frames(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1u);
    // An index past the end becomes the last of the three pages.
    pages->setCurrentPageIndex(7);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2u);
}

}  // namespace
