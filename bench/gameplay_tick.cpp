// One tick of a busy session on the headless back end: 30 insects flying their patterns, the
// plant attacking without pause, reward particles in flight; and the same session with buffs
// (slow motion on every insect, the lamp, couples, a hunting cannibal, armour), each started
// again as it ends.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/GameplayContent.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"
#include "game/gameplay/buffs/BuffDispatchGroup.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/insects/InsectsMap.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/plant/SatietyScale.h"
#include "game/gameplay/session/ScorerWidget.h"
#include "game/gameplay/session/TimerWidget.h"

namespace {

// Times frames of play without the gameplay layer. BusySession itself wires the plant, the satiety
// scale, the timer, the score and a map of insects to one scene, and a listener puts a new insect
// in the place of each of its own that has died. BuffedSession adds a spawner that shares the same
// map and restarts ended buffs before each ordinary step. runTicks builds either session outside
// the timing, calls step() in the loop and reports how many buffs and insects are left.
constexpr float TICK = 1.0f / 60;
constexpr int INSECTS = 30;

class BusySession {
public:
    explicit BusySession(unsigned level = 6) {
        ve::Random::seed(11);
        // The level is chosen and edited before the plant is created and updates its settings from
        // the cache, so no part of the session starts with the original hunger or time limit.
        level_ = Cache::setCurrentLevel(level);
        level_->satietySpeed = 0;
        level_->stars[0].time = 0;
        level_->maxSatiety = 1000000;
        ve::Director::resetInstance();
        scene_ = ve::Scene::create();
        ve::Director::getInstance()->runWithScene(scene_.get());
        ve::Director::getInstance()->mainLoop(0);
        buffs_ = BuffsManager::create();
        scene_->addChild(buffs_->getBuffsLayer());
        scale_ = SatietyScale::create();
        timer_ = TimerWidget::create();
        scorer_ = ScorerWidget::create();
        scene_->addChild(scale_.get());
        scene_->addChild(timer_.get());
        scene_->addChild(scorer_.get());
        plant_ = Plant::create(Cache::getPlantSettings("Plant1"));
        plant_->setInsects(&insects_);
        plant_->setSatietyScale(scale_.get());
        plant_->setTimerWidget(timer_.get());
        plant_->setScoreWidget(scorer_.get());
        scene_->addChild(plant_);
        buffs_->setPlant(plant_);
        // Bounded, so a plant that stays in its creating state costs 30 ticks and does not hang
        // the benchmark.
        for (int step = 0; step < 30 && plant_->isCreating(); ++step) {
            tick();
        }
        plant_->updateGeneralSettingsFromCache();
        plant_->beginPlay();
        // Usual insects only: an eaten bonus would run its buff in the plain session.
        for (const AvailableInsectData& available : level_->availableInsects) {
            const InsectType type = Cache::getInsectsSettings()->getInsectType(available.name);
            if (!available.paid && type == InsectType::Usual) {
                // A kind for which the level has no settings is skipped. At least one has to
                // remain, because addInsect divides by the size of kinds_.
                if (const auto* settings = level_->insectsSettings.getInsectSettings(
                        type, available.name, available.subtype)) {
                    kinds_.push_back(*settings);
                }
            }
        }
        // The listener captures `this`, so the destructor has to remove it before the session's
        // members go.
        endedDying_ = ve::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            Events::INSECT_ENDED_DYING, [this](ve::EventCustom* event) {
                Insect* insect =
                    static_cast<Events::InsectEndedDyingData*>(event->getUserData())->insect;
                // The insect leaves the map and the scene below, which may drop the last
                // references to it; this one keeps it alive until the handler ends.
                ve::RefPtr<Insect> keep(insect);
                // Read first, as the order is both the key to erase and the place that the
                // replacement takes.
                const uint16_t order = insect->getOrder();
                insects_.erase(order);
                insect->removeFromParent();
                // The buffs' own insects (couples, the cannibal) are not replaced.
                if (order <= INSECTS) {
                    addInsect(order);
                }
            });
        // Orders 1 to 30 are the session's own places. The handler above tells them by this range
        // from insects that the buffs bring.
        for (uint16_t order = 1; order <= INSECTS; ++order) {
            addInsect(order);
        }
        // Two seconds of plain ticks, not steps: the session orders no attack and sends no reward
        // group here, and ticks_ is still 0 when the measuring begins.
        for (int step = 0; step < 120; ++step) {
            tick();
        }
    }

    ~BusySession() {
        // Buffs are removed while the plant, the insects and the scene still exist. The listener
        // goes before the map is emptied, so that nothing in the teardown can bring in a
        // replacement.
        buffs_->removeAllBuffs();
        ve::Director::getInstance()->getEventDispatcher()->removeEventListener(endedDying_.get());
        insects_.clear();
        BuffsManager::resetInstance();
        scene_ = nullptr;
        ve::Director::resetInstance();
    }

    uint16_t runningBuffs() const { return buffs_->getAmountBuffs(); }
    size_t insectsInPlay() const { return insects_.size(); }

