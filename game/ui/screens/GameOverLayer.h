#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/gameplay/roles/SessionEndScreen.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/player/LevelProgressData.h"
#include "game/player/achievements/AchievementGoalData.h"

class AdsButton;
class Counter;
class EnergyWidget;
class RText;
class ShopButton;
class VelmoraButton;
namespace ve {
class EventListenerCustom;
class Sprite;
}  // namespace ve

// The screen over the gameplay layer when a level is lost: it darkens the screen, announces the
// failure (and the time-out), pops a card per achievement goal reached in the session and one for
// the bonus insects' nectar, each sending reward particles to the shop button and crediting its
// nectar when they arrive, counts up the session's time, score and calories, then pops in its
// buttons. Restart and next level check the water and may offer paid bonuses first.
class GameOverLayer : public ve::Layer, public SessionEndScreen {
public:
    static GameOverLayer* create();
    static GameOverLayer* createLayer() { return create(); }
    ~GameOverLayer() override;

    bool init() override;
    void Appear(GameSessionStatistics* statistics) override;
    void Disappear() override;
    void finishDisappearing();
    void toDefaultScales();
    void setTouchEnabled(bool enabled) override;

    // The steps of the show, in their order.
    void drawShopButton();
    void drawAchievements();
    void drawRecievedBonusNectar();
    void drawReportTime();
    void drawResumeButton();
    void drawReportScore();
    void drawReportCalories();
    void drawButtons();

    RText* getTitle() const { return title_; }
    RText* getTimeOutLabel() const { return timeOutLabel_; }
    VelmoraButton* getRestartButton() const { return restartButton_; }
    VelmoraButton* getNextLevelButton() const { return nextLevelButton_; }
    VelmoraButton* getSettingsButton() const { return settingsButton_; }
    ve::Node* getNextLevelBadge() const { return nextLevelBadge_; }
    ve::Node* getRestartBadge() const { return restartBadge_; }
    EnergyWidget* getEnergyWidget() const { return energyWidget_; }
    ShopButton* getShopButton() const { return shopButton_; }
    const std::vector<ve::RefPtr<ve::Node>>& getRewardCards() const { return popups_; }
    const std::vector<Counter*>& getCounters() const { return counters_; }
    bool isPendingRestart() const { return pendingRestart_; }

private:
    GameOverLayer() = default;
    void createLabels();
    void createButtons();
    ve::Node* createEnergyBadge();
    VelmoraButton* addButton(const char* frameName, const ve::Vec2& position, const char* event);
    void play(bool restart);
    void sendPlayEvent();
    ve::Node* addRewardCard();
    void sendReward(ve::Node* card, float nectar);
    void drawReport(RText* label, unsigned value, void (GameOverLayer::*next)());
    bool costsWater(unsigned level, bool levelMode) const;
    std::vector<ve::Node*> buttons() const;

    // A copy: the screen's show runs on after the session's own figures have gone.
    GameSessionStatistics statistics_;
    LevelProgressData levelProgress_;
    unsigned shownLevel_ = 0;
    bool pendingRestart_ = false;
    bool touchEnabled_ = true;
    std::deque<AchievementGoalData> sessionGoals_;
    std::vector<ve::RefPtr<ve::Node>> popups_;
    std::vector<Counter*> counters_;

    ve::Sprite* blackout_ = nullptr;
    RText* title_ = nullptr;
    RText* timeOutLabel_ = nullptr;
    RText* timeLabel_ = nullptr;
    RText* scoreLabel_ = nullptr;
    RText* caloriesLabel_ = nullptr;
    VelmoraButton* settingsButton_ = nullptr;
    VelmoraButton* achievementsButton_ = nullptr;
    VelmoraButton* collectionButton_ = nullptr;
    ShopButton* shopButton_ = nullptr;
    VelmoraButton* exitButton_ = nullptr;
    VelmoraButton* restartButton_ = nullptr;
    VelmoraButton* nextLevelButton_ = nullptr;
    ve::Node* restartBadge_ = nullptr;
    ve::Node* nextLevelBadge_ = nullptr;
    EnergyWidget* energyWidget_ = nullptr;
    AdsButton* adsButton_ = nullptr;
    ve::RefPtr<ve::EventListenerCustom> playAfterListener_;
};
