#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/data/records/BuffsRespawnSettings.h"
#include "game/data/records/InsectsRespawnSettings.h"
#include "game/data/records/InsectsSettings.h"
#include "game/data/records/StartInsectData.h"
#include "game/gameplay/AbstractObject.h"
#include "game/gameplay/GameMode.h"
#include "game/gameplay/SimpleTimer.h"
#include "game/gameplay/insects/InsectsMap.h"
#include "game/gameplay/insects/RespawnInsectData.h"
#include "game/gameplay/insects/SpawnPlayerData.h"

class BuffsManager;
class FormulaManager;
class GameSessionStatistics;
class Insect;
class Plant;
namespace ve {
class Node;
}

// Decides when and which insects enter a session, creates and numbers them, keeps the session's
// insects map and publishes the counts the level's formulas read. Each insect type has its own
// timer; when it fires, a probability formula chosen by the type's count decides by a roll of
// 0 to 99 whether one comes, and a weighted choice by respawn size which one.
class InsectsManager : public AbstractObject {
public:
    InsectsManager();
    ~InsectsManager() override;
    static InsectsManager* getInstance();

    void setInsectsLayer(ve::Node* layer) { insectsLayer_ = layer; }
    void setInsects(InsectsMap* insects) { insects_ = insects; }
    void setPlant(Plant* plant) { plant_ = plant; }
    void setBuffsManager(BuffsManager* manager) { buffsManager_ = manager; }
    void setBuffsRespawnSettings(const BuffsRespawnSettings& settings) {
        buffsRespawnSettings_ = settings;
    }
    void setPlayerData(SpawnPlayerData playerData) { playerData_ = std::move(playerData); }
    void setGameMode(GameMode mode) { mode_ = mode; }
    void setGameSessionsStatistics(GameSessionStatistics* statistics) { statistics_ = statistics; }

    void updateDataFromCache();
    void start();
    void update(const float& dt) override;
    void pause();
    void resume();
    void stop();

    InsectsMap& getInsects() { return *insects_; }
    RespawnInsectsData getAvailableRespawnInsects(InsectType type) const;
    // A level's insect of that name and subtype, searched across the usual, aggressive and free
    // bonus kinds; null when the level has none.
    Insect* addInsect(const std::string& name, unsigned subtype, bool starting);
    bool isLevelMode() const { return mode_ == GameMode::Level; }
    bool isSpriteMode() const { return mode_ == GameMode::Sprint; }
    bool isRun() const { return running_; }
    bool isPaused() const { return paused_; }
    SimpleTimer getTimer(InsectType type) const;
    unsigned getAvailablePaidCount(const std::string& name) const;
    // Takes a paid bonus insect from the player's stock once: its removal later neither spends
    // it again nor gives it back.
    void spendPaidBonus(Insect* insect);

    bool checkAddingNewInsect(InsectType type, bool resetTimer);
    // A copy of the chosen kind's settings; nothing when none may come.
    const InsectSettings* getRandomInsect(InsectType type);
    Insect* addInsect(const InsectSettings& settings, bool starting);
    void removeInsect(Insect* insect, bool fromScene, bool checkNew);
    void removeInsect(int order, bool fromScene, bool checkNew);
    void updateAvailablePaidInsects();
    void updateFormulaVariables();

private:
    void resetTimer(InsectType type);
    void resetCounts();
    void updateRespawnSizes();
    void addStartingInsects();
    bool isOnScreen(const Insect* insect) const;
    bool isBannedByBuffs(const InsectSettings& settings) const;
    unsigned gradeFor(const std::string& name) const;
    int zOrderFor(const InsectSettings& settings) const;
    const InsectSettings* findSettings(InsectType type, const std::string& name,
                                       unsigned subtype) const;
    const std::vector<std::string>& namesOf(InsectType type) const;

    bool running_ = false;
    bool paused_ = false;
    SpawnPlayerData playerData_;
    InsectsRespawnSettings respawnSettings_;
    ve::Node* insectsLayer_ = nullptr;
    InsectsMap* insects_ = nullptr;
    InsectsMap ownInsects_;
    BuffsManager* buffsManager_ = nullptr;
    BuffsRespawnSettings buffsRespawnSettings_;
    GameSessionStatistics* statistics_ = nullptr;
    Plant* plant_ = nullptr;
    std::map<InsectType, uint16_t> inStack_;
    std::map<InsectType, uint16_t> onScreen_;
    uint16_t totalInStack_ = 0;
    uint16_t totalOnScreen_ = 0;
    std::map<InsectType, SimpleTimer> timers_;
    std::vector<StartInsectData> startInsects_;
    FormulaManager* formulas_ = nullptr;
    InsectsSettings levelInsects_;
    GameMode mode_ = GameMode::Level;
    std::map<InsectType, RespawnInsectsData> respawnData_;
    std::map<std::string, unsigned> availablePaid_;
    InsectSettings chosen_;
};
