// The game's loading on the content pack, as the game boots: the whole boot of the delegate to
// the root scene (first launch and returning player), and each loading stage alone. Headless
// (no renderer: a picture's header gives its size) and with the pictures decoded as the window
// does (a renderer on the null device: sheets decode on worker threads from the first stage on).
// Arguments: the frame's width (360 SD, 720 HD, 1080 HDR) and whether pictures are decoded.
// Last, the decoding of each class's biggest sheet alone.
//
//   build/bin/bench_loading
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/app/GameDriver.h"
#include "game/app/LoadingLayer.h"
#include "game/app/LoadingStages.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui_base/AudioActionsManager.h"
#include "services/backend/GS.h"
#include "services/backend/IGSPlatform.h"
#include "services/backend/ScriptedBackend.h"
#include "services/host/JavaRegistry.h"

namespace {

const std::filesystem::path kContent =
    std::filesystem::path(VELMORA_SOURCE_DIR) / "build" / "bin" / "content";

std::filesystem::path writableFolder() {
    return std::filesystem::temp_directory_path() /
           ("velmora-bench-loading-" + std::to_string(getpid()));
}

// What one process of the game holds, dropped so the next boot starts as a new process.
void resetProcess() {
    backend::GS::resetInstance();
    backend::IGSPlatform::resetInstance();
    PlayerDataManager::resetInstance();
    AchievementsManager::resetInstance();
    AudioActionsManager::resetInstance();
    StringsManager::resetInstance();
    BuffsManager::resetInstance();
    host::JavaRegistry::resetInstance();
    ve::Director::resetInstance();
    ve::AutoreleasePool::getInstance()->clear();
    Cache::reset();
    FormulaManager::resetInstance();
    ve::SpriteFrameCache::resetInstance();
    ve::TextureCache::resetInstance();
    ve::AudioEngine::resetInstance();
    ve::FileUtils::resetInstance();
    LoadingLayer::resetProcessState();
}

// A new process on a frame of the given width (10:16), decoding pictures when asked.
void startProcess(float frameWidth, bool decodePictures, bool firstLaunch) {
    resetProcess();
    if (firstLaunch) {
        std::filesystem::remove_all(writableFolder());
    }
    std::filesystem::create_directories(writableFolder());
    ve::FileUtils::getInstance()->setSearchPaths({kContent.string()});
    ve::FileUtils::getInstance()->setWritablePath(writableFolder().string());
    ve::Director* director = ve::Director::getInstance();
    director->setOpenGLView(ve::HeadlessGLView::create("Game", {frameWidth, frameWidth * 1.6f}));
    if (decodePictures) {
        director->setRenderer(std::make_unique<ve::Renderer>());
    }
}

AppDelegate::Options benchOptions() {
    AppDelegate::Options options;
    options.desktopServices = false;
    options.backendTransport = std::make_shared<backend::ScriptedBackend>();
    return options;
}

// The boot of the game: launch, then frames of 1/60 s until the root scene runs.
void bootToRootScene(benchmark::State& state, bool firstLaunch) {
    const auto frameWidth = static_cast<float>(state.range(0));
    const bool decode = state.range(1) != 0;
    ve::Log::setMinimumLevel(ve::LogLevel::Warning);
    if (!firstLaunch) {  // a player file of this version exists
        startProcess(frameWidth, decode, true);
        GameDriver driver(benchOptions());
        driver.launch();
        driver.runToRootScene();
    }
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        startProcess(frameWidth, decode, firstLaunch);
        state.ResumeTiming();
        GameDriver driver(benchOptions());
        driver.launch();
        if (!driver.runToRootScene()) {
            state.SkipWithError("the root scene was not reached");
            break;
        }
        frames = driver.loadingFrames();
        state.PauseTiming();
        resetProcess();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.SetLabel(std::string(Settings::resType) + (decode ? " decoded" : " headless"));
    ve::Log::setMinimumLevel(ve::LogLevel::Debug);
}

void BM_BootFirstLaunch(benchmark::State& state) {
    bootToRootScene(state, true);
}
void BM_BootReturningPlayer(benchmark::State& state) {
    bootToRootScene(state, false);
}

// Each stage alone, in order, on one boot per iteration: milliseconds per stage as counters.
void BM_Stages(benchmark::State& state) {
    const auto frameWidth = static_cast<float>(state.range(0));
    const bool decode = state.range(1) != 0;
    ve::Log::setMinimumLevel(ve::LogLevel::Warning);
    std::array<double, LoadingStages::kFinalStage> milliseconds{};
    for (auto _ : state) {
        startProcess(frameWidth, decode, true);
        AppDelegate delegate(benchOptions());
        delegate.applicationDidFinishLaunching();  // the sheets start decoding with the screen
        for (int stage = 0; stage < LoadingStages::kFinalStage; ++stage) {
            const auto start = std::chrono::steady_clock::now();
            LoadingStages::run(stage);
            milliseconds[static_cast<size_t>(stage)] +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
        resetProcess();
    }
    for (int stage = 0; stage < LoadingStages::kFinalStage; ++stage) {
        const std::string name = (stage < 10 ? "s0" : "s") + std::to_string(stage) + " " +
                                 LoadingStages::describe(stage);
        state.counters[name] =
            milliseconds[static_cast<size_t>(stage)] / static_cast<double>(state.iterations());
    }
    state.SetLabel(std::string(Settings::resType) + (decode ? " decoded, ms" : " headless, ms"));
    ve::Log::setMinimumLevel(ve::LogLevel::Debug);
}

// The one sheet whose decoding the sheets' stage waits for longest: the class's biggest picture
// decoded and premultiplied on one thread (the others decode beside it on the other workers).
void BM_DecodeBiggestSheet(benchmark::State& state) {
    const char* resType = state.range(0) == 1080 ? "HDR" : state.range(0) == 720 ? "HD" : "SD";
    std::filesystem::path biggest;
    for (const auto& entry : std::filesystem::directory_iterator(kContent / "Textures" / resType)) {
        if (entry.path().extension() == ".png" &&
            (biggest.empty() || entry.file_size() > std::filesystem::file_size(biggest))) {
            biggest = entry.path();
        }
    }
    const auto bytes = biggest.empty()
                           ? std::nullopt
                           : ve::FileUtils::getInstance()->getContents(biggest.string());
    if (!bytes) {
        state.SkipWithError("the content pack is not built");
        return;
    }
    for (auto _ : state) {
        ve::Image image;
        if (!image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes->data()),
                                     bytes->size())) {
            state.SkipWithError("the sheet does not decode");
            break;
        }
        benchmark::DoNotOptimize(image.getData().data());
    }
    state.SetLabel(std::string(resType) + " " + biggest.filename().string());
}

void classesAndModes(benchmark::internal::Benchmark* bench) {
    for (const int width : {360, 720, 1080}) {
        for (const int decode : {0, 1}) {
            bench->Args({width, decode});
        }
    }
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BootFirstLaunch)->Apply(classesAndModes);
BENCHMARK(BM_BootReturningPlayer)->Apply(classesAndModes);
BENCHMARK(BM_Stages)->Apply(classesAndModes)->Iterations(3);
BENCHMARK(BM_DecodeBiggestSheet)->Arg(360)->Arg(720)->Arg(1080)->Unit(benchmark::kMillisecond);

}  // namespace
