#pragma once

#include <filesystem>
#include <string>

#include "engine/base/ProcessState.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Settings.h"

namespace test_support {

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
