// The saves of the player's two files over a long run, written to the disk as the game writes
// them (enciphered, atomic) after the loading stages on the content pack: the heap the process
// holds above its size before the first save, after 10, 1,000 and 5,000 saves of each file (the
// goal: 5,000 within 1 MB of 10), and one save's time.
//
//   build/bin/bench_player_saves
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <functional>

#include "bench/support/LoadedGame.h"
#include "engine/base/Log.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/achievements/AchievementsManager.h"

namespace {

constexpr int kCheckpoints[] = {10, 1000, 5000};

void loadOnce() {
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        ve::Log::setMinimumLevel(ve::LogLevel::Error);
        bench::loadToStrings("velmora-bench-player-saves");
    }
}

std::function<bool()> saveOf(int file) {
    if (file == 0) {
        return [] { return PlayerDataManager::getInstance()->writeDataToFile(""); };
    }
    return [] { return AchievementsManager::getInstance()->saveUserData(""); };
}

// Argument: 0 the player file, 1 the achievements file.
void BM_HeapAfterSaves(benchmark::State& state) {
    loadOnce();
    const std::function<bool()> save = saveOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        int saved = 0;
        for (const int checkpoint : kCheckpoints) {
            for (; saved < checkpoint; ++saved) {
                if (!save()) {
                    state.SkipWithError("a save failed");
                    return;
                }
            }
            state.counters["heap_after_" + std::to_string(checkpoint)] =
                static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
        }
    }
    state.counters["kept_document"] = static_cast<double>(
        state.range(0) == 0 ? PlayerDataManager::getInstance()->keptDocumentBytes()
                            : AchievementsManager::getInstance()->keptDocumentBytes());
}
BENCHMARK(BM_HeapAfterSaves)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OneSave(benchmark::State& state) {
    loadOnce();
    const std::function<bool()> save = saveOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(save());
    }
}
BENCHMARK(BM_OneSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
