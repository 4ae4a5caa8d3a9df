#pragma once

#include <string>

// The per-account copies of the player files in the writable folder: "PlayerData" and
// "PlayerAchievements", each followed by the account id and ".data". A copy exists only while its
// account is not the current one; the player files in place belong to the current account.
class AccountFiles {
public:
    // Over the writable folder's player files.
    AccountFiles();

    const std::string& playerFile() const { return playerFile_; }
    const std::string& achievementsFile() const { return achievementsFile_; }
    std::string playerCopy(const std::string& accountId) const;
    std::string achievementsCopy(const std::string& accountId) const;

    // A switch cut short (the process died) can leave the player files in place reset, or moved
    // in only in part, beside copies that name the account in place. Before either player file is
    // read at start-up, each copy named after the player file's "CurrentID" is moved onto its
    // file, each on its own.
    static void finishCutShortSwitch();

private:
    std::string playerFile_;
    std::string achievementsFile_;
    std::string playerBase_;
    std::string achievementsBase_;
};
