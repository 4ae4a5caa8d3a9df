#pragma once

#include <filesystem>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"
#include "game/gameplay/BackgroundManager.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "services/backend/GS.h"
#include "services/host/JavaRegistry.h"

namespace test_support {

// Drops every process-wide instance the game's whole-game tests install (the managers, the
// backend client, the Java side, the director, the store, the engine's caches of sheets and
// textures) and puts the settings back to their defaults.
inline void resetGameProcess() {
    SplashLayersManager::resetInstance();
    DialogsManager::resetInstance();
    PlayerDataManager::resetInstance();
    AchievementsManager::resetInstance();
    BuffsManager::resetInstance();
    BackgroundManager::resetInstance();
    backend::GS::resetInstance();
    backend::IGSPlatform::resetInstance();
    host::JavaRegistry::resetInstance();
    StoreIdentifiers::resetInstance();
    ve::Director::resetInstance();
    ve::AutoreleasePool::getInstance()->clear();
    Cache::reset();
    FormulaManager::resetInstance();
    ve::AudioEngine::resetInstance();
    ve::SpriteFrameCache::resetInstance();
    ve::TextureCache::resetInstance();
    ve::FileUtils::resetInstance();
    ve::Random::clearScript();
    Settings::Create();
    Settings::resType = "HDR";
    Settings::resFactor = 1;
    Settings::en = false;
}

// The SD class over the built content pack, writing into the given folder.
inline void useBuiltContentPack(const std::filesystem::path& writableFolder) {
    Settings::Create();
    Settings::resType = "SD";
    Settings::resFactor = 4;
    Settings::offsetY = 0;
    ve::FileUtils::getInstance()->setSearchPaths({std::string(VELMORA_BIN_DIR) + "/content/"});
    ve::FileUtils::getInstance()->setWritablePath(writableFolder.string());
}

}  // namespace test_support
