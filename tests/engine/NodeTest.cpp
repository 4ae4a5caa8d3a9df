/*
 * Checks the scene tree: the order of children, conversion between coordinate spaces, inherited
 * opacity, colour and visibility, and what happens to a node's callbacks as it enters, pauses,
 * leaves or is destroyed. The order and space rules are tables of cases run by one parameterised
 * test each. The lifetime tests use a node that counts its updates, timer firings, action steps
 * and touches, and advance the engine frame by frame. Object lifetime matters throughout: new
 * nodes are held by a pool that lets go during a frame, so a node without a parent needs a RefPtr
 * to survive one.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace ve;
using ve::testing::EngineTest;

// Joins the names in list order, so a whole ordering can be compared as one short string such as
// "dbac".
std::string childOrder(const Node* parent) {
    std::string order;
    for (const Node* child : parent->getChildren()) {
        order += child->getName();
    }
    return order;
}

struct ZOrderCase {
    const char* name;
    // Builds children named by letters and changes them.
    std::function<void(Node* parent, std::map<char, Node*>& children)> steps;
    const char* expected;
};

class ZOrderTest : public EngineTest, public ::testing::WithParamInterface<ZOrderCase> {};

TEST_P(ZOrderTest, ChildrenFollowLocalZThenArrival) {
    Node* parent = Node::create();
    std::map<char, Node*> children;
    // Four nodes are made for each case, but a case adds just those it needs; the others never
    // appear in the order string.
    for (char name : std::string("abcd")) {
        children[name] = Node::create();
        children[name]->setName(std::string(1, name));
    }
    GetParam().steps(parent, children);
    EXPECT_EQ(childOrder(parent), GetParam().expected);
}

// Children sort by z, and equal z keeps the order of arrival. In LowerZFirst, d at -1 leads, b at
// 0 follows, and a and c share 1 in the order they were added: "dbac". Setting a different z
// counts as a new arrival, so going to 5 and back to 0 leaves a behind b and c. Setting the value
// a node already has moves nothing.
INSTANTIATE_TEST_SUITE_P(TieRule, ZOrderTest,
                         ::testing::Values(ZOrderCase{"EqualZKeepsArrival",
                                                      [](Node* p, auto& c) {
                                                          p->addChild(c['a']);
                                                          p->addChild(c['b']);
                                                          p->addChild(c['c']);
                                                      },
                                                      "abc"},
                                           ZOrderCase{"LowerZFirst",
                                                      [](Node* p, auto& c) {
                                                          p->addChild(c['a'], 1);
                                                          p->addChild(c['b'], 0);
                                                          p->addChild(c['c'], 1);
                                                          p->addChild(c['d'], -1);
                                                      },
                                                      "dbac"},
                                           ZOrderCase{"SameValueChangesNothing",
                                                      [](Node* p, auto& c) {
                                                          p->addChild(c['a']);
                                                          p->addChild(c['b']);
                                                          p->addChild(c['c']);
                                                          c['a']->setLocalZOrder(0);
                                                      },
                                                      "abc"},
                                           ZOrderCase{"ChangedValueMovesAfterTheOthersOfTheNewZ",
                                                      [](Node* p, auto& c) {
                                                          p->addChild(c['a'], 0);
                                                          p->addChild(c['b'], 1);
                                                          p->addChild(c['c'], 1);
                                                          c['a']->setLocalZOrder(1);
                                                      },
                                                      "bca"},
                                           ZOrderCase{"ThereAndBackAgainEndsLast",
                                                      [](Node* p, auto& c) {
                                                          p->addChild(c['a']);
                                                          p->addChild(c['b']);
                                                          p->addChild(c['c']);
                                                          c['a']->setLocalZOrder(5);
                                                          c['a']->setLocalZOrder(0);
                                                      },
                                                      "bca"},
                                           ZOrderCase{"ReaddedChildArrivesAgain",
                                                      [](Node* p, auto& c) {
                                                          p->addChild(c['a']);
                                                          p->addChild(c['b']);
                                                          // Without this reference, removal could destroy the
                                                          // node before it is added again.
                                                          RefPtr<Node> keep(c['a']);
                                                          p->removeChild(c['a']);
                                                          p->addChild(c['a']);
                                                      },
                                                      "ba"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The defaults let a case leave out scale and rotation when they play no part.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
};

struct SpaceCase {
    const char* name;
    std::vector<Placement> chain;  // outermost first
    Vec2 point;                    // in the innermost node's space
    Vec2 world;
};

class NodeSpaceTest : public EngineTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(NodeSpaceTest, ConvertsThroughNestedAnchorsScalesAndRotations) {
    const SpaceCase& spaceCase = GetParam();
    // The root keeps its default placement and belongs to no scene, so conversion is tested on a
    // bare tree that is not running.
    Node* root = Node::create();
    Node* innermost = root;
    for (const Placement& placement : spaceCase.chain) {
        Node* node = Node::create();
        node->setPosition(placement.position);
        node->setAnchorPoint(placement.anchor);
        node->setContentSize(placement.size);
        node->setScale(placement.scaleX, placement.scaleY);
        node->setRotation(placement.rotation);
        innermost->addChild(node);
        // Each node becomes the parent of the next, so the last placement in the chain is the
        // space being tested.
        innermost = node;
    }
    const Vec2 world = innermost->convertToWorldSpace(spaceCase.point);
    EXPECT_TRUE(world.fuzzyEquals(spaceCase.world, 1e-4f)) << world.x << ", " << world.y;
    // Converts the computed world point back, not the expected one, so this checks that the two
    // directions undo each other. The tolerance allows for float rounding in the rotations.
    const Vec2 back = innermost->convertToNodeSpace(world);
    EXPECT_TRUE(back.fuzzyEquals(spaceCase.point, 1e-4f)) << back.x << ", " << back.y;
}

// In the first case the parent's corner is its position less the scaled anchor offset: 100 - 0.5 *
// 40 * 2 = 60 and 100 - 0.5 * 20 * 2 = 80. The child's 10 is doubled too, giving (80, 80). In the
// second case the child's own anchor and scale put its corner at (5, -5) in the parent, so the
// result is (60 + 10, 80 - 10) = (70, 70). With rotation 90, (10, 0) turns to (0, -10), which is
// clockwise with y pointing up.
INSTANTIATE_TEST_SUITE_P(Spaces, NodeSpaceTest,
                         ::testing::Values(SpaceCase{"ScaledParentAboutItsCentre",
                                                     {{{100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 2},
                                                      {{10, 0}, {0, 0}, {10, 10}}},
                                                     {0, 0},
                                                     {80, 80}},
                                           SpaceCase{"AnchoredScaledChildInScaledParent",
                                                     {{{100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 2},
                                                      {{10, 0}, {1, 1}, {10, 10}, 0.5f, 0.5f}},
                                                     {0, 0},
                                                     {70, 70}},
                                           SpaceCase{"UnequalScaleThreeLevelsDown",
                                                     {{{0, 0}, {0, 0}, {200, 320}, 2, 3},
                                                      {{10, 10}, {0.5f, 0.5f}, {20, 20}},
                                                      {{5, 5}, {0, 0}, {4, 4}}},
                                                     {1, 1},
                                                     {12, 18}},
                                           SpaceCase{"RotationIsClockwise",
                                                     {{{50, 50}, {0, 0}, {10, 10}, 1, 1, 90}},
                                                     {10, 0},
                                                     {50, 40}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeSpaceTest, LayerPositionPlacesItsCornerAndScalesAboutItsCentre) {
    // Set before the layer is created because the expected centre, (100, 160), is half of this
    // size. Doubling about that centre leaves it in place and moves the corner to 100 - 200 = -100
    // and 160 - 320 = -160.
    director()->setDesignResolutionSize(200, 320);
    Layer* layer = Layer::create();
    layer->setScale(2);
    EXPECT_TRUE(layer->convertToWorldSpace({100, 160}).fuzzyEquals({100, 160}, 1e-4f));
    EXPECT_TRUE(layer->convertToWorldSpace({0, 0}).fuzzyEquals({-100, -160}, 1e-4f));
}

TEST_F(NodeSpaceTest, BoundingBoxIsInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize({10, 20});
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(100, 100);
    node->setScale(2);
    // The 10 by 20 node doubles to 20 by 40 around (100, 100), so it starts at (90, 80). A quarter
    // turn swaps the sides and the box then starts at (80, 90).
    EXPECT_EQ(node->getBoundingBox(), (Rect{90, 80, 20, 40}));
    node->setRotation(90);
    const Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.getMinX(), 80, 1e-4f);
    EXPECT_NEAR(turned.getMinY(), 90, 1e-4f);
    EXPECT_NEAR(turned.size.width, 40, 1e-4f);
    EXPECT_NEAR(turned.size.height, 20, 1e-4f);
}

TEST_F(EngineTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grandparent->addChild(parent);
    parent->addChild(child);
    grandparent->setOpacity(128);
    grandparent->setColor({255, 0, 128});
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    // The flag sits on the node that passes its value down, not on the one that receives it. Until
    // it is set here, the child stays at 255 although both ancestors are at 128.
    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(parent->getDisplayedOpacity(), 128);
    grandparent->setCascadeOpacityEnabled(true);
    // 128 * 128 / 255 is about 64.25, shown as 64. The child's own opacity is full, so it shows
    // the same value.
    EXPECT_EQ(parent->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    grandparent->setCascadeColorEnabled(true);
    EXPECT_EQ(parent->getDisplayedColor(), (Color3B{255, 0, 128}));
    // The parent was tinted but does not cascade colour itself, so the tint stops there. Each
    // level has to enable it.
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(EngineTest, AHiddenAncestorHidesTheWholeSubtree) {
    Node* grandparent = Node::create();
    Node* parent = Node::create();
    Node* child = Node::create();
    grandparent->addChild(parent);
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInHierarchy());
    grandparent->setVisible(false);
    // The node's own flag stays true; only the hierarchy query looks at the ancestors.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInHierarchy());
}

TEST_F(EngineTest, ChildrenAreFoundByNameAndTag) {
    Node* parent = Node::create();
    Node* named = Node::create();
    Node* tagged = Node::create();
    // The type of the third argument chooses the meaning: a string sets the name, an integer the
    // tag.
    parent->addChild(named, 0, "leaf");
    parent->addChild(tagged, 0, 42);
    EXPECT_EQ(parent->getChildByName("leaf"), named);
    EXPECT_EQ(parent->getChildByTag(42), tagged);
    EXPECT_EQ(named->getParent(), parent);
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    EXPECT_EQ(parent->getChildOfType<Node>(), named);
}

// Counts its updates, timer firings, action steps and touches.
class Counter : public Node {
public:
    VE_CREATE_FUNC(Counter)
    bool init() override {
        setContentSize({10, 10});
        // Everything is registered while the node has no parent yet, so it has to wait until the
        // node enters a running scene. The callbacks capture this and must not be called once the
        // node is gone.
        scheduleUpdate();
        schedule([this](float) { ++timerFirings; }, "timer");
        // A delay of zero finishes in the frame it starts, so the endless repeat adds one step per
        // frame. The null pointer ends the argument list of the sequence.
        runAction(RepeatForever::create(Sequence::create(
            DelayTime::create(0), CallFunc::create([this] { ++actionSteps; }), nullptr)));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touches;
            // Returning false leaves the touch unclaimed, so listeners behind this one receive it
            // as well. That lets a parent count a touch its child has already seen.
            return false;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
    void update(float) override { ++updates; }

    // The order is updates, timer firings, action steps, touches: "1 1 1 2" means one frame and
    // two touches.
    std::string counts() const {
        return std::to_string(updates) + " " + std::to_string(timerFirings) + " " +
               std::to_string(actionSteps) + " " + std::to_string(touches);
    }
    void touch() { getEventDispatcher()->dispatchTouchBegan(1, {5, 5}); }

    int updates = 0;
    int timerFirings = 0;
    int actionSteps = 0;
    int touches = 0;
};

class NodeLifeTest : public EngineTest {
protected:
    // One frame and one touch at the counter's place.
    void frameAndTouch(Counter* counter) {
        frames(1);
        counter->touch();
        // Ends the touch under the same id, so that the next call can begin it afresh.
        director()->getEventDispatcher()->dispatchTouchEnded(1, {5, 5});
    }
};

TEST_F(NodeLifeTest, OnEnterResumesWhatWasScheduledBeforeTheSceneRan) {
    // The scene is not running yet and a frame passes first, so it needs an owner of its own.
    RefPtr<Scene> scene = Scene::create();
    Counter* counter = Counter::create();
    scene->addChild(counter);
    frameAndTouch(counter);
    EXPECT_EQ(counter->counts(), "0 0 0 0");
    director()->runWithScene(scene.get());
    frameAndTouch(counter);  // the scene enters after this frame's ticks
    // The touch is sent after the frame, when the scene has already entered, so it counts although
    // nothing has ticked yet.
    EXPECT_EQ(counter->counts(), "0 0 0 1");
    frameAndTouch(counter);
    EXPECT_EQ(counter->counts(), "1 1 1 2");
}

TEST_F(NodeLifeTest, PauseAffectsTheNodeOnlyNeverItsChildren) {
    Scene* scene = runScene();
    Counter* parent = Counter::create();
    Counter* child = Counter::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->pause();
    frameAndTouch(parent);
    EXPECT_EQ(parent->counts(), "0 0 0 0");
    EXPECT_EQ(child->counts(), "1 1 1 1");
    parent->resume();
    frameAndTouch(parent);
    // One of each, not two: what was missed during the pause is not made up afterwards.
    EXPECT_EQ(parent->counts(), "1 1 1 1");
}

TEST_F(NodeLifeTest, ANodeAddedUnderAPausedNodeRunsWhenItEnters) {
    Scene* scene = runScene();
    Counter* parent = Counter::create();
    scene->addChild(parent);
    parent->pause();
    Counter* newcomer = Counter::create();
    parent->addChild(newcomer);
    frameAndTouch(newcomer);
    EXPECT_EQ(parent->counts(), "0 0 0 0");
    // Entering the running scene starts the new node even though its parent is still paused.
    EXPECT_EQ(newcomer->counts(), "1 1 1 1");
}

TEST_F(NodeLifeTest, ResumeOutsideTheRunningSceneKeepsEverythingWaiting) {
    runScene();
    Counter* counter = Counter::create();
    RefPtr<Node> keep(counter);
    counter->pause();
    // Resuming must not start a node that is in no running scene; otherwise these three frames
    // would be counted.
    counter->resume();
    frames(3);
    EXPECT_EQ(counter->counts(), "0 0 0 0");
}

TEST_F(NodeLifeTest, RemovalWithoutCleanupKeepsTimersActionsAndListenersForLater) {
    Scene* scene = runScene();
    Counter* counter = Counter::create();
    RefPtr<Node> keep(counter);
    scene->addChild(counter);
    // Passing false leaves the registrations in place but silent. Adding the node again wakes all
    // four without a new init, and the missed frame and touch are not replayed.
    counter->removeFromParentAndCleanup(false);
    frameAndTouch(counter);
    EXPECT_EQ(counter->counts(), "0 0 0 0");
    scene->addChild(counter);
    frameAndTouch(counter);
    EXPECT_EQ(counter->counts(), "1 1 1 1");
}

TEST_F(NodeLifeTest, RemovalWithCleanupStopsTimersActionsAndDropsListeners) {
    Scene* scene = runScene();
    Counter* counter = Counter::create();
    RefPtr<Node> keep(counter);
    scene->addChild(counter);
    // Unlike the call with false, this one discards the registrations. Adding the node again does
    // not run init, so it stays silent until something is scheduled anew.
    counter->removeFromParent();
    scene->addChild(counter);
    frameAndTouch(counter);
    EXPECT_EQ(counter->counts(), "0 0 0 0");
    EXPECT_EQ(counter->getNumberOfRunningActions(), 0u);
}

// Removes itself from its own update and then still reads its members.
class SelfRemover : public Node {
public:
    VE_CREATE_FUNC(SelfRemover)
    void update(float) override {
        removeFromParent();
        // Reads the node after it has left its parent, which works only if something keeps it
        // alive until its update returns.
        removedWhileRunning = !isRunning();
    }
    bool removedWhileRunning = false;
};

TEST_F(NodeLifeTest, RemovingANodeFromInsideItsOwnUpdateIsSafe) {
    Scene* scene = runScene();
    auto* remover = SelfRemover::create();
    scene->addChild(remover);
    frames(1);  // the pool lets go: the scene holds the only reference
    // With any other reference left, the removal would not free the node and the test would prove
    // nothing. The update is scheduled only after this check, so the earlier frame cannot trigger
    // it.
    ASSERT_EQ(remover->getReferenceCount(), 1u);
    remover->scheduleUpdate();
    frames(2);
    // Only the scene is examined here, because the remover may already be destroyed.
    EXPECT_TRUE(scene->getChildren().empty());
}

TEST_F(NodeLifeTest, ANodeFreedByAnotherNodesCallbackIsNotCalledLaterInTheTickOrTheTouch) {
    Scene* scene = runScene();
    Node* remover = Node::create();
    remover->setContentSize({10, 10});
    scene->addChild(remover, 1);  // in front: touched first
    RefPtr<Counter> victim = Counter::create();
    scene->addChild(victim.get());
    auto freeVictim = [&] {
        // The guard makes a second call harmless once the victim is gone.
        if (victim) {
            victim->removeFromParent();
            victim = nullptr;  // the last reference goes: the counter is destroyed here
        }
    };
    frames(1);  // the pool lets go
    // Shows that the victim was really being called, so that silence after its removal means
    // something.
    ASSERT_EQ(victim->counts(), "1 1 1 0");
    // Its actions step before the victim's (added earlier), its update and timer after them.
    remover->runAction(CallFunc::create(freeVictim));
    frames(1);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(scene->getChildren().size(), 1u);

    // The second half repeats this for touches: the remover is in front, so its listener destroys
    // the victim while the victim's own listener is still waiting for the same touch.
    victim = Counter::create();
    scene->addChild(victim.get());
    frames(1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        freeVictim();
        // The touch stays unclaimed, so dispatch carries on to where the victim's listener was.
        return false;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, remover);
    director()->getEventDispatcher()->dispatchTouchBegan(1, {5, 5});
    director()->getEventDispatcher()->dispatchTouchEnded(1, {5, 5});
    EXPECT_EQ(victim, nullptr);
    frames(1);  // ASan reports any call the destroyed counter still received
}

TEST_F(NodeLifeTest, RemoveAllChildrenExitsAndFreesThem) {
    Scene* scene = runScene();
    for (int index = 0; index < 3; ++index) {
        scene->addChild(Counter::create());
    }
    frames(1);
    scene->removeAllChildren();
    frames(1);
    EXPECT_TRUE(scene->getChildren().empty());
    // Each of the three counters had registered one touch listener; a count of zero shows that
    // none outlived its node.
    EXPECT_EQ(
        director()->getEventDispatcher()->getListenerCount(EventListenerTouchOneByOne::LISTENER_ID),
        0u);
}

}  // namespace
