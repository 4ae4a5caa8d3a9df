/*
 * Keeps the start-up work as a table whose index is the stage number, and offers ways through it:
 * one stage, a range from 0, or just the stages that fill the settings store. The order carries
 * dependencies: levels are completed from the insects and plants loaded before them, and
 * animations and the button sound take file names from the other settings. The player file's
 * version check sits outside the table, in run(), so the settings-only path does not reach it.
 */
#include "game/app/LoadingStages.h"

#include <array>

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/JsonReader.h"
#include "game/data/StringsManager.h"
#include "game/player/AccountFiles.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerStatisticsManager.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui_base/AudioActionsManager.h"

namespace {

constexpr const char* kTag = "Loader";

struct Stage {
    const char* what;
    void (*loadStage)();
    bool fillsSettingsStore;

    // The settings files a stage read are done with when it ends: later reads of other documents
    // are not reported against them.
    void load() const {
        loadStage();
        json::endFileReport();
    }
};

// With no player data manager the music counts as switched on; otherwise the player's option
// decides, which is why this stage comes after the player data.
void createAudioActionsManager() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    AudioActionsManager::create(player == nullptr || player->getOption("PlayBackgroundMusic"));
}

const std::array<Stage, LoadingStages::kFinalStage> kStages{{
    {"achievements manager",
     [] {
         // Before either player file is read: a switch of accounts cut short is finished.
         AccountFiles::finishCutShortSwitch();
         AchievementsManager::create();
     },
     false},
    {"version check and insects", Cache::preloadInsectsSettings, true},
    {"plants", Cache::preloadPlantsSettings, true},
    {"levels", Cache::preloadLevelsData, true},
    {"flight patterns", Cache::updatePatternsData, true},
    {"buff respawn rules", Cache::initBuffsRespawnSettings, true},
    {"sprite sheets", Cache::updateAtlases, true},
    {"insect grades", Cache::updateInsectsGrades, true},
    {"other settings", Cache::updateOtherSettings, true},
    {"splash texts", Cache::preloadSplashScreensData, true},
    {"cases", Cache::preloadCasesSettings, true},
    {"animations", Cache::preloadAnimations, true},
    {"parallax", Cache::preloadParallaxData, true},
    {"insect descriptions", Cache::preloadDescriptions, true},
    {"pop-up texts", Cache::preloadPopupsData, true},
    {"map", Cache::preloadMapData, true},
    // A switch of accounts cut short is finished before either player file is read.
    {"achievement goals",
     [] {
         AccountFiles::finishCutShortSwitch();
         // There is no null check here: stage 0 must have created the manager.
         AchievementsManager::getInstance()->preloadData();
     },
     false},
    {"button sound", Cache::preloadSounds, true},
    {"player data",
     [] {
         PlayerDataManager::create();
         if (AchievementsManager* achievements = AchievementsManager::getInstance()) {
             achievements->takeBestScoresSum();
         }
     },
     false},
    {"player statistics", [] { PlayerStatisticsManager::init(); }, false},
    {"strings", [] { StringsManager::create(); }, false},
    {"music fader", createAudioActionsManager, false},
}};

}  // namespace

void LoadingStages::run(int stage) {
    if (stage < 0 || stage >= kFinalStage) {
        ve::Log::error(kTag, "No loading stage %d", stage);
        return;
    }
    if (stage == 1) {
        Cache::updateData();
    }
    kStages[static_cast<size_t>(stage)].load();
}

void LoadingStages::runStages(int last, bool versionCheck) {
    // A `last` above 21 stops at 21 and a negative one runs nothing. Only stage 1 can bypass
    // run(), and with it Cache::updateData().
    for (int stage = 0; stage <= last && stage < kFinalStage; ++stage) {
        if (stage == 1 && !versionCheck) {
            kStages[1].load();
        } else {
            run(stage);
        }
    }
}

// Stage 22 has a name but no table row, so it is answered before the lookup; -1 and 23 both give
// "none".
const char* LoadingStages::describe(int stage) {
    if (stage == kFinalStage) {
        return "root scene";
    }
    return stage < 0 || stage > kFinalStage ? "none" : kStages[static_cast<size_t>(stage)].what;
}

void LoadingStages::loadSettingsStore() {
    // Table order is kept, so the dependencies between the flagged stages still hold.
    for (const Stage& stage : kStages) {
        if (stage.fillsSettingsStore) {
            stage.load();
        }
    }
}
