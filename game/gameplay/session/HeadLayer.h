#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/data/records/LevelData.h"
#include "game/gameplay/GameMode.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsMap.h"
#include "game/gameplay/insects/WaspBiteFlash.h"
#include "game/gameplay/roles/GameplayScreen.h"
#include "game/gameplay/session/HeadLayerState.h"
#include "game/gameplay/session/SessionPopups.h"

class BackgroundManager;
class BuffsManager;
class GameSessionStatistics;
class InsectsManager;
class Plant;
class SatietyScale;
class ScorerWidget;
class TimerWidget;
class VelmoraButton;
namespace ve {
class DrawNode;
class EventCustom;
class EventListenerCustom;
class EventListenerTouchOneByOne;
class Touch;
class Event;
}  // namespace ve

// The gameplay layer: owns everything a level needs on screen (plant, insects, spawner, buffs,
// background, satiety scale, score and timer, the red bite flash, the pause button) and runs one
// session at a time. It turns the plant's level-up and death into "on_level_up" and
// "on_game_over", offers upgrading the insects after repeated time-outs, and never switches
// screens itself: the root scene calls its session operations and hears its events. Between
// sessions it is the home screen's backdrop, the plant posing and the background moving.
class HeadLayer : public ve::Layer, public GameplayScreen, public WaspBiteFlash {
public:
    static HeadLayer* create();
    static HeadLayer* createLayer() { return create(); }
    ~HeadLayer() override;

    bool init() override;
    void onExit() override;

    // The session operations of the root scene.
    void startNewGameSession(const unsigned& level, bool replay) override;
    void restartGame(bool) override;
    bool playNextLevel() override;
    void pauseGame() override;
    void resumeGame() override;
    void exitGame(bool creditBonusNectar) override;
    void stopGame() override;
    // The current session's figures; null before the first session. The last ended session's
    // stay valid until another session ends (the screens that show them outlive a restart).
    GameSessionStatistics* getGameSessionStatistics() override {
        return gameSessionStatistics_.get();
    }
    Plant* getPlant() override { return plant_.get(); }

    void drawRedness() override;
    void prepareLevelUp();
    void prepareGameOver();
    void beginLevelUp();
    void beginGameOver();
    void saveSessionData();
    void pauseRecursiveAllChildren(ve::Node* node);
    void resumeRecursiveAllChildren(ve::Node* node);
    void hideBasicWidgets();
    bool askAboutPopup();

    void update(float dt) override;
    virtual bool onTouchBegan(ve::Touch* touch, ve::Event* event);

    // The pop-ups of a session; a function left empty is unwired (SessionPopups::unwired).
    void setSessionPopups(SessionPopups popups);

    HeadLayerState getState() const { return state_; }
    GameMode getGameMode() const { return gameMode_; }
    const LevelData& getLevelData() const { return levelData_; }
    float getGameTime() const { return gameTime_; }
    bool isPauseBeforeStart() const { return pauseBeforeStart_; }
    bool isSplashHoldingSession() const { return splashHoldsSession_; }
    unsigned getTimeOutsInRow() const { return timeOutsInRow_; }
    const InsectsMap& getInsects() const { return insects_; }
    InsectsManager* getInsectsManager() const { return insectsManager_.get(); }
    BackgroundManager* getBackgroundManager() const { return backgroundManager_; }
    SatietyScale* getSatietyScale() const { return satietyScale_.get(); }
    ScorerWidget* getScorerWidget() const { return scorerWidget_.get(); }
    TimerWidget* getTimerWidget() const { return timerWidget_.get(); }
    VelmoraButton* getPauseButton() const { return pauseButton_.get(); }
    ve::DrawNode* getRedOverlay() const { return redOverlay_.get(); }

private:
    HeadLayer() = default;
    void installTouchListener();
    void createWidgets();
    void showScorer(bool visible);
    bool createPlant();
    void createBackground();
    void createPauseButton();
    void createSpawning();
    void createRedOverlay();
    void registerListeners();
    void listen(const char* eventName, std::function<void(ve::EventCustom*)> reaction);
    void dispatch(const char* eventName, void* data = nullptr);

    void startGame(bool reloadPlantSettings);
    void decideGameMode();
    void spendSessionEnergy();
    void offerAtStart();
    void setBasicWidgetsVisible(bool visible);
    bool isSessionOver() const;
    bool isTimeOut() const;
    bool countTimeOutAndOfferUpgrade();
    void onSplashLayerDisappeared();
    void continueGameOverAfterPopups();
    void onBuyingBonusesEnded();

    ve::RefPtr<Plant> plant_;
    InsectsMap insects_;
    ve::RefPtr<SatietyScale> satietyScale_;
    ve::RefPtr<ScorerWidget> scorerWidget_;
    ve::RefPtr<TimerWidget> timerWidget_;
    BuffsManager* buffsManager_ = nullptr;
    std::unique_ptr<InsectsManager> insectsManager_;
    BackgroundManager* backgroundManager_ = nullptr;
    ve::RefPtr<ve::DrawNode> redOverlay_;
    ve::RefPtr<VelmoraButton> pauseButton_;
    ve::RefPtr<ve::EventListenerTouchOneByOne> touchListener_;

    std::shared_ptr<GameSessionStatistics> gameSessionStatistics_;
    std::shared_ptr<GameSessionStatistics> endedSessionStatistics_;
    LevelData levelData_;
    GameMode gameMode_ = GameMode::Level;
    HeadLayerState state_ = HeadLayerState::Idle;
    float gameTime_ = 0;
    bool slowMotionEnabled_ = false;
    float slowMotionFactor_ = 1;
    bool pauseBeforeStart_ = false;
    bool splashHoldsSession_ = false;
    bool restarted_ = false;
    // Between startGame and the one stopGame that saves and announces the session.
    bool sessionActive_ = false;
    unsigned timeOutLevel_ = 0;
    unsigned timeOutsInRow_ = 0;

    SessionPopups popups_;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
    ve::RefPtr<ve::EventListenerCustom> levelUpReady_;
};
