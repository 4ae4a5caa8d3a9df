#pragma once

#include <string>

#include "engine/platform/FileUtils.h"
#include "game/app/LoadingStages.h"
#include "game/data/Cache.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"

namespace test_support {

// The settings store loaded from a content folder by the game's loading stages, in the SD class,
// with the formula variables' manager: what the gameplay tests and the gameplay benchmark run on.
inline void loadGameplayStore(const std::string& contentFolder) {
    Settings::Create();
    Settings::resType = "SD";
    Settings::resFactor = 4;
    Settings::offsetY = 0;
    ve::FileUtils::resetInstance();
    ve::FileUtils::getInstance()->setSearchPaths({contentFolder});
    Cache::reset();
    FormulaManager::create();
    LoadingStages::loadSettingsStore();
}

}  // namespace test_support
