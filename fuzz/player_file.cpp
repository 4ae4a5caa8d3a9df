// The player file through PlayerDataManager: any JSON text in the envelope, taken for the
// player's file at start, leaves a game that starts, saves and reads its own file back.
#include <rapidjson/document.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/data/JsonParser.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerFiles.h"

namespace {

std::filesystem::path writableFolder() {
    static const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                                ("velmora-fuzz-player-" + std::to_string(getpid()));
    return folder;
}

// The saves stay in memory (the disk's syncs would dominate the run); the last one is read back.
std::string lastSave;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::silenceLog();
    ve::FileUtils::getInstance()->setSearchPaths({fuzz_support::contentFolder()});
    std::filesystem::create_directories(writableFolder());
    ve::FileUtils::getInstance()->setWritablePath(writableFolder().string());
    Cache::preloadInsectsSettings();
    Cache::preloadPlantsSettings();
    Cache::preloadLevelsData();
    Cache::updateInsectsGrades();
    Cache::updateOtherSettings();
    Cache::preloadCasesSettings();
    PlayerFiles::setWriter([](const rapidjson::Value& document, const std::string&) {
        const auto json = JsonParser::serialise(document);
        if (!json) {
            std::abort();  // a number JSON cannot hold reached the player's document
        }
        lastSave = *json;
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string json(reinterpret_cast<const char*>(data), size);
    std::filesystem::remove_all(writableFolder());
    std::filesystem::create_directories(writableFolder());
    std::ofstream(writableFolder() / "PlayerData.data", std::ios::binary) << envelope::seal(json);

    lastSave.clear();
    PlayerDataManager* player = PlayerDataManager::create();
    player->addGameCurrency(3);
    player->spendEnergy();
    player->openLevels(2, true);
    PlayerDataManager::resetInstance();
    ve::AutoreleasePool::getInstance()->clear();

    rapidjson::Document saved;
    if (lastSave.empty() || !JsonParser::parseText(lastSave, "saved", false)) {
        std::abort();  // the game did not save, or saved what it cannot read
    }
    return 0;
}
