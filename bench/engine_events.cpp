// Dispatching a custom event to 100 fixed-priority listeners, and a tap through a scene of
// 100 node-bound touch listeners.
#include <benchmark/benchmark.h>

#include "bench/support/RunningScene.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Two benchmarks time the delivery of events, with all listeners registered before the timed loop
// starts. The first sends one named event whose payload pointer each listener checks. The second
// sends a began and ended pair at one fixed point to listeners bound to overlapping nodes of a
// running scene. Both end by resetting the Director, so the next benchmark does not inherit their
// listeners.
void BM_DispatchCustomEvent(benchmark::State& state) {
    ve::Director::resetInstance();
    ve::EventDispatcher* dispatcher = ve::Director::getInstance()->getEventDispatcher();
    int calls = 0;
    for (int64_t index = 0; index < state.range(0); ++index) {
        dispatcher->addCustomEventListener("on_insect_eaten", [&calls](ve::EventCustom* event) {
            calls += event->getUserData() != nullptr ? 1 : 0;
        });
    }
    // Only the address is used: a non-null pointer is what makes each listener add 1.
    int payload = 0;
    for (auto _ : state) {
        dispatcher->dispatchCustomEvent("on_insect_eaten", &payload);
    }
    benchmark::DoNotOptimize(calls);
    // Counts listener calls rather than dispatches: 100 per iteration with Arg(100).
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ve::Director::resetInstance();
}
BENCHMARK(BM_DispatchCustomEvent)->Arg(100);

void BM_DispatchTapThroughNodes(benchmark::State& state) {
    ve::Scene* scene = bench::startRunningScene();
    ve::Director* director = ve::Director::getInstance();
    for (int64_t index = 0; index < state.range(0); ++index) {
        auto* node = ve::Node::create();
        node->setContentSize({10, 10});
        scene->addChild(node);
        auto* listener = ve::EventListenerTouchOneByOne::create();
        // Each hit-tests and none claims, so every tap goes through all of them.
        listener->onTouchBegan = [node](ve::Touch* touch, ve::Event*) {
            const ve::Vec2 local = node->convertTouchToNodeSpace(touch);
            benchmark::DoNotOptimize(ve::Rect{0, 0, 10, 10}.containsPoint(local));
            return false;
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
    // One frame of zero length, so that first-frame work stays out of the timed loop.
    director->mainLoop(0);
    ve::EventDispatcher* dispatcher = director->getEventDispatcher();
    for (auto _ : state) {
        dispatcher->dispatchTouchBegan(0, {5, 5});
        // Ends the touch just begun, so the next iteration starts with a new one.
        dispatcher->dispatchTouchEnded(0, {5, 5});
    }
    ve::Director::resetInstance();
}
BENCHMARK(BM_DispatchTapThroughNodes)->Arg(100);

}  // namespace
