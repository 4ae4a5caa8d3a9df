// The end of a session: the level-up sequence, the game over and the offer to upgrade the insects
// after repeated time-outs on one level.
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/plant/SatietyScale.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui_base/VelmoraButton.h"

void HeadLayer::prepareLevelUp() {
    state_ = HeadLayerState::PreparingLevelUp;
    // No pause while the scale plays: a paused layer would never reach the level's end.
    pauseButton_->setVisible(false);
    satietyScale_->playLevelUpAnimation();
    if (levelUpReady_) {
        getEventDispatcher()->removeEventListener(levelUpReady_.get());
    }
    levelUpReady_ = getEventDispatcher()->addCustomEventListener(
        Events::SATIETY_SCALE_READY_TO_LEVEL_UP, [this](ve::EventCustom*) {
            // The dispatcher keeps the listener alive to the end of this dispatch.
            getEventDispatcher()->removeEventListener(levelUpReady_.get());
            levelUpReady_ = nullptr;
            if (state_ != HeadLayerState::PreparingLevelUp) {
                return;
            }
            hideBasicWidgets();
            beginLevelUp();
        });
}

void HeadLayer::beginLevelUp() {
    if (state_ == HeadLayerState::LevelUp) {
        return;
    }
    state_ = HeadLayerState::LevelUp;
    timeOutsInRow_ = 0;
    timeOutLevel_ = 0;
    stopGame();
    Events::LevelUpData levelUp(*gameSessionStatistics_, gameMode_ == GameMode::Sprint);
    dispatch(Events::LEVEL_UP, &levelUp);
}

bool HeadLayer::isTimeOut() const {
    return levelData_.stars[0].time != 0 && plant_->isDeadByTime();
}

void HeadLayer::prepareGameOver() {
    state_ = HeadLayerState::PreparingGameOver;
    if (!isTimeOut()) {
        timeOutsInRow_ = 0;
        timeOutLevel_ = 0;
        hideBasicWidgets();
        beginGameOver();
        return;
    }
    if (countTimeOutAndOfferUpgrade()) {
        return;
    }
    hideBasicWidgets();
    beginGameOver();
}

// Counts the time-out and, when the player's usual insects lag the level's recommended grade
// enough and the count has come round, freezes the session under the upgrade offer.
bool HeadLayer::countTimeOutAndOfferUpgrade() {
    if (levelData_.level == timeOutLevel_) {
        ++timeOutsInRow_;
    } else {
        timeOutsInRow_ = 1;
        timeOutLevel_ = levelData_.level;
    }
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return false;
    }
    const OtherSettings other = Cache::getOtherSettings();
    const int recommended = 3 * levelData_.recommendInsectsGrade;
    const int cap = gameMode_ == GameMode::Level ? levelData_.maxInsectsGradeLevelMode
                                                 : levelData_.maxInsectsGradeSprintMode;
    const long lag = recommended - player->getSumUsualGrades(cap);
    // The factor is already a fraction (the data gives percent).
    const bool weak = static_cast<float>(lag) >=
                      static_cast<float>(recommended) * other.recommendDifFactorForOffer;
    if (!weak || timeOutsInRow_ < static_cast<unsigned>(other.amountLossedForOffer)) {
        return false;
    }
    pauseRecursiveAllChildren(this);
    plant_->pause();
    insectsManager_->pause();
    buffsManager_->pause();
    state_ = HeadLayerState::PreparingGameOver;
    popups_.pushUpgradeOffer();
    return true;
}

void HeadLayer::beginGameOver() {
    if (state_ == HeadLayerState::GameOver) {
        return;
    }
    state_ = HeadLayerState::GameOver;
    hideBasicWidgets();
    Events::GameOverData gameOver(*gameSessionStatistics_);
    dispatch(Events::GAME_OVER, &gameOver);
}

// The upgrade offer and whatever it opened have closed: the lost session goes on to its end.
void HeadLayer::continueGameOverAfterPopups() {
    if (popups_.getAmountSplashScreens() != 0 || state_ != HeadLayerState::PreparingGameOver) {
        return;
    }
    resumeRecursiveAllChildren(this);
    plant_->resume();
    insectsManager_->resume();
    buffsManager_->resume();
    hideBasicWidgets();
    beginGameOver();
}
