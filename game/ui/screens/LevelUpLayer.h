#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/gameplay/roles/SessionEndScreen.h"
#include "game/player/LevelProgressData.h"
#include "game/player/achievements/AchievementGoalData.h"
#include "game/ui/widgets/ScreenListeners.h"

class AdsButton;
class Counter;
class EnergyCostMark;
class EnergyWidget;
class GameSessionStatistics;
class RText;
class ShopButton;
class VelmoraButton;
namespace ve {
class Sprite;
}

// The level results screen, shown over the gameplay layer when a level is won. It plays a timed
// report of the session (the stars with their nectar, the goals reached, the bonus insects'
// nectar, a friends' rank-up, then the time, score and calories counters) and then offers next
// level, restart, exit, settings, achievements, collection and shop.
class LevelUpLayer : public ve::Layer, public SessionEndScreen {
public:
    static LevelUpLayer* create();
    static LevelUpLayer* createLayer() { return create(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Starts the report of a won session; the win is recorded after this returns.
    void Appear(GameSessionStatistics* statistics) override;
    // Turns the touch off and animates the screen away, then finishDisappearing.
    void Disappear() override;
    void finishDisappearing();
    void toDefaultScales();
    void setTouchEnabled(bool enabled) override;
    void requestData();
    void update(float) override {}

    // The report's steps, each started by the end of the one before.
    void drawShopButtonAndStars();
    void drawStar(uint16_t n);
    void drawAchievements();
    void drawRecievedBonusNectar();
    void drawUpFBRank();
    void endDrawingAchievements();
    void drawReportTime();
    void drawReportScore();
    void drawReportCalories();
    void drawButtons();

    unsigned getShownLevel() const { return shownLevel_; }
    RText* getTitle() const { return title_; }
    RText* getTimeCaption() const { return timeCaption_; }
    Counter* getTimeCounter() const { return timeCounter_; }
    Counter* getScoreCounter() const { return scoreCounter_; }
    Counter* getCaloriesCounter() const { return caloriesCounter_; }
    VelmoraButton* getSettingsButton() const { return settingsButton_; }
    VelmoraButton* getAchievementsButton() const { return achievementsButton_; }
    VelmoraButton* getCollectionButton() const { return collectionButton_; }
    VelmoraButton* getExitButton() const { return exitButton_; }
    VelmoraButton* getRestartButton() const { return restartButton_; }
    VelmoraButton* getNextLevelButton() const { return nextLevelButton_; }
    ShopButton* getShopButton() const { return shopButton_; }
    AdsButton* getAdsButton() const { return adsButton_; }
    EnergyWidget* getEnergyWidget() const { return energyWidget_; }
    EnergyCostMark* getRestartMark() const { return restartMark_; }
    EnergyCostMark* getNextLevelMark() const { return nextLevelMark_; }
    const std::vector<ve::Node*>& getStarColumns() const { return starColumns_; }
    const std::vector<ve::Node*>& getReportCards() const { return reportCards_; }
    bool isRankUp() const { return rankUp_; }

private:
    // What the report reads of the session, copied when it appears: the statistics belong to the
    // gameplay layer, which starts the next session before the report may have ended.
    struct Session {
        unsigned level = 0;
        unsigned time = 0;
        unsigned score = 0;
        unsigned calories = 0;
        float bonusNectar = 0;
    };
    using Step = void (LevelUpLayer::*)();

    void addTexts();
    void addButtons();
    VelmoraButton* addButton(const char* picture, const ve::Vec2& place, std::function<void()> tap);
    void startLevel(unsigned level, bool restart);
    void goOn(bool restart);

    // A step's callback that runs only while its report is still the screen's.
    std::function<void()> next(Step step);
    void pop(ve::Node& node, float from, std::function<void()> then);
    void popCard(ve::Node& card, float wait, Step then);
    ve::Node* addCard();
    void shiftCards();
    void flash(ve::Node& card);
    void burst(const ve::Vec2& from, std::function<void()> arrived);
    void count(RText* caption, Counter*& counter, unsigned value, Step then);
    std::vector<ve::Node*> reportNodes() const;
    void popAway(ve::Node& node, float from);

    ve::Sprite* backdrop_ = nullptr;
    RText* title_ = nullptr;
    RText* timeCaption_ = nullptr;
    RText* scoreCaption_ = nullptr;
    RText* caloriesCaption_ = nullptr;
    Counter* timeCounter_ = nullptr;
    Counter* scoreCounter_ = nullptr;
    Counter* caloriesCounter_ = nullptr;
    VelmoraButton* settingsButton_ = nullptr;
    VelmoraButton* achievementsButton_ = nullptr;
    VelmoraButton* collectionButton_ = nullptr;
    VelmoraButton* exitButton_ = nullptr;
    VelmoraButton* restartButton_ = nullptr;
    VelmoraButton* nextLevelButton_ = nullptr;
    ShopButton* shopButton_ = nullptr;
    EnergyWidget* energyWidget_ = nullptr;
    EnergyCostMark* restartMark_ = nullptr;
    EnergyCostMark* nextLevelMark_ = nullptr;
    AdsButton* adsButton_ = nullptr;
    std::vector<ve::Node*> starColumns_;
    std::vector<ve::Node*> reportCards_;

    Session session_;
    LevelProgressData earlierProgress_;
    unsigned shownLevel_ = 0;
    std::string ownFacebookId_;
    bool rankUp_ = false;
    bool pendingRestart_ = false;
    bool touchEnabled_ = true;
    std::vector<AchievementGoalData> goals_;
    // Counts the reports; a callback of an earlier one finds another number and stops.
    unsigned report_ = 0;
    ScreenListeners listeners_;
};
