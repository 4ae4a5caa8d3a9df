#pragma once

#include "game/player/LevelProgressData.h"
#include "game/ui_base/VelmoraButton.h"

class RText;

// A level's button of the map's level grid (a grid that is built but never shown): its number on
// a round button coloured by the level's state; a tap asks for the level start screen.
class LevelButton : public VelmoraButton {
public:
    static constexpr const char* kPicture = "Textures/mini-button.png";

    static LevelButton* create(unsigned level);
    bool init(unsigned level);

    // Takes the level's state once and colours the button by it: Locked grey without touch,
    // Opened yellow, Completed green; Current leaves it as it is.
    void updateLevelInfo();
    // A tap's end: the level start screen unless the level is Locked.
    void play();
    void startLevel();
    // The dialog form of the paid-bonus offers, then startLevel; here a replay is any level whose
    // cached state is not Completed. Nothing in the game calls it.
    void askBonusesAndStart();

    unsigned getLevel() const { return level_; }
    LevelProgressData::LevelState getState() const { return state_; }

private:
    unsigned level_ = 0;
    LevelProgressData::LevelState state_ = LevelProgressData::Locked;
    RText* number_ = nullptr;
};
