/*
 * Checks the engine's actions tick by tick: a test puts actions on a node, advances the game with
 * frames(n), and compares the tick on which a step ran, or the node's state, with exact values.
 * Time is counted in ticks of 1/60 s, so 0.05 s is 3 ticks and 0.1 s is 6. Where the tick number
 * matters, a timer on the node counts finished ticks and an action adds one to get its own. The
 * parametrised suites hold factories rather than actions, because their case tables are built
 * before SetUp() has prepared the engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace ve;
using ve::testing::kTick;

// Gives each test a running scene with one node in it. The node must be a child of the running
// scene, as actions of a node outside it wait instead of stepping. The raw pointers rely on the
// engine to keep scene and node alive.
class ActionTest : public ve::testing::EngineTest {
protected:
    void SetUp() override {
        // The base set-up comes first: the scene and node below are made with the engine it
        // prepares.
        EngineTest::SetUp();
        scene = runScene();
        node = Node::create();
        scene->addChild(node);
    }
    // The tick (1-based) on which `done` first becomes true, or 0.
    int tickWhen(const std::function<bool()>& done, int maxTicks) {
        for (int tick = 1; tick <= maxTicks; ++tick) {
            frames(1);
            if (done()) {
                return tick;
            }
        }
        return 0;
    }

    Scene* scene = nullptr;
    Node* node = nullptr;
};

TEST_F(ActionTest, DelayTimeCompletesAndItsCallFuncRunsInTheSameTick) {
    int calledOnTick = 0;
    int tick = 0;
    node->schedule([&](float) { ++tick; }, "count");  // timers run after actions in a tick
    // The delay ends on tick 3. The counting timer has finished just two ticks by then, so the
    // call stores 2 + 1 = 3; a call put off to the following tick would store 4.
    node->runAction(Sequence::create(DelayTime::create(0.05f),
                                     CallFunc::create([&] { calledOnTick = tick + 1; }), nullptr));
    // Three ticks more than needed, so a second run of the call would overwrite the 3 and be
    // noticed.
    frames(6);
    EXPECT_EQ(calledOnTick, 3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequencePartsStartInTheTickTheirPredecessorCompletes) {
    std::vector<int> ticks;
    int tick = 0;
    node->schedule([&](float) { ++tick; }, "count");
    // Builds a new CallFunc at each use, so the sequence gets three separate actions that write to
    // the same list.
    auto mark = [&] { return CallFunc::create([&] { ticks.push_back(tick + 1); }); };
    node->runAction(Sequence::create(
        {DelayTime::create(0.05f), mark(), mark(), DelayTime::create(0.05f), mark()}));
    frames(10);
    // The first delay ends on tick 3 and both marks run within that tick. The second delay starts
    // there too and ends three ticks later, on 6. Had each part waited for the next tick to start,
    // the marks would drift to later numbers.
    EXPECT_EQ(ticks, (std::vector<int>{3, 3, 6}));
}

// Composites whose DelayTime parts must each complete on the tick they would alone: a 0.05 s
// delay every third tick of 1/60 s, a 0.5 s delay every thirtieth, however long the run.
struct PartTimingCase {
    const char* name;
    // Builds the composite, placing a call from mark directly after each delay that is to be
    // measured; each use of mark gives a new action.
    std::function<FiniteTimeAction*(std::function<FiniteTimeAction*()> mark)> make;
    int ticks;
    // Ticks between two marks. It has to match the length of the delays that make builds, and
    // ticks has to cover the whole run for the expected list to come out right.
    int every;
};

class PartTimingTest : public ActionTest, public ::testing::WithParamInterface<PartTimingCase> {};

TEST_P(PartTimingTest, EachPartCountsItsOwnTicks) {
    std::vector<int> marked;
    int tick = 0;
    node->schedule([&](float) { ++tick; }, "count");  // timers run after actions in a tick
    node->runAction(
        GetParam().make([&] { return CallFunc::create([&] { marked.push_back(tick + 1); }); }));
    frames(GetParam().ticks);
    std::vector<int> expected;
    // Lists the multiples of every up to and including ticks: 3 and 60 give 3, 6, ... 60, twenty
    // marks; 30 and 90 give 30, 60, 90. The comparison is on the whole list, so a missing, extra
    // or shifted mark fails.
    for (int at = GetParam().every; at <= GetParam().ticks; at += GetParam().every) {
        expected.push_back(at);
    }
    EXPECT_EQ(marked, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, PartTimingTest,
    ::testing::Values(
        PartTimingCase{"RepeatOfADelayAndACall",
                       [](auto mark) {
                           // Twenty rounds of 3 ticks fill the 60 ticks exactly; a tick lost
                           // between rounds would move the later marks.
                           return Repeat::create(
                               Sequence::create(DelayTime::create(0.05f), mark(), nullptr), 20);
                       },
                       60, 3},
        PartTimingCase{"LongSequenceOfDelays",
                       [](auto mark) {
                           // Forty parts in one flat sequence, 1 s in total. If the parts' times
                           // were summed with rounding error, a late mark would slip off its
                           // multiple of 3 even when the early ones fit.
                           std::vector<FiniteTimeAction*> parts;
                           for (int index = 0; index < 20; ++index) {
                               parts.push_back(DelayTime::create(0.05f));
                               parts.push_back(mark());
                           }
                           return Sequence::create(parts);
                       },
                       60, 3},
        PartTimingCase{"HalfSecondDelaysInASequence",
                       [](auto mark) {
                           return Sequence::create(DelayTime::create(0.5f), mark(),
                                                   DelayTime::create(0.5f), mark(),
                                                   DelayTime::create(0.5f), mark(), nullptr);
                       },
                       90, 30},
        PartTimingCase{"RepeatInsideASpawn",
                       [](auto mark) {
                           // The parts differ in length: the repeat takes 20 x 0.05 = 1 s, the
                           // plain delay 0.5 s. The shorter part ending on tick 30 must not
                           // disturb the marks, which go on to tick 60.
                           return Spawn::create(
                               Repeat::create(
                                   Sequence::create(DelayTime::create(0.05f), mark(), nullptr), 20),
                               DelayTime::create(0.5f), nullptr);
                       },
                       60, 3}),
    [](const auto& info) { return std::string(info.param.name); });

struct TimedCase {
    const char* name;
    // Must build an action of 0.1 s in total, because the test checks after ticks 5 and 6 whatever
    // the case.
    std::function<FiniteTimeAction*()> make;
    // Compares exactly, without tolerance, so an action has to land on its end value and not
    // merely near it. It must be false for the state the node has one tick earlier.
    std::function<bool(Node*)> finished;
};

class TimedActionTest : public ActionTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedActionTest, ReachesItsEndStateExactlyOnTheLastTick) {
    // The end states in the table are worked out from this position and opacity. Opacity 200
    // differs from the targets 0, 100 and 255, so each of the fades has a way to go.
    node->setPosition(10, 20);
    node->setOpacity(200);
    const TimedCase& timedCase = GetParam();
    node->runAction(timedCase.make());
    frames(5);
    // Five of the six ticks have passed; the one below is the last.
    EXPECT_FALSE(timedCase.finished(node)) << "finished early";
    frames(1);
    EXPECT_TRUE(timedCase.finished(node));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, TimedActionTest,
    ::testing::Values(TimedCase{"MoveTo",
                                [] {
                                    return MoveTo::create(0.1f, Vec2{3, 4});
                                },
                                [](Node* n) {
                                    return n->getPosition() == Vec2{3, 4};
                                }},
                      TimedCase{"MoveBy",
                                [] {
                                    return MoveBy::create(0.1f, Vec2{5, -5});
                                },
                                [](Node* n) {
                                    // Relative to the start: 10 + 5 and 20 - 5.
                                    return n->getPosition() == Vec2{15, 15};
                                }},
                      TimedCase{"ScaleTo", [] { return ScaleTo::create(0.1f, 2, 3); },
                                [](Node* n) { return n->getScaleX() == 2 && n->getScaleY() == 3; }},
                      TimedCase{"ScaleBy", [] { return ScaleBy::create(0.1f, 0.5f); },
                                [](Node* n) { return n->getScale() == 0.5f; }},
                      TimedCase{"RotateBy", [] { return RotateBy::create(0.1f, 90); },
                                [](Node* n) { return n->getRotation() == 90; }},
                      TimedCase{"FadeOut", [] { return FadeOut::create(0.1f); },
                                [](Node* n) { return n->getOpacity() == 0; }},
                      TimedCase{"FadeIn", [] { return FadeIn::create(0.1f); },
                                [](Node* n) { return n->getOpacity() == 255; }},
                      TimedCase{"FadeTo", [] { return FadeTo::create(0.1f, 100); },
                                [](Node* n) { return n->getOpacity() == 100; }},
                      TimedCase{"TintTo", [] { return TintTo::create(0.1f, 10, 20, 30); },
                                [](Node* n) {
                                    return n->getColor() == Color3B{10, 20, 30};
                                }},
                      TimedCase{"Spawn",
                                [] {
                                    // The move ends on tick 3 and the fade on tick 6. Checking
                                    // both shows that the shorter part keeps its end state while
                                    // the longer one finishes.
                                    return Spawn::create(MoveTo::create(0.05f, Vec2{1, 1}),
                                                         FadeOut::create(0.1f), nullptr);
                                },
                                [](Node* n) {
                                    return n->getOpacity() == 0 && n->getPosition() == Vec2{1, 1};
                                }},
                      TimedCase{"Repeat",
                                [] {
                                    return Repeat::create(MoveBy::create(0.05f, Vec2{1, 0}), 2);
                                },
                                [](Node* n) {
                                    // Two rounds each add 1 to the starting x of 10; a repeat that
                                    // restarted from the original position would end at 11.
                                    return n->getPosition() == Vec2{12, 20};
                                }},
                      TimedCase{"EaseBackOut",
                                [] {
                                    return EaseBackOut::create(MoveTo::create(0.1f, {0, 0}));
                                },
                                [](Node* n) {
                                    return n->getPosition() == Vec2{0, 0};
                                }},
                      TimedCase{"EaseSineInOutOfSequence",
                                [] {
                                    // The ease bends the time of the whole sequence, not of each
                                    // move. The node is sent to (0, 0) first, so ending on (7, 7)
                                    // shows that the second part also ran to its end.
                                    return EaseSineInOut::create(Sequence::create(
                                        MoveTo::create(0.05f, Vec2{0, 0}),
                                        MoveTo::create(0.05f, Vec2{7, 7}), nullptr));
                                },
                                [](Node* n) {
                                    return n->getPosition() == Vec2{7, 7};
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

struct NegativeDurationCase {
    const char* name;
    // Each factory must produce a total move of (4, 0), the one end position the test accepts,
    // whatever composite it uses to get there.
    std::function<FiniteTimeAction*(std::vector<std::string>& log)> make;
};

class NegativeDurationTest : public ActionTest,
                             public ::testing::WithParamInterface<NegativeDurationCase> {};

TEST_P(NegativeDurationTest, CountsAsZeroAndEndsOnTheFirstTick) {
    FiniteTimeAction* action = GetParam().make(log);
    // Holds for composites as well: the parts of -0.5 and -2 must count as 0 each, not add up to
    // -2.5.
    EXPECT_EQ(action->getDuration(), 0);
    node->runAction(
        Sequence::create(action, CallFunc::create([&] { log.push_back("next"); }), nullptr));
    // A single tick has to finish the action and also run the call behind it, because a part of
    // zero length hands over within the tick.
    frames(1);
    EXPECT_EQ(node->getPosition(), (Vec2{4, 0}));
    EXPECT_EQ(log.back(), "next");
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, NegativeDurationTest,
    ::testing::Values(
        NegativeDurationCase{"MoveBy",
                             [](auto&) {
                                 return MoveBy::create(-1, Vec2{4, 0});
                             }},
        NegativeDurationCase{"DelayThenMove",
                             [](auto&) {
                                 return Sequence::create(DelayTime::create(-0.5f),
                                                         MoveTo::create(-2, Vec2{4, 0}), nullptr);
                             }},
        NegativeDurationCase{
            "SpawnOfNegatives",
            [](auto&) {
                return Spawn::create(MoveBy::create(-1, Vec2{4, 0}), FadeOut::create(-1), nullptr);
            }},
        NegativeDurationCase{"RepeatOfANegativeMove",
                             [](auto&) {
                                 // Both zero-length rounds have to run in the one tick: 2 + 2 = 4.
                                 // Dropping the second round because no time is left would leave x
                                 // at 2.
                                 return Repeat::create(MoveBy::create(-1, Vec2{2, 0}), 2);
                             }},
        NegativeDurationCase{"EasedNegativeMove",
                             [](auto&) {
                                 return EaseSineOut::create(MoveBy::create(-1, Vec2{4, 0}));
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

struct EaseCase {
    const char* name;
    std::function<ActionInterval*(ActionInterval*)> wrap;
};

class EaseTest : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

// Drives the ease by hand instead of through frames(): update() takes the finished fraction, 0 to
// 1, so the 1 s duration plays no part. With a move from 0 to 100, the node's x is the curve's
// value in percent.
TEST_P(EaseTest, StartsAtTheStartAndEndsAtTheEnd) {
    node->setPositionX(0);
    auto* ease = GetParam().wrap(MoveTo::create(1, Vec2{100, 0}));
    ease->startWithTarget(node);
    ease->update(0);
    // 0.2 out of 100 lets a curve be off by 0.002 at its start. The end gets no such room: an ease
    // must leave the node exactly on its target.
    EXPECT_NEAR(node->getPositionX(), 0, 0.2f);
    ease->update(1);
    EXPECT_EQ(node->getPositionX(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Eases, EaseTest,
    ::testing::Values(
        EaseCase{"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2); }},
        EaseCase{"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2); }},
        EaseCase{"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2); }},
        EaseCase{"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        EaseCase{"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        EaseCase{"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        EaseCase{"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        EaseCase{"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        EaseCase{"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        EaseCase{"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        EaseCase{"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }},
        EaseCase{"EaseExponentialIn",
                 [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        EaseCase{"EaseExponentialOut",
                 [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        EaseCase{"EaseExponentialInOut",
                 [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        EaseCase{"EaseQuadraticActionIn",
                 [](ActionInterval* a) { return EaseQuadraticActionIn::create(a); }},
        EaseCase{"EaseQuadraticActionOut",
                 [](ActionInterval* a) { return EaseQuadraticActionOut::create(a); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, MoveByAddsUpWithMovesMadeByOthers) {
    // One unit per tick, so x is 3 when the y is changed halfway through.
    node->runAction(MoveBy::create(0.1f, Vec2{6, 0}));
    frames(3);
    node->setPositionY(50);  // the game moves the node while the action runs
    frames(3);
    // The remaining ticks add to the position they find. An action that wrote its starting point
    // plus progress would throw the node's y back from 50.
    EXPECT_EQ(node->getPosition(), (Vec2{6, 50}));
}

TEST_F(ActionTest, RotateToTurnsTheShortWayRound) {
    node->setRotation(350);
    auto* rotate = RotateTo::create(1, 10);
    rotate->startWithTarget(node);
    rotate->update(0.5f);
    // From 350 to 10 the short way is +20, so halfway is 360, and the value is not wrapped to 0.
    // The long way, -340, would give 180 here.
    EXPECT_FLOAT_EQ(node->getRotation(), 360);
}

TEST_F(ActionTest, RepeatForeverRunsUntilStoppedByTag) {
    int calls = 0;
    Action* forever = RepeatForever::create(
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { ++calls; }), nullptr));
    forever->setTag(7);
    node->runAction(forever);
    // A round takes 3 ticks, so nine ticks hold three calls. The same nine ticks after the stop
    // would bring the count to 6 if the action were still running.
    frames(9);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getActionByTag(7), forever);
    node->stopActionByTag(7);
    frames(9);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
}

// The count goes 4, 3, 1, 0: one action stopped by its pointer, the two that share tag 3 together,
// then the untagged last one by stopAllActions().
TEST_F(ActionTest, StopByHandleTagAndAll) {
    Action* first = node->runAction(MoveBy::create(1, Vec2{1, 0}));
    Action* second = node->runAction(MoveBy::create(1, Vec2{1, 0}));
    second->setTag(3);
    Action* third = node->runAction(MoveBy::create(1, Vec2{1, 0}));
    third->setTag(3);
    node->runAction(MoveBy::create(1, Vec2{1, 0}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 4u);
    node->stopAction(first);
    node->stopAction(first);  // twice is harmless
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    node->stopAllActionsByTag(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACloneRunsOnItsOwn) {
    auto* original = Sequence::create(MoveBy::create(0.05f, Vec2{1, 0}), Hide::create(), nullptr);
    Node* other = Node::create();
    scene->addChild(other);
    node->runAction(original);
    // Cloned after the original was started on node, so the copy must not take over that target or
    // the progress. Both need 3 ticks, and Hide takes effect in the third, right after the move
    // ends.
    other->runAction(original->clone());
    frames(3);
    EXPECT_EQ(node->getPosition(), other->getPosition());
    EXPECT_FALSE(node->isVisible());
    EXPECT_FALSE(other->isVisible());
}

TEST_F(ActionTest, ActionsArePausedWithTheirTarget) {
    node->runAction(MoveBy::create(0.1f, Vec2{6, 0}));
    frames(3);
    node->pause();
    frames(10);
    // At one unit per tick, three ticks give 3, and the ten paused ticks add nothing. After
    // resume() the remaining three ticks complete the move, so paused time is not caught up.
    EXPECT_FLOAT_EQ(node->getPositionX(), 3);
    node->resume();
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 6);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWait) {
    Node* detached = Node::create();
    // Without a parent nothing else holds the node over the coming frames; the reference keeps it
    // alive until the scene takes it.
    RefPtr<Node> keep(detached);
    detached->runAction(MoveBy::create(0.05f, Vec2{1, 0}));
    frames(5);
    EXPECT_EQ(detached->getPositionX(), 0);
    // The move still needs its full 3 ticks from here: the five ticks spent outside the scene
    // count for nothing.
    scene->addChild(detached);
    frames(3);
    EXPECT_EQ(detached->getPositionX(), 1);
}

TEST_F(ActionTest, RemoveSelfInsideASequenceStopsTheRestAndFreesTheNodeCleanly) {
    frames(1);  // the pool lets go: the scene holds the only reference
    bool afterRemoval = false;
    // The removal on tick 3 drops the last reference to the node while its own sequence is still
    // being stepped. The call placed after it would run in that same tick if the sequence went on.
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                     CallFunc::create([&] { afterRemoval = true; }), nullptr));
    frames(5);
    // Asks the scene rather than node, whose pointer is no longer valid once the removal has freed
    // it.
    EXPECT_TRUE(scene->getChildren().empty());
    EXPECT_FALSE(afterRemoval);
}

TEST_F(ActionTest, AnActionStoppingItselfFromItsCallFuncIsSafe) {
    frames(1);
    int calls = 0;
    // The first call stops the very sequence that is running it. Both calls have zero length and
    // belong to the same tick, so a count of 1 shows that the sequence looks again before starting
    // its next part.
    Action* sequence = Sequence::create(CallFunc::create([&] {
                                            ++calls;
                                            node->stopAllActions();
                                        }),
                                        CallFunc::create([&] { ++calls; }), nullptr);
    node->runAction(sequence);
    frames(3);
    EXPECT_EQ(calls, 1);
}

// Whatever stops an action, it takes no further step, not even later in the same tick.
struct StopCase {
    const char* name;
    // Runs the actions on `node` and `other`; every step that should not happen logs "late".
    std::function<void(Node* node, Node* other, std::vector<std::string>& log)> start;
    // The log is compared whole: it catches a "late" step, and also a stop that never ran or ran
    // twice.
    std::vector<std::string> expected;
};

class StoppedActionTest : public ActionTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StoppedActionTest, StopsAtOnce) {
    Node* other = Node::create();
    scene->addChild(other);
    GetParam().start(node, other, log);
    // Four ticks reach past the 0.05 s delays, which end on the third, so a step that was not
    // stopped has time to log.
    frames(4);
    EXPECT_EQ(log, GetParam().expected);
}

// The text is copied into the call but the log is held by reference, so it has to outlive the
// action.
CallFunc* logging(std::vector<std::string>& log, const std::string& text) {
    return CallFunc::create([&log, text] { log.push_back(text); });
}

INSTANTIATE_TEST_SUITE_P(
    Actions, StoppedActionTest,
    ::testing::Values(StopCase{"ByAnEarlierActionOfTheSameNode",
                               [](Node* node, Node*, auto& log) {
                                   // Created before the stopping call so that the call can capture
                                   // its pointer, yet run after it. It is therefore stopped before
                                   // its first step, in the tick in which it would have logged.
                                   auto* later = Sequence::create(logging(log, "late"), nullptr);
                                   node->runAction(CallFunc::create([node, later, &log] {
                                       log.push_back("stop");
                                       node->stopAction(later);
                                   }));
                                   node->runAction(later);
                               },
                               {"stop"}},
                      StopCase{"ByAnActionOfAnotherNodeSteppedEarlierInTheTick",
                               [](Node* node, Node* other, auto& log) {
                                   // Both complete in the third tick; the node's actions step
                                   // first.
                                   node->runAction(Sequence::create(DelayTime::create(0.05f),
                                                                    CallFunc::create([other, &log] {
                                                                        log.push_back("stop");
                                                                        other->stopActionByTag(9);
                                                                    }),
                                                                    nullptr));
                                   Action* victim = other->runAction(Sequence::create(
                                       DelayTime::create(0.05f), logging(log, "late"), nullptr));
                                   // The stopping call above finds this action by tag when it
                                   // runs, so the tag can be set after that call was built, as
                                   // long as it is there before the third tick.
                                   victim->setTag(9);
                               },
                               {"stop"}},
                      StopCase{"FromInsideASpawnPart",
                               [](Node* node, Node*, auto& log) {
                                   // Both parts have zero length and would run in the same tick;
                                   // once the first has stopped everything, the spawn must not go
                                   // on to the second.
                                   node->runAction(Spawn::create(CallFunc::create([node, &log] {
                                                                     log.push_back("stop");
                                                                     node->stopAllActions();
                                                                 }),
                                                                 logging(log, "late"), nullptr));
                               },
                               {"stop"}},
                      StopCase{"RepeatForeverFromItsOwnCallFunc",
                               [](Node* node, Node*, auto& log) {
                                   // Two things could go wrong: the rest of the round runs and
                                   // logs "late", or a new round starts and logs "stop" again. A
                                   // single "stop" after four ticks rules out both.
                                   node->runAction(RepeatForever::create(
                                       Sequence::create(CallFunc::create([node, &log] {
                                                            log.push_back("stop");
                                                            node->stopAllActions();
                                                        }),
                                                        logging(log, "late"), nullptr)));
                               },
                               {"stop"}},
                      StopCase{"ByATimerBetweenTicks",
                               [](Node* node, Node*, auto& log) {
                                   Action* sequence = node->runAction(Sequence::create(
                                       DelayTime::create(0.05f), logging(log, "late"), nullptr));
                                   // Here the stop comes from outside the action step. The timer
                                   // of one tick fires before the delay ends on the third tick, so
                                   // the sequence is stopped while still waiting.
                                   node->scheduleOnce(
                                       [node, sequence, &log](float) {
                                           log.push_back("stop");
                                           node->stopAction(sequence);
                                       },
                                       kTick, "stopper");
                               },
                               {"stop"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActionTest, ActionAddedDuringTheActionStepFirstRunsOnTheNextTick) {
    int tick = 0;
    int ranOnTick = 0;
    node->schedule([&](float) { ++tick; }, "count");
    node->runAction(CallFunc::create(
        [&] { node->runAction(CallFunc::create([&] { ranOnTick = tick + 1; })); }));
    frames(3);
    // The outer call runs on tick 1 and adds the inner one, which reads a count of 1 and stores 2.
    // Stepping it within the same pass would store 1.
    EXPECT_EQ(ranOnTick, 2);
}

}  // namespace
