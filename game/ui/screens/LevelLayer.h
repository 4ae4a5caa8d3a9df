#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/gameplay/roles/LevelStartScreen.h"
#include "game/ui/screens/FriendsLadderRows.h"
#include "game/ui/screens/PlayerLevelData.h"
#include "game/ui/widgets/ScreenListeners.h"

struct LevelData;
struct LevelProgressData;
class EnergyCostMark;
class EnergyWidget;
class RText;
class StarColumn;
class VelmoraButton;
namespace backend {
class LeaderboardDataResponse;
}
namespace ve {
class Sprite;
namespace ui {
class ScrollView;
}
}  // namespace ve

// The level start screen, shown over the map for one level: its number, the
// player's best time and score, the three star goals, the paid bonuses and the
// recommended insect grade, the energy a start costs and the friends' ladder of
// the level (or, while not connected, an invitation to log in). Its play button
// runs the start checks, then asks to start the level.
class LevelLayer : public ve::Layer, public LevelStartScreen {
public:
    using PlayerLevelData = ::PlayerLevelData;
    using LadderEntries = FriendsLadderRows::Entries;

    static LevelLayer* create();
    static LevelLayer* createLayer() { return create(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setLevel(uint16_t level, bool withLadder) override;
    void startLevel();
    void play() { startLevel(); }
    // The dialog form of the paid-bonus offers (the play button uses the pop-ups); nothing in the
    // game calls it.
    void askBonusesAndStart();
    void setTouchEnabled(bool enabled) override;
    // The ladder of the shown level; a later setLevel with the ladder, login or
    // logout starts a new one, and an answer to an older request then only merges
    // into its own level.
    void requestData();
    void updateFacebookLadder(const LadderEntries& rows);

    unsigned getShownLevel() const { return shownLevel_; }
    RText* getTitle() const { return title_; }
    RText* getBestTimeValue() const { return bestTimeValue_; }
    RText* getBestScoreValue() const { return bestScoreValue_; }
    const std::vector<StarColumn*>& getStarColumns() const { return starColumns_; }
    VelmoraButton* getBonusesOnIndicator() const { return bonusesOn_; }
    VelmoraButton* getBonusesOffIndicator() const { return bonusesOff_; }
    RText* getBonusesLabel() const { return bonusesLabel_; }
    VelmoraButton* getInsectsIndicator() const { return insectsIndicator_; }
    RText* getInsectsLabel() const { return insectsLabel_; }
    EnergyWidget* getEnergyWidget() const { return energyWidget_; }
    EnergyCostMark* getEnergyMark() const { return energyMark_; }
    VelmoraButton* getPlayButton() const { return playButton_; }
    VelmoraButton* getExitButton() const { return exitButton_; }
    VelmoraButton* getFacebookButton() const { return facebookButton_; }
    RText* getLoginInvitation() const { return loginInvitation_; }
    ve::ui::ScrollView* getLadderView() const { return ladderView_; }
    ve::Sprite* getFriendsPanel() const { return friendsPanel_; }

private:
    void addTexts();
    void addIndicators();
    void addFriendsPanel();
    void addButtons();

    void showBestResults(const LevelProgressData& record);
    void showStars(const LevelData& data, const LevelProgressData& record);
    void showPaidBonuses(bool hasPaidBonuses);
    void showLadderOrInvitation();
    void showLadder();
    void showInvitation();
    void onPlayPressed();
    void onFacebookPressed();

    void onLadderAnswer(const backend::LeaderboardDataResponse& response, unsigned level,
                        unsigned ladder);
    void mergeOwnEntry(const PlayerLevelData& entry, unsigned level, bool current);
    void addLadderCard(const PlayerLevelData& row, unsigned ownRank, float x, float innerHeight);

    uint16_t shownLevel_ = 0;
    // Counts the ladders begun; an answer carries the number of its own.
    unsigned ladder_ = 0;
    RText* title_ = nullptr;
    RText* bestTimeCaption_ = nullptr;
    RText* bestScoreCaption_ = nullptr;
    RText* bestTimeValue_ = nullptr;
    RText* bestScoreValue_ = nullptr;
    std::vector<StarColumn*> starColumns_;
    VelmoraButton* bonusesOn_ = nullptr;
    VelmoraButton* bonusesOff_ = nullptr;
    RText* bonusesLabel_ = nullptr;
    VelmoraButton* insectsIndicator_ = nullptr;
    RText* insectsLabel_ = nullptr;
    EnergyCostMark* energyMark_ = nullptr;
    EnergyWidget* energyWidget_ = nullptr;
    VelmoraButton* playButton_ = nullptr;
    VelmoraButton* exitButton_ = nullptr;
    ve::Sprite* friendsPanel_ = nullptr;
    RText* loginInvitation_ = nullptr;
    VelmoraButton* facebookButton_ = nullptr;
    ve::ui::ScrollView* ladderView_ = nullptr;
    ScreenListeners listeners_;
};
