// One scheduler tick over 10,000 nodes that each have a per-tick update and a running action.
#include <benchmark/benchmark.h>

#include "bench/support/RunningScene.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace {

// A node that moves right by the tick's length on every update gives the scheduler a cheap method
// to call, so the benchmark below mostly measures the engine's own cost per node. Scene and nodes
// are set up once, then only ticks are timed.
class Walker : public ve::Node {
public:
    VE_CREATE_FUNC(Walker)
    void update(float dt) override { setPositionX(getPositionX() + dt); }
};

void BM_SchedulerTickOverNodes(benchmark::State& state) {
    ve::Scene* scene = bench::startRunningScene();
    ve::Director* director = ve::Director::getInstance();
    for (int64_t index = 0; index < state.range(0); ++index) {
        auto* walker = Walker::create();
        scene->addChild(walker);
        walker->scheduleUpdate();
        // Repeating forever keeps the load constant: one turn takes 60 ticks, then starts again.
        walker->runAction(ve::RepeatForever::create(ve::RotateBy::create(1, 360)));
    }
    director->mainLoop(0);
    ve::Scheduler* scheduler = director->getScheduler();
    for (auto _ : state) {
        // Calls the scheduler directly rather than mainLoop, leaving the rest of a frame untimed.
        scheduler->tick(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    ve::Director::resetInstance();
}
BENCHMARK(BM_SchedulerTickOverNodes)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