    void step() {
        if (plant_->isIdling()) {
            plant_->attack();
        }
        // Three groups a second at 60 ticks: the first leaves on the 20th step, the next on the
        // 40th.
        if (++ticks_ % 20 == 0) {
            BuffDispatchGroup* group = BuffDispatchGroup::create(BuffDispatchColor::Random);
            scene_->addChild(group);
            group->dispatch({100, 150}, scale_->getSatietySliderPosition());
        }
        tick();
    }

protected:
    static void tick() { ve::Director::getInstance()->mainLoop(TICK); }

    void addInsect(uint16_t order) {
        // The kind follows from the order alone, so a replacement is of the same kind as the
        // insect it follows and the mix stays constant. With four kinds, order 6 is always kind 2.
        const InsectSettings& settings = kinds_[order % kinds_.size()];
        Insect* insect = Insect::create(settings, order, true);
        insect->setGrade(1);
        // Far longer than any run, so that an insect does not leave because its flying time is
        // over.
        insect->setMaxFlyTime(1e9f);
        scene_->addChild(insect);
        insects_[order] = insect;
    }

    LevelData* level_ = nullptr;
    BuffsManager* buffs_ = nullptr;
    ve::RefPtr<ve::Scene> scene_;
    ve::RefPtr<SatietyScale> scale_;
    ve::RefPtr<TimerWidget> timer_;
    ve::RefPtr<ScorerWidget> scorer_;
    Plant* plant_ = nullptr;
    InsectsMap insects_;
    std::vector<InsectSettings> kinds_;
    ve::RefPtr<ve::EventListenerCustom> endedDying_;
    int ticks_ = 0;
};

// The busy session of level 20 with the buffs that work every tick, each started again when it
// ends. A spawner over the session's map builds the cannibal and the couples; it is not started,
// so the session itself replaces every insect that goes.
class BuffedSession : public BusySession {
public:
    // The base constructor finishes its warm-up before the spawner is set up, so no buff is
    // started until the first step(), which is already timed.
    BuffedSession() : BusySession(20) {
        spawner_.setInsectsLayer(scene_.get());
        spawner_.setInsects(&insects_);
        spawner_.setPlant(plant_);
        spawner_.setBuffsManager(buffs_);
        spawner_.updateDataFromCache();
        buffs_->setInsectsManager(&spawner_);
        for (const char* carrier : {"Dragonfly", "Moth", "Lovebug", "Beetle"}) {
            // Takes a copy of the first buff of each carrier. Level 20 must list all four as free
            // bonuses of subtype 1 with at least one buff, since the result is used unchecked.
            carriers_.push_back(bonusSettings(carrier)->buffs.front());
        }
    }

    void step() {
        for (const BuffSettings& buff : carriers_) {
            // Asked at every step, so a buff that has ended is started again on the next step, and
            // one that is still running is not doubled.
            if (buffs_->getBuffs(buff.type, nullptr).empty()) {
                buffs_->executeBuff(buff, nullptr);
            }
        }
        // The cannibal comes with an insect, not through executeBuff. If the spawner returns null,
        // the next step tries again.
        if (buffs_->getBuffs(BuffType::Cannibal, nullptr).empty()) {
            if (Insect* mantis = spawner_.addInsect(*bonusSettings("Mantis"), true)) {
                mantis->setMaxFlyTime(1e9f);
            }
        }
        // Runs after the restarts, so that the buffs are in place for the tick being measured.
        BusySession::step();
    }

private:
    const InsectSettings* bonusSettings(const std::string& name) const {
        return level_->insectsSettings.getInsectSettings(InsectType::FreeBonus, name, 1);
    }

    InsectsManager spawner_;
    std::vector<BuffSettings> carriers_;
};

// step() is not virtual: BuffedSession hides the one of its base, and the template argument
// decides which is called.
template <typename Session>
void runTicks(benchmark::State& state) {
    // Must come before the session, whose constructor already takes the level and the plant's
    // settings from the cache.
    bench::loadGameplayContentOnce();
    Session session;
    for (auto _ : state) {
        session.step();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["buffs_at_end"] = session.runningBuffs();
    // The spawner works on the same map, so with buffs this can be more than 30.
    state.counters["insects_at_end"] = static_cast<double>(session.insectsInPlay());
    // Rates inverted: seconds per (iterations x scale), so microseconds per tick, and the tick's
    // share in percent of a 16.7 ms frame.
    state.counters["frame_share_percent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (1.0 / 60) / 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // For 500 iterations in 1 s the value is 0.0005, which inverts to 2,000 us a tick; the share
    // above gives 12 percent.
    state.counters["us_per_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
void BM_BusySessionTick(benchmark::State& state) {
    runTicks<BusySession>(state);
}
BENCHMARK(BM_BusySessionTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BusySessionWithBuffsTick(benchmark::State& state) {
    runTicks<BuffedSession>(state);
}
BENCHMARK(BM_BusySessionWithBuffsTick)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
