#pragma once

#include <array>

#include "game/gameplay/AbstractObject.h"
#include "game/gameplay/roles/PauseScreen.h"
#include "game/ui_base/VelmoraUILayer.h"

class AdsButton;
class EnergyWidget;
class RText;
class ShopButton;
class VelmoraButton;
namespace ve {
class Node;
class Sprite;
}  // namespace ve

// The screen over a paused session: the level's title, stars and star times, the session's time,
// score and calories, the paid-bonus and insect-level indicators, the energy cost of a restart,
// and the buttons to resume, restart, leave and open the other screens. It fills itself only when
// it is shown from hidden; its restart runs an energy check, a confirmation and an offer of paid
// bonuses before the restart event goes out.
class UIPauseLayer : public VelmoraUILayer, public PauseScreen {
public:
    static UIPauseLayer* create();
    bool init() override;

    void setVisible(bool visible, unsigned calories, unsigned time, unsigned score) override;
    void setTouchEnabled(bool enabled) override;

    // The restart button's tap: the energy check.
    void restart();
    // The answer to the restart confirmation: the bonus-offer chain.
    void onConfirmedRestart();

    unsigned getFilledLevel() const { return level_; }
    RText* getTitle() const { return title_; }
    RText* getStarTime(size_t star) const { return starTimes_[star]; }
    bool isStarLit(size_t star) const;
    RText* getTimeValue() const { return values_[0]; }
    RText* getScoreValue() const { return values_[1]; }
    RText* getCaloriesValue() const { return values_[2]; }
    RText* getBonusesState() const { return bonusesState_; }
    bool isBonusesIndicatorOn() const;
    RText* getInsectsLevelText() const { return insectsLevelText_; }
    ve::Node* getEnergyCostMark() const { return energyCost_; }
    VelmoraButton* getResumeButton() const { return resume_; }
    VelmoraButton* getRestartButton() const { return restart_; }

private:
    void buildStars();
    void buildFigures();
    void buildIndicators();
    void buildButtons();
    void buildEnergyCostMark();
    void listen();
    void fill(unsigned calories, unsigned time, unsigned score);

    RText* title_ = nullptr;
    std::array<ve::Sprite*, 3> litStars_{};
    std::array<ve::Sprite*, 3> unlitStars_{};
    std::array<RText*, 3> starTimes_{};
    std::array<RText*, 3> captions_{};
    std::array<RText*, 3> values_{};
    VelmoraButton* bonusesOn_ = nullptr;
    VelmoraButton* bonusesOff_ = nullptr;
    RText* bonusesState_ = nullptr;
    VelmoraButton* insectsLevel_ = nullptr;
    RText* insectsLevelText_ = nullptr;
    VelmoraButton* settings_ = nullptr;
    ShopButton* shop_ = nullptr;
    VelmoraButton* achievements_ = nullptr;
    VelmoraButton* collection_ = nullptr;
    VelmoraButton* exit_ = nullptr;
    VelmoraButton* resume_ = nullptr;
    VelmoraButton* restart_ = nullptr;
    ve::Node* energyCost_ = nullptr;
    EnergyWidget* energy_ = nullptr;
    AdsButton* ads_ = nullptr;
    unsigned level_ = 0;
    AbstractObject events_;
};
