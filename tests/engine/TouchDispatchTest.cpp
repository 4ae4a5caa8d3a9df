/*
 * Checks who gets touches, keys and custom events from the EventDispatcher, in which order, and
 * what happens when nodes are hidden, paused or removed on the way. The tests build a small node
 * tree in a running scene, add listeners whose callbacks write to a shared log, send input
 * straight to the dispatcher and compare the log with the exact expected sequence. Listeners bound
 * to nodes are called in the reverse of the draw order, so local z, global z and draw groups
 * decide who comes first. A listener gets the later phases of a touch only if its began callback
 * returned true.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace ve;

// The developer keys of the gameplay layer name digits by these codes.
static_assert(static_cast<int>(EventKeyboard::KeyCode::KEY_0) == 76);
// The first and last digit used are pinned at compile time, so a shift in the enum stops the build
// instead of changing which key does what.
static_assert(static_cast<int>(EventKeyboard::KeyCode::KEY_6) == 82);

class TouchDispatchTest : public ve::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = runScene();
    }
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A 100 x 100 node at the origin with a touch listener that logs "<name> <phase>".
    Node* touchable(const std::string& name, Node* parent, bool claims, bool swallows,
                    int localZ = 0) {
        Node* node = Node::create();
        node->setName(name);
        node->setContentSize({100, 100});
        // The parent's reference keeps the node alive once the autorelease pool has let go of it.
        parent->addChild(node, localZ);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // Name and claims are copied into the callbacks, because these run long after this method
        // has returned.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            log.push_back(name + " cancelled");
        };
        // Binding to the node gives the listener its place in the draw order and ties it to the
        // node's visibility, pausing and removal.
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    // One whole touch under a single id. It never cancels, so a "cancelled" entry in the log would
    // be an error.
    void tap() {
        dispatcher()->dispatchTouchBegan(0, {10, 10});
        dispatcher()->dispatchTouchMoved(0, {12, 12});
        dispatcher()->dispatchTouchEnded(0, {12, 12});
    }

    // A plain pointer without a reference of its own, set by SetUp.
    Scene* scene = nullptr;
};

struct ClaimCase {
    const char* name;
    bool frontClaims;
    bool frontSwallows;
    bool backClaims;
    std::vector<std::string> expected;
};

class ClaimTest : public TouchDispatchTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, ClaimingAndSwallowingAreSeparate) {
    const ClaimCase& claimCase = GetParam();
    // Both nodes have the same z, so the one added later is drawn later and is asked first: front
    // before back.
    touchable("back", scene, claimCase.backClaims, false);
    touchable("front", scene, claimCase.frontClaims, claimCase.frontSwallows);
    tap();
    EXPECT_EQ(log, claimCase.expected);
}

// Returning false from began ends the touch for that listener, so it logs nothing more. Swallowing
// takes effect only together with a claim: in the third case front swallows but does not claim,
// and back still gets the whole touch.
INSTANTIATE_TEST_SUITE_P(
    Touches, ClaimTest,
    ::testing::Values(
        ClaimCase{"ClaimedAndSwallowedHidesTheTouchFromTheBack",
                  true,
                  true,
                  true,
                  {"front began", "front moved", "front ended"}},
        ClaimCase{"ClaimedNotSwallowedLetsTheBackClaimToo",
                  true,
                  false,
                  true,
                  {"front began", "back began", "front moved", "back moved", "front ended",
                   "back ended"}},
        ClaimCase{"SwallowingWithoutClaimingHidesNothing",
                  false,
                  true,
                  true,
                  {"front began", "back began", "back moved", "back ended"}},
        ClaimCase{"NobodyClaimsNobodyFollows", false, false, false, {"front began", "back began"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchDispatchTest, HitOrderIsTheReverseOfDrawOrder) {
    // Nobody claims or swallows here, so a single began visits every listener and the log shows
    // the complete order.
    Node* parent = touchable("parent", scene, false, false);
    // A negative local z draws a child before its own parent, so it is hit after the parent. The
    // whole draw order is global, under, parent, over, last, and the log below is its reverse.
    touchable("under", parent, false, false, -1);
    touchable("over", parent, false, false, 1);
    Node* top = touchable("global", scene, false, false);
    top->setGlobalZOrder(-1);  // drawn first, so hit last
    touchable("last", scene, false, false);
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"last began", "over began", "parent began",
                                             "under began", "global began"}));
}

// The pop-up stack lies in group 2 and the dialogs in group 1: their subtrees draw above any
// global z of the screens, while global z still orders inside a group.
TEST_F(TouchDispatchTest, DrawGroupsOrderWholeSubtreesBeforeGlobalZ) {
    Node* stack = touchable("stack", scene, false, false);
    // The group is set on the stack alone, and the nodes below it take it over unless they set
    // their own.
    stack->setDrawGroup(2);
    Node* reveal = touchable("reveal", stack, false, false);
    // Inside group 2 the global z moves reveal above popup, although popup is added later.
    reveal->setGlobalZOrder(5);
    touchable("popup", stack, false, false);
    Node* dialogs = touchable("dialogs", scene, false, false);
    dialogs->setDrawGroup(1);
    // The effect has the highest global z of all but stays in group 0, so it is still drawn below
    // the dialogs in group 1.
    touchable("effect", scene, false, false)->setGlobalZOrder(15);
    Node* back = touchable("back to screens", stack, false, false);
    // An explicit 0 is a group of its own and not "unset": it takes the node out of the stack's
    // group 2 although it remains a child of the stack.
    back->setDrawGroup(0);

    EXPECT_EQ(stack->getDrawGroup(), 2);
    EXPECT_EQ(reveal->getDrawGroup(), 2);
    // getDrawGroup gives the group in force, inherited or not, while hasOwnDrawGroup tells whether
    // the node set one itself.
    EXPECT_FALSE(reveal->hasOwnDrawGroup());
    std::vector<std::string> drawn;
    for (const DrawItem& item : collectDrawOrder(scene)) {
        drawn.push_back(item.node->getName());
    }
    // The first, empty name is the scene itself. Then follow the rest of group 0 by global z,
    // group 1, and group 2 with global z 0 before 5.
    EXPECT_EQ(drawn, (std::vector<std::string>{"", "back to screens", "effect", "dialogs", "stack",
                                               "popup", "reveal"}));
    // The scene has no listener, so the hits are the reverse of the list above without its first
    // entry.
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(log,
              (std::vector<std::string>{"reveal began", "popup began", "stack began",
                                        "dialogs began", "effect began", "back to screens began"}));

    // A subtree collected on its own keeps the group of its ancestors.
    EXPECT_EQ(collectDrawOrder(reveal).front().context.drawGroup, 2);
    // Clearing differs from setting 0: the node inherits again and gets the stack's 2.
    back->clearDrawGroup();
    EXPECT_EQ(back->getDrawGroup(), 2);
}

TEST_F(TouchDispatchTest, InvisibleNodesAndTheirSubtreesGetNoTouch) {
    Node* hidden = touchable("hidden", scene, true, true);
    touchable("child of hidden", hidden, true, true);
    // This node lies behind the hidden ones, which would claim and swallow the touch. That it gets
    // all three phases proves that neither of them was asked.
    touchable("back", scene, true, false, -1);
    hidden->setVisible(false);
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"back began", "back moved", "back ended"}));
}

TEST_F(TouchDispatchTest, FixedPrioritiesSurroundNodeBoundListeners) {
    touchable("node", scene, false, false);
    // The higher number is added first, so the expected order cannot come from the order of
    // adding. Negative priorities run before the node-bound listeners and positive ones after
    // them.
    for (int priority : {5, -5}) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this, priority](Touch*, Event*) {
            log.push_back(std::to_string(priority));
            // Not claiming lets the touch go on to the listeners that follow.
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    }
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"-5", "node began", "5"}));
}

TEST_F(TouchDispatchTest, TouchReportsItsLocations) {
    Vec2 start, previous, location, delta;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // The callback writes to locals by reference, which works because the dispatch calls below run
    // it before the test returns.
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
        delta = touch->getDelta();
    };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    dispatcher()->dispatchTouchBegan(3, {1, 1});
    dispatcher()->dispatchTouchMoved(3, {2, 3});
    // Each move shifts the old location into the previous one. After (2, 3) and then (5, 7) the
    // delta is (3, 4), while the start stays at (1, 1).
    dispatcher()->dispatchTouchMoved(3, {5, 7});
    EXPECT_EQ(start, (Vec2{1, 1}));
    EXPECT_EQ(previous, (Vec2{2, 3}));
    EXPECT_EQ(location, (Vec2{5, 7}));
    EXPECT_EQ(delta, (Vec2{3, 4}));
}

TEST_F(TouchDispatchTest, NodeRemovedFromInsideItsOwnTouchCallbackIsFreedCleanly) {
    Node* node = Node::create();
    scene->addChild(node);
    frames(1);  // the pool lets go: the scene holds the only reference
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, node](Touch*, Event*) {
        // This drops the scene's reference, the last one outside the dispatcher. The next line
        // still reads the node, so the dispatcher has to keep it alive until the callback returns.
        node->removeFromParent();
        log.push_back(node->isRunning() ? "still running" : "removed");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    // The tap also sends moved and ended, which arrive when the node is already out of the scene
    // and must be handled without it.
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"removed"}));
    EXPECT_TRUE(scene->getChildren().empty());
}

// How one kind of node-bound listener is made to remove its own node, and the input that runs it.
struct SelfRemovalCase {
    const char* name;
    // Builds the listener around the given removal callback but does not register it. The test
    // binds it to the node afterwards.
    std::function<EventListener*(std::function<void()> removeSelf)> listen;
    // Sends everything needed to reach the callback once. The test runs it twice, so it must also
    // work when no listener is left.
    std::function<void(EventDispatcher*)> input;
};

class SelfRemovalTest : public TouchDispatchTest,
                        public ::testing::WithParamInterface<SelfRemovalCase> {};

// Runs the same removal for each kind of listener: the callback takes its own node out of the
// scene, then goes on using the node and its captured data. Afterwards the listener must be
// unregistered and the same input must have no effect.
TEST_P(SelfRemovalTest, NodeRemovedFromInsideItsOwnListenerIsFreedOnlyAfterTheCall) {
    Node* node = Node::create();
    node->setContentSize({100, 100});
    scene->addChild(node);
    frames(1);  // the pool lets go: the scene holds the only reference
    // A heap string in the closure: ASan reports it if the closure died during its own call.
    const std::string word(64, 'w');
    EventListener* listener = GetParam().listen([this, node, word] {
        node->removeFromParent();
        // Reading both the node and the captured word after the removal is the actual check, as
        // both have to outlive the call.
        log.push_back(node->isRunning() ? "still running" : "removed " + word.substr(0, 1));
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    GetParam().input(dispatcher());
    EXPECT_EQ(log, (std::vector<std::string>{"removed w"}));
    EXPECT_TRUE(scene->getChildren().empty());
    // Removing the node must take its listener out of the dispatcher as well, not just leave it
    // without a node.
    EXPECT_EQ(dispatcher()->getListenerCount(listener->getListenerId()), 0u);
    // Later input finds nobody and the touch is forgotten.
    GetParam().input(dispatcher());
    tap();
    // The second round of input and the tap added nothing to the one entry from the removal.
    EXPECT_EQ(log.size(), 1u);
}

// Claims every touch, because moved, ended and cancelled are sent only to a listener that claimed
// the beginning. The three touch cases add the one callback they need.
EventListenerTouchOneByOne* claimingListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->setSwallowTouches(true);
    return listener;
}

INSTANTIATE_TEST_SUITE_P(
    Listeners, SelfRemovalTest,
    ::testing::Values(
        SelfRemovalCase{"TouchMoved",
                        [](std::function<void()> removeSelf) {
                            auto* listener = claimingListener();
                            listener->onTouchMoved = [removeSelf](Touch*, Event*) { removeSelf(); };
                            return listener;
                        },
                        [](EventDispatcher* dispatcher) {
                            dispatcher->dispatchTouchBegan(4, {1, 1});
                            dispatcher->dispatchTouchMoved(4, {2, 2});
                            // The ended phase follows after the node has removed itself during the
                            // move, so it must find the claim gone. Finishing the touch also lets
                            // the second run begin again with id 4.
                            dispatcher->dispatchTouchEnded(4, {2, 2});
                        }},
        SelfRemovalCase{"TouchEnded",
                        [](std::function<void()> removeSelf) {
                            auto* listener = claimingListener();
                            listener->onTouchEnded = [removeSelf](Touch*, Event*) { removeSelf(); };
                            return listener;
                        },
                        [](EventDispatcher* dispatcher) {
                            // Without a began there would be no claim, and the ended phase would
                            // reach nobody.
                            dispatcher->dispatchTouchBegan(4, {1, 1});
                            dispatcher->dispatchTouchEnded(4, {1, 1});
                        }},
        SelfRemovalCase{"TouchCancelled",
                        [](std::function<void()> removeSelf) {
                            auto* listener = claimingListener();
                            listener->onTouchCancelled = [removeSelf](Touch*, Event*) {
                                removeSelf();
                            };
                            return listener;
                        },
                        [](EventDispatcher* dispatcher) {
                            dispatcher->dispatchTouchBegan(4, {1, 1});
                            // The cancel takes the place of the ended phase and closes the touch,
                            // so the id can be used again in the second run.
                            dispatcher->dispatchTouchCancelled(4, {1, 1});
                        }},
        SelfRemovalCase{"KeyPressed",
                        [](std::function<void()> removeSelf) {
                            auto* listener = EventListenerKeyboard::create();
                            listener->onKeyPressed = [removeSelf](EventKeyboard::KeyCode, Event*) {
                                removeSelf();
                            };
                            return listener;
                        },
                        [](EventDispatcher* dispatcher) {
                            // Only the press is sent, as the listener has no callback for the
                            // release.
                            dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);
                        }},
        SelfRemovalCase{
            "NodeBoundCustomEvent",
            [](std::function<void()> removeSelf) {
                // Custom listeners can also be bound to a node. This one goes through the test's
                // binding by scene graph, unlike those added with addCustomEventListener.
                return EventListenerCustom::create("hit",
                                                   [removeSelf](EventCustom*) { removeSelf(); });
            },
            [](EventDispatcher* dispatcher) { dispatcher->dispatchCustomEvent("hit"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchDispatchTest, PausingListenersOfATargetRecursivelyOrNot) {
    Node* parent = touchable("parent", scene, false, false);
    touchable("child", parent, false, false);
    // With false only the parent's own listener is paused, so the child still answers.
    dispatcher()->pauseEventListenersForTarget(parent, false);
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"child began"}));
    log.clear();
    // With true the pause reaches the child as well, and nobody is left to log anything.
    dispatcher()->pauseEventListenersForTarget(parent, true);
    // Each step uses a new touch id, so it does not depend on the touches before it, which were
    // never ended.
    dispatcher()->dispatchTouchBegan(1, {1, 1});
    EXPECT_TRUE(log.empty());
    dispatcher()->resumeEventListenersForTarget(parent, true);
    dispatcher()->dispatchTouchBegan(2, {1, 1});
    // The child is drawn after its parent and therefore comes first. The log needed no clearing,
    // since the step before left it empty.
    EXPECT_EQ(log, (std::vector<std::string>{"child began", "parent began"}));
}

TEST_F(TouchDispatchTest, NodeAddedUnderAPausedSubtreeGetsLiveListeners) {
    Node* parent = touchable("parent", scene, false, false);
    // The pause applies to the nodes that are in the tree at this moment. It is not a state that
    // later children take over.
    dispatcher()->pauseEventListenersForTarget(scene, true);
    touchable("newcomer", parent, false, false);
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    // The parent stays silent because it was paused, while the node added under it afterwards
    // answers.
    EXPECT_EQ(log, (std::vector<std::string>{"newcomer began"}));
}

TEST_F(TouchDispatchTest, NodePauseDoesNotTouchFixedPriorityCustomListeners) {
    Node* node = touchable("node", scene, false, false);
    // This listener is tied to no node, so pausing a node cannot reach it.
    dispatcher()->addCustomEventListener("hit", [&](EventCustom*) { log.push_back("custom"); });
    // Pausing the node also pauses its touch listener, which is why "node began" is missing from
    // the log.
    node->pause();
    dispatcher()->dispatchTouchBegan(0, {1, 1});
    dispatcher()->dispatchCustomEvent("hit");
    EXPECT_EQ(log, (std::vector<std::string>{"custom"}));
}

TEST_F(TouchDispatchTest, KeyboardGoesToNodeBoundListenersFrontToBackVisibleOrNot) {
    for (const char* name : {"back", "front"}) {
        Node* node = Node::create();
        // Only the front node is visible. Touches pass over hidden nodes, but keys must reach the
        // hidden back node too.
        node->setVisible(std::string(name) == "front");
        scene->addChild(node);
        auto* listener = EventListenerKeyboard::create();
        // Only the release has a callback, so the press sent first leaves no trace in the log. The
        // name can be captured as a pointer because it points to a string literal.
        listener->onKeyReleased = [this, name](EventKeyboard::KeyCode code, Event*) {
            log.push_back(std::string(name) +
                          (code == EventKeyboard::KeyCode::KEY_BACK ? " back" : " other"));
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher()->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
    // The later node comes first as with touches, but the key is not used up by it and goes on to
    // the back node.
    EXPECT_EQ(log, (std::vector<std::string>{"front back", "back back"}));
}

}  // namespace
