// The gameplay layer's session: start, pause, resume, restart, next level, exit, stop and save.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/Settings.h"
#include "game/gameplay/BackgroundManager.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/plant/SatietyScale.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/gameplay/session/ScorerWidget.h"
#include "game/gameplay/session/TimerWidget.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

// The key of the delayed start. exitGame cancels by the same key, so leaving during the transition
// does not start a session behind the home screen.
constexpr const char* NEXT_LEVEL_START = "next_level_start";
// Matches the two one-second moves in playNextLevel, so the counters are back in place when the
// session starts.
constexpr float NEXT_LEVEL_DELAY = 2;

}  // namespace

// The mode taken from replay is provisional, since startGame decides it again from the player's
// progress. A level that is not in the data returns before levelData_, the managers or the plant
// are touched.
void HeadLayer::startNewGameSession(const unsigned& level, bool replay) {
    gameMode_ = replay ? GameMode::Sprint : GameMode::Level;
    const LevelData* data = Cache::setCurrentLevel(level);
    if (data == nullptr) {
        ve::Log::error("session", "level %u is not in the data; no session starts", level);
        return;
    }
    levelData_ = *data;
    insectsManager_->updateDataFromCache();
    insectsManager_->setGameMode(gameMode_);
    plant_->updateGeneralSettingsFromCache();
    plant_->setMode(gameMode_);
    backgroundManager_->drawAllBackground();
    backgroundManager_->setVisibleBackgrounds(levelData_);
    startGame(true);
}

// The common start of a new session, a restart and the next level; levelData_ must already hold
// the level to play. Only a new session asks for the plant's settings to be reloaded here.
void HeadLayer::startGame(bool reloadPlantSettings) {
    state_ = HeadLayerState::Playing;
    // Must come before the setMode and setGameMode calls below, which pass the decided mode on to
    // the plant and the insects manager.
    decideGameMode();
    insectsManager_->updateDataFromCache();
    insectsManager_->setGameMode(gameMode_);
    if (reloadPlantSettings) {
        plant_->updateGeneralSettingsFromCache();
    }
    plant_->setMode(gameMode_);
    timerWidget_->setVisible(true);
    showScorer(true);
    satietyScale_->setVisible(true);
    satietyScale_->upSpriteToDefault();
    splashHoldsSession_ = false;
    gameTime_ = 0;
    FormulaManager::getInstance()->setVariableValue("GameTime", 0);
    // Each session gets a fresh object, handed over before the insects manager starts, so its
    // records cannot land in the previous session's figures. The manager holds a plain pointer;
    // this layer keeps the object alive.
    gameSessionStatistics_ = std::make_shared<GameSessionStatistics>();
    insectsManager_->setGameSessionsStatistics(gameSessionStatistics_.get());
    insectsManager_->start();
    plant_->beginPlay();
    buffsManager_->resume();
    touchListener_->setEnabled(true);
    sessionActive_ = true;
    // Sent before the last played level is stored and the energy is spent, so listeners still find
    // the player's data as it was before this session.
    Events::StartedGameSessionData started(levelData_);
    dispatch(Events::STARTED_GAME_SESSION, &started);
    pauseButton_->setVisible(true);
    PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player != nullptr) {
        player->setLastPlayedLevel(levelData_.level);
    }
    spendSessionEnergy();
    if (gameMode_ == GameMode::Level && player != nullptr) {
        player->enableBonuses();
    }
    // Done once everything is running: pauseGame works only on a session in play, and made earlier
    // the pause would be partly undone by the resume, the touch listener and the button above.
    if (pauseBeforeStart_) {
        pauseGame();
        pauseBeforeStart_ = false;
    }
    offerAtStart();
}

// Level mode is the newest opened level, whatever the caller asked.
void HeadLayer::decideGameMode() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    gameMode_ = player != nullptr && player->getLastOpenedLevel() == levelData_.level
                    ? GameMode::Level
                    : GameMode::Sprint;
}

// Each mode has its own flag, so a level may cost energy when first played and nothing on a
// replay. Restarts and next levels pass through startGame too and are charged by the same rule.
void HeadLayer::spendSessionEnergy() {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return;
    }
    if ((levelData_.useEnergyLevelMode && gameMode_ == GameMode::Level) ||
        (levelData_.useEnergySprintMode && gameMode_ == GameMode::Sprint)) {
        player->spendEnergy();
    }
}

