#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "game/data/EventListenerHolder.h"
#include "game/data/records/InsectSettings.h"
#include "game/player/InsectGrade.h"
#include "game/player/LevelProgressData.h"
#include "game/player/ResourceRefill.h"

namespace backend {
class GSData;
}
namespace ve {
class EventCustom;
}

// Everything the game remembers about the player between runs, and its file "PlayerData.data" in
// the writable folder: nectar with its blocked part, energy and ad charges refilled by wall-clock
// time, the level table, insect grades, owned paid bonuses, options, the language, the store
// prices of the nectar packs and the social account the data belongs to.
//
// Every operation that changes the player's state writes the whole file before it returns, but
// the per-step refills, paid-bonus additions, grade changes, friends' ranks, the last played
// level, unblocking nectar, the paid-bonus switch, the ad reward type and the merge of the
// friends' leaderboard; callers that batch such changes save once with writeDataToFile("").
class PlayerDataManager : public ve::Ref {
public:
    using LevelsProgress = std::map<unsigned, LevelProgressData>;

    // The threshold of isEnoughBonuses.
    static constexpr unsigned kEnoughBonuses = 5;
    // setInsectsGrades(unsigned) refuses grades above this.
    static constexpr unsigned kMaxUniformGrade = 150;
    // The newest transaction ids of credited purchases that the player file remembers.
    static constexpr size_t kRememberedTransactions = 100;

    // Needs the store to hold the other settings, the insects, the levels and the cases.
    static PlayerDataManager* create();
    static PlayerDataManager* getInstance();
    // Drops the instance and its listeners (tests).
    static void resetInstance();

    bool init();
    void readData(const std::string& path);
    void createDataFile();
    void updateProgress();
    // To the player file when the path is empty. False when the file could not be written.
    bool writeDataToFile(const std::string& path);
    // What the document of the file holds in its pool (the save benchmark and tests).
    size_t keptDocumentBytes() const;
    // The per-step refill of energy and ad charges; the step itself is not used.
    void update(float dt);

    const std::string& getDataFilePath() const { return dataFilePath_; }
    const std::string& getDataFileBase() const { return dataFileBase_; }
    const std::string& getAchievementsFilePath() const { return achievementsFilePath_; }
    const std::string& getAchievementsFileBase() const { return achievementsFileBase_; }

    // Nectar.
    int getGameCurrency(bool withBlocked) const;
    bool spendGameCurrency(unsigned amount, bool fromWhole);
    void addGameCurrency(unsigned amount);
    void setGameCurrency(unsigned amount);
    void addBlockedGameCurrency(unsigned amount);
    void unblockGameCurrency(float amount);
    void unblockGameCurrency();
    unsigned getBlockedGameCurrency() const { return blockedGameCurrency_; }

    // Energy.
    uint16_t getEnergy() const { return energy_.amount; }
    uint16_t getMaxEnergy() const { return energy_.cap; }
    bool isExistEnergy() const { return energy_.amount != 0; }
    bool spendEnergy();
    void addEnergy(uint16_t amount);
    // False when the save failed.
    bool resetEnergy();
    unsigned getEnergyRemainingTime() const;
    uint32_t getEnergyRefillStartTime() const { return energy_.start; }

    // Ad charges.
    unsigned getAdsNumber() const { return ads_.amount; }
    unsigned getAdsMax() const { return ads_.cap; }
    bool isCanViewAds() const { return ads_.amount > 0; }
    uint64_t getAdsRemainingTime() const;
    uint32_t getAdsRefillStartTime() const { return ads_.start; }
    void setAdsRewardType(bool nectar) { adsRewardIsNectar_ = nectar; }
    bool getAdsRewardType() const { return adsRewardIsNectar_; }
    void spendAds();

