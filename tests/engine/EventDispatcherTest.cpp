/*
 * Checks the order in which the director's event dispatcher calls its listeners and what happens
 * when listeners change the registrations in the middle of a dispatch. Most listeners come from
 * one helper that appends a label to the shared log and then runs an optional action, such as
 * removing a listener or dispatching again. The log then shows who was called, how often and in
 * what order.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

namespace {

using namespace ve;

class EventDispatcherTest : public ve::testing::EngineTest {
protected:
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // Registers a listener that logs its label and returns it, so a test can remove or disable it
    // later. The label is logged before the extra action runs, so whatever a nested dispatch logs
    // comes after it.
    EventListenerCustom* listen(const std::string& name, int priority, const std::string& label,
                                std::function<void()> also = nullptr) {
        // Label and action are captured by value, because the closure outlives this call.
        auto* listener = EventListenerCustom::create(name, [this, label, also](EventCustom*) {
            log.push_back(label);
            if (also) {
                also();
            }
        });
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
};

// Registration order is deliberately mixed, so the expected order can only come from sorting. "2a"
// stays ahead of "2b" because it was registered first, and the listener of "other" isn't called.
TEST_F(EventDispatcherTest, ListenersRunByAscendingPriorityThenRegistrationOrder) {
    listen("hit", 2, "2a");
    listen("hit", -1, "-1");
    // No priority is given here; the result shows that it runs at 1, after "-1" and ahead of "1
    // later", which was registered after it at the same priority.
    dispatcher()->addCustomEventListener("hit", [&](EventCustom*) { log.push_back("1 default"); });
    listen("hit", 2, "2b");
    listen("hit", 1, "1 later");
    listen("other", 1, "other");
    dispatcher()->dispatchCustomEvent("hit");
    EXPECT_EQ(log, (std::vector<std::string>{"-1", "1 default", "1 later", "2a", "2b"}));
}

// The payload is passed on as the same untyped pointer, so the listener sees the address of the
// caller's variable.
TEST_F(EventDispatcherTest, PayloadIsHandedToEveryListener) {
    int payload = 7;
    void* seen = nullptr;
    std::string name;
    dispatcher()->addCustomEventListener("hit", [&](EventCustom* event) {
        seen = event->getUserData();
        name = event->getEventName();
    });
    dispatcher()->dispatchCustomEvent("hit", &payload);
    EXPECT_EQ(seen, &payload);
    EXPECT_EQ(name, "hit");
}

TEST_F(EventDispatcherTest, ListenerRemovingItselfKeepsItsClosureAliveUntilItReturns) {
    EventListenerCustom* self = nullptr;
    // A heap string in the closure: ASan reports it if the closure died during its own call.
    const std::string label(64, 'x');
    // self is captured by reference because it gets its value only when this call returns, before
    // the first dispatch.
    self = dispatcher()->addCustomEventListener("hit", [&, label](EventCustom*) {
        dispatcher()->removeEventListener(self);
        dispatcher()->removeEventListener(self);  // twice is harmless
        log.push_back(label);
    });
    dispatcher()->dispatchCustomEvent("hit");
    dispatcher()->dispatchCustomEvent("hit");
    // The first dispatch logs once and removes the listener, so the second finds nobody to call.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(dispatcher()->getListenerCount("hit"), 0u);
}

TEST_F(EventDispatcherTest, ListenerRemovedDuringADispatchIsNotCalledLaterInIt) {
    EventListenerCustom* later = nullptr;
    // The reference to later is filled in by the next statement; a copy taken here would still be
    // null when the listener runs.
    listen("hit", 1, "first", [&] { dispatcher()->removeEventListener(later); });
    later = listen("hit", 2, "later");
    dispatcher()->dispatchCustomEvent("hit");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}

// A dispatch does not pick up listeners added while it runs, even when their priority would put
// them after the current one.
TEST_F(EventDispatcherTest, ListenerAddedDuringADispatchIsFirstCalledByTheNextOne) {
    bool added = false;
    listen("hit", 1, "first", [&] {
        // Without this flag each dispatch would add one more listener.
        if (!added) {
            added = true;
            listen("hit", 2, "added");
        }
    });
    dispatcher()->dispatchCustomEvent("hit");
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    dispatcher()->dispatchCustomEvent("hit");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "added"}));
}

// Nesting is depth first: "outer 1" sets off the whole of "inner", which itself waits for
// "innermost", before "outer 2" gets its turn.
TEST_F(EventDispatcherTest, NestedDispatchRunsToTheEndBeforeTheOuterGoesOn) {
    listen("outer", 1, "outer 1", [&] { dispatcher()->dispatchCustomEvent("inner"); });
    listen("outer", 2, "outer 2");
    listen("inner", 1, "inner 1", [&] { dispatcher()->dispatchCustomEvent("innermost"); });
    listen("inner", 2, "inner 2");
    listen("innermost", 1, "innermost");
    dispatcher()->dispatchCustomEvent("outer");
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer 1", "inner 1", "innermost", "inner 2", "outer 2"}));
    EXPECT_FALSE(dispatcher()->isInDispatch());
}

// The removal has to hold at both levels: neither the nested dispatch nor the outer one, when it
// resumes, may call the victim. "first" is logged once by each.
TEST_F(EventDispatcherTest, NestedDispatchOfTheSameEventSkipsWhatTheOuterRemoved) {
    EventListenerCustom* victim = nullptr;
    int depth = 0;
    listen("hit", 1, "first", [&] {
        // Only the outermost call removes and dispatches again; without the depth check the
        // listener would call itself without end.
        if (depth++ == 0) {
            dispatcher()->removeEventListener(victim);
            dispatcher()->dispatchCustomEvent("hit");
        }
    });
    victim = listen("hit", 2, "victim");
    dispatcher()->dispatchCustomEvent("hit");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheDispatch) {
    // Built by hand because listen() does not hand the event to its action, and stopping needs the
    // event.
    dispatcher()->addEventListenerWithFixedPriority(
        EventListenerCustom::create("hit",
                                    [&](EventCustom* event) {
                                        log.push_back("stopper");
                                        event->stopPropagation();
                                    }),
        1);
    listen("hit", 2, "behind");
    dispatcher()->dispatchCustomEvent("hit");
    EXPECT_EQ(log, (std::vector<std::string>{"stopper"}));
}

// Removal goes by event name and takes both listeners of "hit" while "other" still fires.
TEST_F(EventDispatcherTest, RemovingAllListenersOfAnEventLeavesOthers) {
    listen("hit", 1, "hit a");
    listen("hit", 1, "hit b");
    listen("other", 1, "other");
    dispatcher()->removeCustomEventListeners("hit");
    dispatcher()->dispatchCustomEvent("hit");
    dispatcher()->dispatchCustomEvent("other");
    EXPECT_EQ(log, (std::vector<std::string>{"other"}));
}

// The first dispatch is missed and the second is heard without registering again, so the log holds
// one entry.
TEST_F(EventDispatcherTest, DisabledListenerStaysRegisteredAndHearsNothing) {
    EventListenerCustom* listener = listen("hit", 1, "hit");
    listener->setEnabled(false);
    dispatcher()->dispatchCustomEvent("hit");
    listener->setEnabled(true);
    dispatcher()->dispatchCustomEvent("hit");
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventDispatcherTest, BadRegistrationsAreRefusedWithALogLine) {
    EventListenerCustom* listener = listen("hit", 1, "hit");
    // Had this been accepted, the listener would be registered twice and the dispatch below would
    // log two entries.
    dispatcher()->addEventListenerWithFixedPriority(listener, 3);  // already added
    dispatcher()->addEventListenerWithFixedPriority(EventListenerCustom::create("zero", {}), 0);
    dispatcher()->addEventListenerWithFixedPriority(nullptr, 1);
    dispatcher()->dispatchCustomEvent("hit");
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(dispatcher()->getListenerCount("zero"), 0u);
}

}  // namespace