// The first-case offer on the level after the one that recommends the shop, for a player who owns
// no paid bonus; else the level's tooltip, unless the session is a restart.
void HeadLayer::offerAtStart() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    const unsigned shopLevel = Cache::getOtherSettings().levelWithRecommendGoToShop;
    // If the shop is recommended on level 4, the offer comes on level 5. The hold is set before
    // the push so that the appearing splash freezes the session, and it also keeps the tooltip
    // from being pushed on top.
    if (levelData_.level - 1 == shopLevel && player != nullptr && player->getNumberBonuses() == 0) {
        splashHoldsSession_ = true;
        popups_.pushHandfulOffer();
    }
    if (!restarted_ && !splashHoldsSession_) {
        askAboutPopup();
    }
}

bool HeadLayer::askAboutPopup() {
    // Set before the push: the stack's first push pauses a held session.
    splashHoldsSession_ = true;
    // Without a tooltip no splash will come to release the hold, so it is dropped at once; left
    // set, it would let an unrelated splash freeze the session.
    if (!popups_.pushTooltip(levelData_.level)) {
        splashHoldsSession_ = false;
        return false;
    }
    return true;
}

// A session that is only preparing its end already counts as over. Otherwise pauseGame or
// resumeGame would overwrite state_, and the pending level-up or game over would be lost.
bool HeadLayer::isSessionOver() const {
    return state_ == HeadLayerState::Idle || state_ == HeadLayerState::PreparingGameOver ||
           state_ == HeadLayerState::GameOver || state_ == HeadLayerState::PreparingLevelUp ||
           state_ == HeadLayerState::LevelUp;
}

void HeadLayer::pauseGame() {
    if (isSessionOver()) {
        return;
    }
    pauseButton_->setVisible(false);
    state_ = HeadLayerState::Paused;
    plant_->pause();
    insectsManager_->pause();
    buffsManager_->pause();
    ve::Layer::pause();
}

// Walks the whole tree although pauseGame stops only the layer, the plant and the managers, so
// nodes frozen by a splash wake up too.
void HeadLayer::resumeGame() {
    if (isSessionOver()) {
        return;
    }
    state_ = HeadLayerState::Playing;
    ve::Layer::resume();
    resumeRecursiveAllChildren(this);
    plant_->resume();
    insectsManager_->resume();
    buffsManager_->resume();
    pauseButton_->setVisible(true);
}

// The session may be paused, so everything is resumed before it is stopped and started again. The
// abandoned run is still saved and announced by stopGame.
void HeadLayer::restartGame(bool) {
    ve::Layer::resume();
    plant_->resume();
    insectsManager_->resume();
    buffsManager_->resume();
    stopGame();
    // Must follow stopGame, which clears the flag, and precede startGame, where offerAtStart reads
    // it to skip the tooltip.
    restarted_ = true;
    startGame(false);
    dispatch(Events::RESTARTED_GAME_SESSION);
}

void HeadLayer::stopGame() {
    // An ended session is saved and announced once, whatever asks to stop it again.
    if (!sessionActive_) {
        return;
    }
    // Cleared before the work begins, so a listener of the stop event that calls stopGame again
    // returns at the check above.
    sessionActive_ = false;
    buffsManager_->removeAllBuffs();
    insectsManager_->stop();
    touchListener_->setEnabled(false);
    saveSessionData();
    restarted_ = false;
    // A second owner: when startGame replaces gameSessionStatistics_, the ended session's object
    // lives on for the screens that show it.
    endedSessionStatistics_ = gameSessionStatistics_;
    Events::StoppedGameSessionData stopped(*gameSessionStatistics_);
    dispatch(Events::STOPPED_GAME_SESSION, &stopped);
}

