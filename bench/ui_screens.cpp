// Showing each of the pause, shop, settings, collection and achievements screens from hidden, and
// one frame with it shown, on the headless back end over the content pack.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/support/LoadedGame.h"
#include "bench/support/RunningScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/Cache.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/screens/CollectionLayer.h"
#include "game/ui/screens/SettingsLayer.h"
#include "game/ui/screens/ShopLayer.h"
#include "game/ui/screens/UIAchievementsLayer.h"
#include "game/ui/screens/UIPauseLayer.h"

namespace {

constexpr float kTick = 1.0f / 60;

// Loads the content for the first benchmark that runs; the flag makes later calls return at once.
// The benchmarks can be filtered, so each one gets here by itself and none relies on another
// having booted the game.
void bootGame() {
    static bool booted = false;
    if (booted) {
        return;
    }
    booted = true;
    ve::Log::setMinimumLevel(ve::LogLevel::Error);
    bench::loadToStrings("velmora-bench-ui");
}

// Shows the screen from hidden, then, in the second benchmark, runs frames with it shown.
template <typename Screen>
void showFromHidden(benchmark::State& state, std::function<void(Screen*, bool)> show) {
    bootGame();
    ve::Scene* scene = bench::startRunningScene();
    scene->addChild(SplashLayersManager::create()->getMainLayer());
    Screen* screen = Screen::create();
    scene->addChild(screen);
    for (auto _ : state) {
        // Hiding first makes the next call a real change from hidden to shown; without it, every
        // iteration after the first would show a screen that is already visible. Both calls are
        // timed.
        show(screen, false);
        show(screen, true);
    }
    // Placed after the loop, so releasing what the calls left in the pool is not part of the
    // result.
    ve::AutoreleasePool::getInstance()->clear();
}

// The screen is shown once, outside the timing, and the loop then measures whole director frames.
// No frames are run in between, so whatever showing the screen sets going falls into the first
// timed ones.
template <typename Screen>
void frameShown(benchmark::State& state, std::function<void(Screen*, bool)> show) {
    bootGame();
    ve::Scene* scene = bench::startRunningScene();
    scene->addChild(SplashLayersManager::create()->getMainLayer());
    Screen* screen = Screen::create();
    scene->addChild(screen);
    show(screen, true);
    ve::Director* director = ve::Director::getInstance();
    for (auto _ : state) {
        director->mainLoop(kTick);
    }
    ve::AutoreleasePool::getInstance()->clear();
}

// Adapts the pause screen, whose setVisible takes three more values, to the (screen, visible) form
// the templates call. The values are fixed, so each show does the same work.
void showPause(UIPauseLayer* pause, bool visible) {
    pause->setVisible(visible, 120, 45, 900);
}
// The same adapter for screens whose setVisible needs only the flag.
template <typename Screen>
void showPlain(Screen* screen, bool visible) {
    screen->setVisible(visible);
}

void BM_ShowPause(benchmark::State& state) {
    bootGame();  // before the level is chosen: the store holds the levels from then on
    Cache::setCurrentLevel(3);
    // The screen type has to be spelled out: it cannot be deduced from a plain function passed to
    // a std::function parameter. The bootGame call inside returns at once here.
    showFromHidden<UIPauseLayer>(state, showPause);
}
void BM_FramePause(benchmark::State& state) {
    frameShown<UIPauseLayer>(state, showPause);
}
void BM_ShowShop(benchmark::State& state) {
    showFromHidden<ShopLayer>(state, showPlain<ShopLayer>);
}
void BM_FrameShop(benchmark::State& state) {
    frameShown<ShopLayer>(state, showPlain<ShopLayer>);
}
void BM_ShowSettings(benchmark::State& state) {
    showFromHidden<SettingsLayer>(state, showPlain<SettingsLayer>);
}
void BM_FrameSettings(benchmark::State& state) {
    frameShown<SettingsLayer>(state, showPlain<SettingsLayer>);
}
void BM_ShowCollection(benchmark::State& state) {
    showFromHidden<CollectionLayer>(state, showPlain<CollectionLayer>);
}
void BM_FrameCollection(benchmark::State& state) {
    frameShown<CollectionLayer>(state, showPlain<CollectionLayer>);
}
void BM_ShowAchievements(benchmark::State& state) {
    showFromHidden<UIAchievementsLayer>(state, showPlain<UIAchievementsLayer>);
}
void BM_FrameAchievements(benchmark::State& state) {
    frameShown<UIAchievementsLayer>(state, showPlain<UIAchievementsLayer>);
}

}  // namespace

// Benchmarks run in the order they are registered, so each screen's showing time is reported just
// before its frame time.
BENCHMARK(BM_ShowPause);
BENCHMARK(BM_FramePause);
BENCHMARK(BM_ShowShop);
BENCHMARK(BM_FrameShop);
BENCHMARK(BM_ShowSettings);
BENCHMARK(BM_FrameSettings);
BENCHMARK(BM_ShowCollection);
BENCHMARK(BM_FrameCollection);
BENCHMARK(BM_ShowAchievements);
BENCHMARK(BM_FrameAchievements);
