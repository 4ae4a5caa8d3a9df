// One tick of a busy session through the gameplay layer on the headless back end: 30 insects
// flying their patterns, the plant attacking without pause, two background transitions and
// reward particles in flight.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/GameplayContent.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"
#include "game/gameplay/BackgroundManager.h"
#include "game/gameplay/buffs/BuffDispatchGroup.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/plant/SatietyScale.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/ui/popups/StackSessionPopups.h"

namespace {

// Times single frames of a complete gameplay layer held in a steady, crowded state. LayerSession
// builds the scene, the layer and a started session; its step() then refills what has run out and
// advances the director by one TICK, and the benchmark loop only calls step(). Setup and warm-up
// happen in the constructor, outside the timing. The destructor resets the shared managers because
// the benchmark library may run the function several times in one process.
constexpr float TICK = 1.0f / 60;
constexpr int INSECTS = 30;

// The gameplay layer playing level 6 with its hunger, time limit and level-up switched off; the
// spawner's insects topped up to 30, none leaving; two background transitions always running.
class LayerSession {
public:
    LayerSession() {
        ve::Random::seed(11);
        ve::Director::resetInstance();
        scene_ = ve::Scene::create();
        ve::Director::getInstance()->runWithScene(scene_.get());
        ve::Director::getInstance()->mainLoop(0);
        layer_ = HeadLayer::create();
        layer_->setSessionPopups(stackSessionPopups());
        scene_->addChild(layer_.get());
        plant_ = layer_->getPlant();
        for (int step = 0; step < 30 && !plant_->isPosing(); ++step) {
            tick();
        }
        layer_->startNewGameSession(6, false);
        // The level is edited after the session has started but before the plant updates its
        // settings from the cache, so that the plant plays with the changed values.
        LevelData* level = Cache::setCurrentLevel(6);
        level->satietySpeed = 0;
        level->stars[0].time = 0;
        level->maxSatiety = 1000000;
        plant_->updateGeneralSettingsFromCache();
        plant_->beginPlay();
        for (const AvailableInsectData& available : level->availableInsects) {
            if (!available.paid && available.name != "Wasp") {
                kinds_.push_back(available);
            }
        }
        // 120 steps are two seconds of play. A step adds at most one insect, so filling up can
        // take 30 of them, and reward groups start at steps 20, 40 and so on up to 120.
        for (int warm = 0; warm < 120; ++warm) {
            step();
        }
    }

    ~LayerSession() {
        // exitGame needs the layer alive. plant_ is a plain pointer got from the layer and is not
        // to be used once layer_ is released.
        layer_->exitGame(false);
        layer_ = nullptr;
        scene_ = nullptr;
        BuffsManager::resetInstance();
        BackgroundManager::resetInstance();
        ve::Director::resetInstance();
    }

    void step() {
        if (plant_->isIdling()) {
            plant_->attack();
        }
        if (layer_->getInsects().size() < INSECTS) {
            // added_ moves on even when addInsect returns null, so the next step tries another
            // kind; with four kinds the indices run 1, 2, 3, 0. kinds_ must not be empty, as its
            // size is the divisor.
            const AvailableInsectData& kind = kinds_[++added_ % kinds_.size()];
            if (Insect* insect =
                    layer_->getInsectsManager()->addInsect(kind.name, kind.subtype, true)) {
                insect->setMaxFlyTime(1e9f);
            }
        }
        BackgroundManager* background = BackgroundManager::getInstance();
        // The loop ends only when two events are listed, so it relies on runParallax adding to
        // them.
        while (background->getRunningEvents().size() < 2) {
            background->runParallax("Dragonfly");
        }
        if (++ticks_ % 20 == 0) {
            BuffDispatchGroup* group = BuffDispatchGroup::create(BuffDispatchColor::Random);
            scene_->addChild(group);
            group->dispatch({100, 150}, layer_->getSatietyScale()->getSatietySliderPosition());
        }
        // Comes last, so that all that was started above is already there for this frame.
        tick();
    }

private:
    static void tick() { ve::Director::getInstance()->mainLoop(TICK); }

    ve::RefPtr<ve::Scene> scene_;
    ve::RefPtr<HeadLayer> layer_;
    Plant* plant_ = nullptr;
    std::vector<AvailableInsectData> kinds_;
    size_t added_ = 0;
    int ticks_ = 0;
};

void BM_LayerSessionTick(benchmark::State& state) {
    bench::loadGameplayContentOnce();
    LayerSession session;
    for (auto _ : state) {
        session.step();
    }
    state.SetItemsProcessed(state.iterations());
    // Rates inverted: seconds per (iterations x scale), so microseconds per tick, and the tick's
    // share in percent of a 16.7 ms frame.
    state.counters["frame_share_percent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (1.0 / 60) / 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // For 1,000 iterations in 0.5 s the value is 0.001, and 0.5 / 0.001 gives 500 us a tick; the
    // share above gives 3 percent.
    state.counters["us_per_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LayerSessionTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
