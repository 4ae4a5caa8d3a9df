/*
 * Names the player files and their per-account copies, and at start-up repairs a switch of
 * accounts that stopped halfway. The constructor builds the paths from the writable folder;
 * finishCutShortSwitch() makes its own AccountFiles, reads the current account from the player
 * file and moves that account's copies into place.
 */
#include "game/player/AccountFiles.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/JsonParser.h"
#include "game/data/JsonReader.h"
#include "game/player/PlayerFiles.h"
#include "services/backend/AccountId.h"

namespace {

constexpr const char* kPlayerBase = "PlayerData";
constexpr const char* kAchievementsBase = "PlayerAchievements";
constexpr const char* kSuffix = ".data";

}  // namespace

AccountFiles::AccountFiles() {
    const std::string folder = ve::FileUtils::getInstance()->getWritablePath();
    playerBase_ = folder + kPlayerBase;
    achievementsBase_ = folder + kAchievementsBase;
    playerFile_ = playerBase_ + kSuffix;
    achievementsFile_ = achievementsBase_ + kSuffix;
}

std::string AccountFiles::playerCopy(const std::string& accountId) const {
    return playerBase_ + accountId + kSuffix;
}

std::string AccountFiles::achievementsCopy(const std::string& accountId) const {
    return achievementsBase_ + accountId + kSuffix;
}

void AccountFiles::finishCutShortSwitch() {
    const AccountFiles files;
    if (!PlayerFiles::exists(files.playerFile())) {
        return;
    }
    const auto document = JsonParser::parseFile(files.playerFile(), false, true);
    if (!document || !document->IsObject()) {
        return;  // the player data's own reader keeps an unreadable file aside
    }
    const std::string current = json::getString(*document, "CurrentID");
    if (current.empty()) {
        return;
    }
    // The id becomes part of a file name below, so one that fails the check must not reach
    // playerCopy().
    if (!backend::isValidAccountId(current)) {
        ve::Log::warning("player", "The player file names an odd account: no copy is looked for");
        return;
    }
    // With 7 standing for the id, PlayerData7.data moves onto PlayerData.data and
    // PlayerAchievements7.data onto PlayerAchievements.data. An absent copy is skipped, so a
    // switch with one file already moved still gets its other.
    for (const auto& [copy, file] :
         {std::pair{files.playerCopy(current), files.playerFile()},
          std::pair{files.achievementsCopy(current), files.achievementsFile()}}) {
        if (PlayerFiles::exists(copy)) {
            ve::Log::warning("player", "A switch of accounts was cut short: %s is moved back",
                             copy.c_str());
            PlayerFiles::rename(copy, file);
        }
    }
}
