#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/FileUtils.h"
#include "game/app/LoadingStages.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"

namespace bench {

// The game's loading stages up to the strings, in the SD class, over the content pack beside the
// program and a fresh writable folder (a first launch: no version check), with the formula
// variables' manager the gameplay reads.
inline void loadToStrings(const std::string& writableName) {
    Settings::Create();
    Settings::resType = "SD";
    Settings::resFactor = 4;
    Settings::offsetY = 0;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / (writableName + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(writable);
    std::filesystem::create_directories(writable);
    ve::FileUtils::getInstance()->setSearchPaths(
        {(program.parent_path() / "content").string() + "/"});
    ve::FileUtils::getInstance()->setWritablePath(writable.string() + "/");
    FormulaManager::create();
    LoadingStages::runStages(LoadingStages::kStringsStage, false);
}

}  // namespace bench
