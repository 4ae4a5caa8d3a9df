#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "game/data/Envelope.h"

namespace session_test {

// The content's "Levels.data" with each level changed by `edit`, in a settings folder under
// `folder` searched before the content pack: the store reads it when the game boots.
inline void overrideLevels(
    const std::filesystem::path& folder,
    const std::function<void(rapidjson::Value& level, rapidjson::Document& levels)>& edit) {
    std::ifstream source(std::string(VELMORA_SOURCE_DIR) + "/content/settings/Levels.json");
    std::stringstream text;
    text << source.rdbuf();
    rapidjson::Document levels;
    levels.Parse(text.str().c_str());
    ASSERT_TRUE(levels.IsArray());
    for (auto& level : levels.GetArray()) {
        edit(level, levels);
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    levels.Accept(writer);
    std::filesystem::create_directories(folder / "Settings");
    std::ofstream(folder / "Settings" / "Levels.data", std::ios::binary)
        << envelope::seal(buffer.GetString());
    std::vector<std::string> paths = ve::FileUtils::getInstance()->getSearchPaths();
    paths.insert(paths.begin(), folder.string() + "/");
    ve::FileUtils::getInstance()->setSearchPaths(paths);
}

}  // namespace session_test
