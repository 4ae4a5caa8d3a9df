// Building each pop-up on the headless back end over the built content pack, as a screen builds
// one before it pushes it; and one push and pop of it on the stack.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/LoadedGame.h"
#include "bench/support/RunningScene.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/popups/SplashAchievementLayer.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashBuyHandful.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmBuyInsectsLayer.h"
#include "game/ui/popups/SplashConfirmBuyLayer.h"
#include "game/ui/popups/SplashConfirmChangeAccount.h"
#include "game/ui/popups/SplashConfirmExitLayer.h"
#include "game/ui/popups/SplashConfirmLogout.h"
#include "game/ui/popups/SplashConfirmRestartLayer.h"
#include "game/ui/popups/SplashInfoBonusesLayer.h"
#include "game/ui/popups/SplashInfoEnableAchievements.h"
#include "game/ui/popups/SplashInfoEnablePaidBonuses.h"
#include "game/ui/popups/SplashInfoMaxInsectsLevel.h"
#include "game/ui/popups/SplashInsectLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashOfferBuyBonuses.h"
#include "game/ui/popups/SplashOfferEnableBonuses.h"
#include "game/ui/popups/SplashOfferUpgradeInsects.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/SplashTooltipLayer.h"
#include "game/ui/popups/WaterOfferNode.h"
#include "game/ui/widgets/CaseWidget.h"

namespace {

using Factory = std::function<SplashLayer*()>;

// The loading stages the pop-ups read, once, with the player's data in a temporary folder, and
// a running scene holding the stack.
void prepareOnce() {
    // Google Benchmark may call a benchmark function several times while it settles on an
    // iteration count, and both functions below come through here, so the flag keeps the content
    // from being loaded again on each call.
    static bool prepared = false;
    if (prepared) {
        return;
    }
    prepared = true;
    ve::Log::setMinimumLevel(ve::LogLevel::Error);
    // Comes first because it resets the director: the loading and the stack that follow must
    // belong to the director and scene that the benchmarks then use.
    ve::Scene* scene = bench::startRunningScene();
    bench::loadToStrings("velmora-bench-popups");
    // The stack is created after the content is loaded and before getInstance() is asked for it.
    // Its main layer goes into the scene that is already running, so pushed pop-ups land in a live
    // tree.
    SplashLayersManager::create();
    scene->addChild(SplashLayersManager::getInstance()->getMainLayer());
}

// Times one make() together with the clearing of the autorelease pool. The preparation stays
// outside the loop, so loading the content is not in the figure.
void buildPopup(benchmark::State& state, const Factory& make) {
    prepareOnce();
    for (auto _ : state) {
        SplashLayer* popup = make();
        benchmark::DoNotOptimize(popup);
        // Nothing here retains the pop-up, so the pool is what lets it go. Clearing inside the
        // loop keeps pop-ups from piling up over the iterations and counts their release in the
        // time; `popup` must not be used after this.
        ve::AutoreleasePool::getInstance()->clear();
    }
}

// Each pass pushes a newly made pop-up, so the figure holds its build as well as the push and the
// pop. Set it beside the Build/ result of the same pop-up to see what the stack itself adds.
void pushAndPop(benchmark::State& state, const Factory& make) {
    prepareOnce();
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    for (auto _ : state) {
        stack->pushLayer(make());
        stack->popLastLayer();
        // Only after the pop: the factory returns a pointer the pool may still answer for, and the
        // stack has to be done with it first.
        ve::AutoreleasePool::getInstance()->clear();
    }
}

// The insect card is filled by a separate updateData() call after create(), so both are measured
// as one build.
SplashLayer* insectCard(const char* name, bool withoutAmount) {
    SplashInsectLayer* card = SplashInsectLayer::create(name, withoutAmount);
    card->updateData();
    return card;
}

// The table of benchmark names and factories, made on the first call. Making it runs no factory:
// they run inside the benchmark loops, after prepareOnce(), which is why they may read loaded
// data. The first entry has a second use in the PushAndPop benchmark, whose name is written out by
// hand, so the two must change together.
const std::vector<std::pair<const char*, Factory>>& popups() {
    static const std::vector<std::pair<const char*, Factory>> all = {
        {"SplashBuyEnergyLayer", [] { return SplashBuyEnergyLayer::create(false); }},
        {"SplashConfirmBuyLayer",
         [] {
             return SplashConfirmBuyLayer::create(
                 WaterOfferNode::create(WaterOfferNode::Offer::Small,
                                        WaterOfferNode::Form::Confirmation, 2, 20),
                 true);
         }},
        {"SplashBuyNectar", [] { return SplashBuyNectar::create(false); }},
        {"SplashBuyBonuses", [] { return SplashBuyBonuses::create(true); }},
        {"SplashReviveLayer", [] { return SplashReviveLayer::create(2); }},
        {"SplashOfferBuyBonuses", [] { return SplashOfferBuyBonuses::create(); }},
        {"SplashOfferEnableBonuses", [] { return SplashOfferEnableBonuses::create(); }},
        {"SplashOfferUpgradeInsects", [] { return SplashOfferUpgradeInsects::create(); }},
        {"SplashConfirmRestartLayer", [] { return SplashConfirmRestartLayer::create(); }},
        {"SplashConfirmExitLayer", [] { return SplashConfirmExitLayer::create(); }},
        {"SplashConfirmChangeAccount", [] { return SplashConfirmChangeAccount::create("Ann"); }},
        {"SplashConfirmLogout", [] { return SplashConfirmLogout::create(); }},
        {"SplashTooltipLayer", [] { return SplashTooltipLayer::create(1); }},
        {"SplashInfoBonusesLayer", [] { return SplashInfoBonusesLayer::create(); }},
        {"SplashInfoEnablePaidBonuses", [] { return SplashInfoEnablePaidBonuses::create(); }},
        {"SplashInfoEnableAchievements", [] { return SplashInfoEnableAchievements::create(); }},
        {"SplashInfoMaxInsectsLevel", [] { return SplashInfoMaxInsectsLevel::create(); }},
        {"SplashBuyHandful", [] { return SplashBuyHandful::create(); }},
        {"SplashConfirmBuyInsectsLayer",
         [] {
             // Looked up on every call, not when the table is made, because the table is made
             // before any content is loaded.
             const InsectsCaseData& box = Cache::getCasesSettings()->getBox();
             return SplashConfirmBuyInsectsLayer::create(
                 CaseWidget::create(box, false, true, false), box);
         }},
        {"SplashAchievementLayer",
         [] {
             // Uses the first achievement of the list, so the loaded content must define at least
             // one.
             SplashAchievementLayer* card = SplashAchievementLayer::create(
                 AchievementsManager::getInstance()->getAchievementsConst().front().get());
             card->updateData();
             return card;
         }},
        {"SplashInsectLayer/Fly", [] { return insectCard("Fly", true); }},
        {"SplashInsectLayer/Bee", [] { return insectCard("Bee", false); }},
    };
    return all;
}

// Initializing this constant registers the benchmarks before main() starts; the value only gives
// the lambda something to initialize.
const bool registered = [] {
    for (const auto& [name, make] : popups()) {
        // A slash in a table name adds a level: "SplashInsectLayer/Fly" becomes
        // "Build/SplashInsectLayer/Fly", so a filter can pick one card or all builds.
        benchmark::RegisterBenchmark((std::string("Build/") + name).c_str(), buildPopup, make)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("PushAndPop/SplashBuyEnergyLayer", pushAndPop,
                                 popups().front().second)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
