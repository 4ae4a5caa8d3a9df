// One headless tick of each idle screen of the meta-game (home, map, level start, level results
// after its report) and the build of the level map, on the content pack in the SD class.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/support/LoadedGame.h"
#include "bench/support/RunningScene.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "game/data/Events.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/screens/LevelLayer.h"
#include "game/ui/screens/LevelUpLayer.h"
#include "game/ui/screens/UIHomeLayer.h"
#include "game/ui/screens/UIMapLayer.h"

namespace {

constexpr float TICK = 1.0f / 60;

// The loading stages the screens read, once, over the content pack beside the program and a
// writable folder of its own.
void loadContent() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    ve::Log::setMinimumLevel(ve::LogLevel::Error);
    bench::loadToStrings("velmora-bench-screens");
}

// Ticks a running scene that holds one screen, shown as the root scene shows it.
void tickScreen(benchmark::State& state, const std::function<ve::Node*()>& showScreen) {
    loadContent();
    ve::Scene* scene = bench::startRunningScene();
    SplashLayersManager::resetInstance();
    scene->addChild(SplashLayersManager::create()->getMainLayer());
    scene->addChild(showScreen());
    ve::Director* director = ve::Director::getInstance();
    for (int i = 0; i < 600; ++i) {  // past every animation of its showing
        director->mainLoop(TICK);
    }
    for (auto _ : state) {
        director->mainLoop(TICK);
    }
}

void BM_HomeTick(benchmark::State& state) {
    tickScreen(state, [] {
        UIHomeLayer* home = UIHomeLayer::create();
        home->setVisible(true);
        return home;
    });
}
BENCHMARK(BM_HomeTick);

void BM_MapTick(benchmark::State& state) {
    tickScreen(state, [] {
        UIMapLayer* map = UIMapLayer::create();
        map->setVisible(false);
        map->setVisible(true);
        map->setTouchEnabled(true);
        return map;
    });
}
BENCHMARK(BM_MapTick);

void BM_LevelStartTick(benchmark::State& state) {
    tickScreen(state, [] {
        LevelLayer* start = LevelLayer::create();
        start->setVisible(true);
        start->setLevel(1, true);
        return start;
    });
}
BENCHMARK(BM_LevelStartTick);

void BM_LevelResultsTick(benchmark::State& state) {
    static GameSessionStatistics statistics;
    statistics.setLevel(1);
    statistics.setTime(40);
    statistics.setScores(900);
    tickScreen(state, [] {
        LevelUpLayer* results = LevelUpLayer::create();
        results->Appear(&statistics);
        return results;
    });
}
BENCHMARK(BM_LevelResultsTick);

void BM_MapBuild(benchmark::State& state) {
    loadContent();
    bench::startRunningScene();
    for (auto _ : state) {
        ve::RefPtr<UIMapLayer> map = UIMapLayer::create();
        benchmark::DoNotOptimize(map.get());
    }
}
BENCHMARK(BM_MapBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
