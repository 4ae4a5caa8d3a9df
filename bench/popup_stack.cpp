// Opening and closing a pop-up over a busy screen: the input routing pauses and resumes the
// listeners of about 3,000 nodes, and the shared widgets are shown by the pop-up's flags.
#include <benchmark/benchmark.h>

#include "bench/support/GameplayContent.h"
#include "bench/support/RunningScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/popups/SplashLayersManager.h"

namespace {

// The totals come to 10 x (1 + 30 x (1 + 10)) = 3,310 nodes and 10 x 30 = 300 touch listeners, one
// for each row node. Changing a count also changes what the benchmark names promise.
constexpr int kScreens = 10;
constexpr int kRowsPerScreen = 30;
constexpr int kNodesPerRow = 10;

class BenchPopup : public SplashLayer {
public:
    static BenchPopup* create() {
        return ve::createAutoreleasedWith<BenchPopup>(
            [](BenchPopup& popup) { return popup.init(Type::Info, true, true, true, true, true); });
    }
};

// Ten screens of 30 rows of 10 nodes each (3,310 nodes), every row listening for touches, and
// the stack's main layer over them.
class BusyScreens {
public:
    BusyScreens() {
        bench::loadGameplayContentOnce();
        ve::Scene* scene = bench::startRunningScene();
        ve::EventDispatcher* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        for (int screen = 0; screen < kScreens; ++screen) {
            ve::Layer* layer = ve::Layer::create();
            scene->addChild(layer);
            for (int row = 0; row < kRowsPerScreen; ++row) {
                ve::Node* rowNode = ve::Node::create();
                layer->addChild(rowNode);
                auto* listener = ve::EventListenerTouchOneByOne::create();
                // The callback declines the touch, and no touch is sent here anyway: the listener
                // exists so that the dispatcher has something to pause and resume.
                listener->onTouchBegan = [](ve::Touch*, ve::Event*) { return false; };
                dispatcher->addEventListenerWithSceneGraphPriority(listener, rowNode);
                for (int node = 0; node < kNodesPerRow; ++node) {
                    rowNode->addChild(ve::Node::create());
                }
            }
        }
        SplashLayersManager::create();
        scene->addChild(SplashLayersManager::getInstance()->getMainLayer());
        // Drains what building the tree left in the pool, so that the first timed clear does not
        // pay for thousands of nodes.
        ve::AutoreleasePool::getInstance()->clear();
    }
};

void setUpOnce() {
    // Built on the first call and kept for the whole process, so both benchmarks, and the
    // library's repeated calls of each with growing iteration counts, share one scene.
    static BusyScreens screens;
}

void PushAndPopOverAScreenOf3000Nodes(benchmark::State& state) {
    setUpOnce();
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    for (auto _ : state) {
        // The pop undoes the push, so every iteration starts from the same stack depth. Building
        // the pop-up is part of the measured time.
        stack->pushLayer(BenchPopup::create());
        stack->popLastLayer();
        ve::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(PushAndPopOverAScreenOf3000Nodes)->Unit(benchmark::kMicrosecond);

void SecondPushAndPopOverAScreenOf3000Nodes(benchmark::State& state) {
    setUpOnce();
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    // This pop-up stays open beneath the timed ones, so each iteration goes from one open pop-up
    // to two and back.
    stack->pushLayer(BenchPopup::create());
    for (auto _ : state) {
        stack->pushLayer(BenchPopup::create());
        stack->popLastLayer();
        ve::AutoreleasePool::getInstance()->clear();
    }
    // Takes the underlying pop-up off again: the stack outlives this function, and the next run
    // would otherwise start one level deeper.
    stack->popLastLayer();
}
BENCHMARK(SecondPushAndPopOverAScreenOf3000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