// Needs an existing statistics object, which stopGame ensures by running only for an active
// session.
void HeadLayer::saveSessionData() {
    GameSessionStatistics& statistics = *gameSessionStatistics_;
    // Insects still in the map when the session ends are recorded as not eaten.
    for (const auto& [order, insect] : insects_) {
        statistics.addInsect(insect.get(), false);
    }
    statistics.levelUpped = plant_->isLevelUpped();
    statistics.setLevel(levelData_.level);
    statistics.setTime(plant_->getTime());
    statistics.setScores(plant_->getScores());
    statistics.maxReachedSatiety = plant_->getMaxSessionSatiety();
    // A whole percentage, rounded down: 15 s in the zone out of 40 s is 37.5 and is stored as 37.
    // A session that ended at time zero gives 0 instead of dividing by it.
    statistics.throwZonePercent =
        plant_->getTime() > 0
            ? static_cast<unsigned>(plant_->getFilledThrowZoneTime() / plant_->getTime() * 100)
            : 0;
    statistics.throws = plant_->getThrowsNumber();
    statistics.misses = plant_->getMissesNumber();
    statistics.multiAte = plant_->getMultiAteNumber();
    statistics.startingSatiety = static_cast<float>(plant_->getStartingSatiety());
    statistics.satietySpeed = plant_->getSatietySpeed();
    statistics.sprint = gameMode_ == GameMode::Sprint;
    statistics.died = plant_->isDie();
    // The plant knows what killed it: a hunger or wasp death just past the time is no time-out.
    statistics.timeOver = plant_->isDie() && plant_->isDeadByTime();
    if (PlayerDataManager* player = PlayerDataManager::getInstance()) {
        player->writeDataToFile("");
    }
    if (AchievementsManager* achievements = AchievementsManager::getInstance()) {
        achievements->saveUserData("");
    }
}

void HeadLayer::exitGame(bool creditBonusNectar) {
    // Set first, so that update stops advancing the game and pause or resume requests are refused
    // while the layer is being put back.
    state_ = HeadLayerState::Idle;
    for (const auto& [order, insect] : insects_) {
        insect->setScale(insect->getScale() * 0.8f);
    }
    // Crediting the nectar and setting the stopped flag must happen before stopGame below, which
    // writes the player's data and sends the statistics out. A session that has already ended is
    // skipped, so its nectar is not credited again here.
    if (sessionActive_) {
        if (creditBonusNectar) {
            if (PlayerDataManager* player = PlayerDataManager::getInstance()) {
                player->unblockGameCurrency(gameSessionStatistics_->getRecievedNectarByBonus());
            }
        }
        gameSessionStatistics_->setForceStopped(true);
    }
    unschedule(NEXT_LEVEL_START);
    ve::Layer::resume();
    plant_->resume();
    insectsManager_->resume();
    pauseButton_->setVisible(false);
    showScorer(false);
    satietyScale_->setVisible(false);
    timerWidget_->setVisible(false);
    plant_->beginPosing();
    ve::Log::info("session", "EXIT");
    backgroundManager_->drawAllBackground();
    // Comes last, so listeners of the stop event find the layer already idle, with its widgets
    // hidden and the plant posing.
    stopGame();
}

// All checks come before the first change, so a false result leaves the current level and its
// screen as they were. A missing player is treated like a locked level.
bool HeadLayer::playNextLevel() {
    const unsigned level = levelData_.level + 1;
    if (level > Cache::getMaxLevel()) {
        ve::Log::error("session", "there is no level after %u", levelData_.level);
        return false;
    }
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr || player->getLevelState(level) == LevelProgressData::Locked) {
        ve::Log::warning("session", "level %u is locked: the next level does not start", level);
        return false;
    }
    levelData_ = *Cache::setCurrentLevel(level);
    insectsManager_->updateDataFromCache();
    plant_->nextLevel(1, 1);
    satietyScale_->nextLevel(1, 1);
    backgroundManager_->changeBackgrounds(levelData_);
    // Builds a new sequence on each call, because the scorer and the timer each need an action of
    // their own. With an offset of 20 a widget moves down by 50, is set to zero at the lowest
    // point and moves back up by 50.
    const auto slideAndReset = [this] {
        return ve::Sequence::create(ve::MoveBy::create(1, {0, -30 - Settings::offsetY}),
                                    ve::CallFunc::create([this] {
                                        timerWidget_->setTime(0);
                                        if (scorerWidget_ != nullptr) {
                                            scorerWidget_->setScores(0);
                                        }
                                    }),
                                    ve::MoveBy::create(1, {0, Settings::offsetY + 30}));
    };
    if (scorerWidget_ != nullptr) {
        scorerWidget_->runAction(slideAndReset());
    }
    timerWidget_->runAction(slideAndReset());
    scheduleOnce(
        [this](float) {
            startGame(false);
            pauseButton_->setVisible(true);
        },
        NEXT_LEVEL_DELAY, NEXT_LEVEL_START);
    return true;
}
