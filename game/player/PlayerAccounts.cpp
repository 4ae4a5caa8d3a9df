// Account switching: the player files in place belong to the current account ("CurrentID"); a
// confirmed login of another account puts them aside as that account's copies and moves the new
// account's copies in, or starts it afresh.
//
// The steps are ordered so that a process that dies between any two writes or renames leaves
// every account whole: the current account's copies are written before anything in place is
// reset, and the one write that makes the player file name the new account (the commit) comes
// last; a start-up after a cut-short switch moves the copies that still name the account in place
// back (`AccountFiles::finishCutShortSwitch`). A write that fails before the commit, or the commit
// itself, puts everything back and declines the switch.
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/records/DebugLevelModeSettings.h"
#include "game/player/AccountFiles.h"
#include "game/player/AccountSwitchPrompt.h"
#include "game/player/NativeUtils.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/PlayerFiles.h"
#include "game/player/SignOut.h"
#include "game/player/StoreIdentifiers.h"
#include "game/player/achievements/AchievementsManager.h"
#include "services/backend/AccountId.h"

void PlayerDataManager::onFacebookLoginSuccessful(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::FacebookLoginData*>(event->getUserData());
    if (data == nullptr) {
        return;
    }
    NativeUtils::unlockAchievement(StoreIdentifiers::get().achievementSocialLogin.c_str());
    pendingId_ = data->userId;
    // Also for the account the data belongs to: the player confirms every login.
    AccountSwitchPrompt::ask(data->displayName);
}

void PlayerDataManager::onConfirmedChangingAccount() {
    const std::string current = currentId_;
    const std::string pending = pendingId_;
    if (pending.empty()) {
        ve::Log::warning("player", "No login awaits confirmation: the accounts stay as they are");
        return;
    }
    // Both ids become file names.
    if (!backend::isValidAccountId(pending) ||
        (!current.empty() && !backend::isValidAccountId(current))) {
        ve::Log::error("player", "An account id is not a plain id: the accounts stay as they are");
        declineAccountChange();
        return;
    }
    if (current.empty()) {
        keepStaleCopiesAside(pending);
        currentId_ = pending;
        save();
        updateFBProgress();
        return;
    }
    if (current == pending) {
        updateFBProgress();
        return;
    }
    switchAccount(current, pending);
}

// The data in place becomes the account's: copies of the account's files from before would replace
// it at the next start (they name the account in place), so they are moved aside first.
void PlayerDataManager::keepStaleCopiesAside(const std::string& account) {
    const AccountFiles files;
    for (const std::string& copy : {files.playerCopy(account), files.achievementsCopy(account)}) {
        if (PlayerFiles::exists(copy)) {
            PlayerFiles::keepAside(copy, "the data in place becomes the account " + account);
        }
    }
}

void PlayerDataManager::switchAccount(const std::string& current, const std::string& pending) {
    ve::Log::info("player", "The account %s is put aside for %s", current.c_str(), pending.c_str());
    if (!putAccountAside(current)) {
        declineAccountChange();
        return;
    }
    if (!resetForAnotherAccount() || !commitAccount(pending)) {
        takeBackAccount(current);
        declineAccountChange();
        return;
    }
    AchievementsManager* achievements = AchievementsManager::getInstance();
    const AccountFiles files;
    if (PlayerFiles::exists(files.achievementsCopy(pending))) {
        PlayerFiles::rename(files.achievementsCopy(pending), files.achievementsFile());
    }
    const std::deque<std::string> credited = creditedTransactions_;
    levelsProgress_.clear();
    readData(dataFilePath_);
    carryTransactionsOver(credited);
    if (currentId_.empty()) {
        // The copy was unreadable and is kept aside: the account starts afresh, named.
        currentId_ = pending;
    }
    updateProgress();
    save();
    updateFBProgress();
    if (achievements != nullptr) {
        achievements->readPlayerData();
        achievements->takeBestScoresSum();
    }
}

bool PlayerDataManager::putAccountAside(const std::string& account) {
    const AccountFiles files;
    AchievementsManager* achievements = AchievementsManager::getInstance();
    const bool playerWritten = writeDataToFile(files.playerCopy(account));
    const bool achievementsWritten =
        achievements == nullptr || achievements->saveUserData(files.achievementsCopy(account));
    if (playerWritten && achievementsWritten) {
        return true;
    }
    ve::Log::error("player", "The copies of the account %s could not be written: no switch",
                   account.c_str());
    PlayerFiles::remove(files.playerCopy(account));
    PlayerFiles::remove(files.achievementsCopy(account));
    return false;
}

bool PlayerDataManager::resetForAnotherAccount() {
    AchievementsManager* achievements = AchievementsManager::getInstance();
    bool saved = achievements == nullptr || achievements->resetProgress();
    saved = resetProgress() && saved;
    saved = resetEnergy() && saved;
    gameCurrency_ = 0;
    blockedGameCurrency_ = 0;
    return saved;
}

// The commit: the write or the rename that makes the player file name the pending account.
bool PlayerDataManager::commitAccount(const std::string& pending) {
    const AccountFiles files;
    if (PlayerFiles::exists(files.playerCopy(pending))) {
        return PlayerFiles::rename(files.playerCopy(pending), dataFilePath_);
    }
    buildFreshData();
    currentId_ = pending;
    updateProgress();
    // The fresh file is written once, naming the account.
    if (!save()) {
        return false;
    }
    AchievementsManager* achievements = AchievementsManager::getInstance();
    if (achievements != nullptr) {
        achievements->createUserDataFile();
        achievements->saveUserData("");
    }
    return true;
}

void PlayerDataManager::takeBackAccount(const std::string& account) {
    ve::Log::error("player", "The switch from the account %s failed: its files are moved back",
                   account.c_str());
    const AccountFiles files;
    PlayerFiles::rename(files.playerCopy(account), dataFilePath_);
    PlayerFiles::rename(files.achievementsCopy(account), files.achievementsFile());
    levelsProgress_.clear();
    readData(dataFilePath_);
    updateProgress();
    if (AchievementsManager* achievements = AchievementsManager::getInstance()) {
        achievements->readPlayerData();
    }
}

void PlayerDataManager::declineAccountChange() {
    signOutOfTheServices();
    events_.dispatchCustomEvent(Events::FACEBOOK_LOGOUT);
}

bool PlayerDataManager::resetProgress() {
    levelsProgress_.clear();
    for (auto& [name, count] : paidBonuses_) {
        count = 0;
    }
    for (InsectGrade& grade : insectsGrades_) {
        grade.grade = 1;
    }
    bool saved = true;
    resetLevelsProgress(false);
    saved = save() && saved;
    DebugLevelModeSettings::numberCompletedLevels = 0;
    options_["OfferBuyingBonuses"] = true;
    options_["OfferUsingBonuses"] = true;
    gameCurrency_ = Cache::getOtherSettings().defaultNectar;
    blockedGameCurrency_ = 0;
    lastPlayedLevel_ = 1;
    return save() && saved;
}
