#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "tests/game/support/PopupScene.h"

// What the tests of the pop-ups do on the pop-up scene: other settings of their own, the top
// pop-up, the player's wallet and water set as a test needs them.
namespace popup_test {

// A settings file of the test's own (JSON), in a settings folder searched before the content
// pack.
inline void putSettings(const PopupScene& scene, const std::string& name, const std::string& json) {
    const std::filesystem::path folder = scene.writable("overrides");
    std::filesystem::create_directories(folder / "Settings");
    std::ofstream(folder / "Settings" / name, std::ios::binary) << envelope::seal(json);
    std::vector<std::string> paths = ve::FileUtils::getInstance()->getSearchPaths();
    if (paths.empty() || paths.front() != folder.string() + "/") {
        paths.insert(paths.begin(), folder.string() + "/");
        ve::FileUtils::getInstance()->setSearchPaths(paths);
    }
}

// Other settings with some members changed: the content's own file with the given members
// (a JSON object) written over it. The player data is read again so that its caps follow.
inline void useOtherSettings(const PopupScene& scene, const std::string& members) {
    std::ifstream source(std::string(VELMORA_SOURCE_DIR) + "/content/settings/OtherSettings.json");
    std::stringstream text;
    text << source.rdbuf();
    rapidjson::Document settings;
    settings.Parse(text.str().c_str());
    rapidjson::Document changes;
    changes.Parse(members.c_str());
    ASSERT_TRUE(settings.IsObject() && changes.IsObject()) << members;
    for (auto& member : changes.GetObject()) {
        settings.RemoveMember(member.name);
        rapidjson::Value name(member.name, settings.GetAllocator());
        rapidjson::Value value(member.value, settings.GetAllocator());
        settings.AddMember(name, value, settings.GetAllocator());
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    settings.Accept(writer);
    putSettings(scene, "OtherSettings.data", buffer.GetString());
    Cache::updateOtherSettings();
    PlayerDataManager::resetInstance();
    PlayerDataManager::create();
}

inline SplashLayer* topPopup() {
    return SplashLayersManager::getInstance()->getLastLayer();
}

inline size_t stackSize() {
    return SplashLayersManager::getInstance()->getAmountSplashScreens();
}

inline void setWater(unsigned amount) {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    player->resetEnergy();
    player->addEnergy(static_cast<uint16_t>(amount));
}

// A member of the player file as a number; -1 when it is missing.
inline double fileNumber(const rapidjson::Document& file, const char* key) {
    if (!file.IsObject() || !file.HasMember(key) || !file[key].IsNumber()) {
        return -1;
    }
    return file[key].GetDouble();
}

}  // namespace popup_test