    // Levels.
    const LevelsProgress& getLevelsProgress() const { return levelsProgress_; }
    LevelProgressData getLevelProgressData(unsigned level) const;
    LevelProgressData::LevelState getLevelState(unsigned level) const;
    // Stores the record; a Completed record stored as Current or Locked stays Completed (its other
    // figures are taken), and a Current record stored as another state moves the frontier past it.
    void setLevelProgressData(const LevelProgressData& record);
    void openLevels(int level, bool save);
    void resetLevelsProgress(bool save);
    unsigned getLastOpenedLevel() const;
    // The newest level the player reached: the current one, or when none is current (every level
    // won) the highest level not Locked; 0 without any.
    unsigned getHighestReachedLevel() const;
    unsigned getCurrentLevel() const { return getLastOpenedLevel(); }
    unsigned getNumberCompletedLevels() const;
    unsigned getLastCompletedLevel() const;
    bool isLevelPlayed(unsigned level) const;
    bool isBannedFreeBee() const;
    void setFBRank(unsigned level, unsigned rank);
    unsigned getFBRank(unsigned level) const;
    void setLastPlayedLevel(unsigned level) { lastPlayedLevel_ = level; }
    unsigned getLastPlayedLevel() const { return lastPlayedLevel_; }
    // The LEVEL_UP listener: stars, best results, the next level, "LEVEL_DONE", save.
    void noteLevelUp(ve::EventCustom* event);

    // Backend.
    // Sends "LEVEL_DONE" (durable) unless the time or the score is -1 (no result yet).
    void dispatchGSLevelDoneEvent(unsigned level, unsigned time, unsigned score);
    // While signed in, asks for the player's own entries of every level's leaderboard and merges
    // them into the level table (not saved).
    void updateFBProgress();
    // Durable requests queued while signed out belong to the account the data belongs to.
    void nameTheBackendsSignedOutAccount();
    void mergeFriendsProgress(const backend::GSData& answer);
    // False while the signed-in backend player is not the account the data belongs to (a login
    // awaiting the choice of account, also across a restart): nothing of the backend merges.
    bool isDataOfSignedInPlayer() const;

    // Grades.
    long getInsectGrade(const std::string& name) const;
    // Refuses (false) an unknown insect or a grade above the insect's maximum. Not saved.
    bool setInsectGrade(const std::string& name, unsigned grade);
    // False when the new grade was refused. Not saved.
    bool upInsectGrade(const std::string& name, unsigned steps);
    bool isInsectMaxGrade(const std::string& name) const;
    const std::vector<InsectGrade>& getInsectsGrades() const { return insectsGrades_; }
    void setInsectsGrades(unsigned grade);
    void setInsectsGrades(const std::vector<InsectGrade>& grades) { insectsGrades_ = grades; }
    long getSumUsualGrades(int cap) const;
    bool isInsectOpenned(const std::string& name) const;
    double getAverageInsectsGrade(InsectType type) const;

    // Paid bonuses.
    void addPaidBonus(const std::string& name, unsigned count);
    bool spendPaidBonus(const std::string& name);
    uint16_t getAmountBonus(const std::string& name) const;
    unsigned getNumberBonuses() const;
    bool isExistBonuses() const { return getNumberBonuses() > 0; }
    bool isEnoughBonuses() const { return getNumberBonuses() > kEnoughBonuses; }
    const std::map<std::string, unsigned>& getAvailablePaidBonuses() const { return paidBonuses_; }
    std::vector<std::string> getAvailablePaidBonusesNames() const;
    void setAvailablePaidBonuses(const std::map<std::string, unsigned>& bonuses) {
        paidBonuses_ = bonuses;
    }
    void enableBonuses();
    void disableBonuses();
    bool isEnabledBonuses() const { return bonusesEnabled_; }

    // Options, prices, language, account.
    bool getOption(const std::string& name) const;
    void setOption(const std::string& name, bool value);
    float getProductPrice(const std::string& productId) const;
    const std::map<std::string, float>& getProductsPrices() const { return productsPrices_; }
    void setLanguage(const std::string& code);
    const std::string& getLanguage() const { return language_; }
    const std::string& getCurrentId() const { return currentId_; }
    void setCurrentId(const std::string& id) { currentId_ = id; }
    const std::string& getPendingId() const { return pendingId_; }
    void setPendingId(const std::string& id) { pendingId_ = id; }

    // The progress reset of an account switch: levels, grades, paid bonuses, the bonus offers and
    // the nectar back to their defaults, saved. False when a save failed.
    bool resetProgress();

private:
    PlayerDataManager() = default;
    ~PlayerDataManager() override;

    void buildPaths();
    void takeCapsFromSettings();
    void applyDeveloperSettings();
    void registerListeners();
    void setPackPricesFromCases();
    void readEnergy();
    void readAds();
    void readProductsPrices();
    void readOptions();
    void readPaidBonuses();
    void readInsectsGrades();
    void fillLevelsMissingFromTable();
    void restoreCurrentLevel();
    void setDefaultPaidBonuses();
    void setDefaultInsectsGrades();
    void setDefaultOptions();
    bool save() { return writeDataToFile(""); }
    // After a win of the Current `level`: the first record above it that is not Completed becomes
    // Current (none when all are); won records keep their state.
    void moveFrontierPast(unsigned level);
    void setMember(const char* key, rapidjson::Value value);
    // The members every save writes from the state in memory, in the order of a fresh file.
    std::vector<std::pair<const char*, rapidjson::Value>> filledMembers(
        rapidjson::Document::AllocatorType& allocator) const;
    // The member when it is of the type `isType` asks for; null when it is missing, or when it is
    // of another type (then it is noted as dropped).
    const rapidjson::Value* readableMember(const rapidjson::Value& object, const std::string& key,
                                           bool (rapidjson::Value::*isType)() const);
    void dropMember(const std::string& name);
    // A member read otherwise than it is written (`what` says how, logged): the file as read is
    // kept as for a dropped member.
    void noteMemberChanged(const std::string& name, const std::string& what);
    // Before the first save over a file that was read with dropped members: false when the
    // file as read could not be kept beside it (then it is not written over).
    bool keepReadFileIfMembersDropped();

    void onInsectBeganDying(ve::EventCustom* event);
    void onStartedGameSession(ve::EventCustom* event);
    void onIAPProductInfo(ve::EventCustom* event);
    void onIAPBoughtItem(ve::EventCustom* event);
    // False when the purchase was credited before; an empty id is credited and not remembered.
    bool rememberTransaction(const std::string& transactionId);
    void keepTransaction(const std::string& transactionId);
    void carryTransactionsOver(const std::deque<std::string>& credited);
    void readCreditedTransactions();
    void onAdsWatched();

    // Account switching.
    void onFacebookLoginSuccessful(ve::EventCustom* event);
    void onConfirmedChangingAccount();
    void keepStaleCopiesAside(const std::string& account);
    void switchAccount(const std::string& current, const std::string& pending);
    bool putAccountAside(const std::string& account);
    bool resetForAnotherAccount();
    bool commitAccount(const std::string& pending);
    void takeBackAccount(const std::string& account);
    void declineAccountChange();
    // The player file's document with its defaults, in memory only.
    void buildFreshData();

    std::string dataFilePath_;
    std::string dataFileBase_;
    std::string achievementsFilePath_;
    std::string achievementsFileBase_;
    std::unique_ptr<rapidjson::Document> document_;
    // A broken player file that could not be set aside: nothing is written over it this run.
    bool writesRefused_ = false;
    // Members of the file as read that had to be dropped or defaulted; the file is kept beside
    // itself before the first save writes over it.
    std::vector<std::string> droppedMembers_;
    bool readFileKept_ = false;

    int32_t gameCurrency_ = 0;  // the blocked part included
    uint32_t blockedGameCurrency_ = 0;

    ResourceRefill energy_;
    // False when the other settings give no readable cap: then nothing lowers the energy to it.
    bool energyCapKnown_ = false;
    uint16_t energyRefillTime_ = 0;  // seconds
    uint16_t energyRefillPortion_ = 0;
    ResourceRefill ads_;
    uint64_t adsRefillTime_ = 0;  // seconds
    bool adsRewardIsNectar_ = false;

    LevelsProgress levelsProgress_;
    std::map<std::string, bool> options_;
    std::vector<InsectGrade> insectsGrades_;
    std::map<std::string, unsigned> paidBonuses_;
    bool bonusesEnabled_ = false;
    std::map<std::string, float> productsPrices_;
    // Oldest first; carried over by an account switch.
    std::deque<std::string> creditedTransactions_;
    std::string language_ = "ru";
    unsigned lastPlayedLevel_ = 1;
    std::string currentId_;
    std::string pendingId_;

    EventListenerHolder events_;

    inline static PlayerDataManager* instance_ = nullptr;
};
