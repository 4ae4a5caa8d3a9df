#pragma once

#include <cstdint>
#include <map>

#include "game/ui/popups/SplashLayer.h"

class Achievement;
class AchievementWidget;
class RText;
namespace ve {
class Sprite;
}

// The card of one achievement: its tile, the current goal's title and description, and a window
// of up to six goals with their values and rewards, starred by whether each is reached, current
// or to come. Rows outside the window are hidden. Built once by its tile, filled again by
// updateData and pushed again at every tap, so it leaves the stack without cleanup.
class SplashAchievementLayer : public SplashLayer {
public:
    struct GoalRow {
        ve::Sprite* star = nullptr;  // none until the first fill
        RText* level = nullptr;
        RText* value = nullptr;
        RText* reward = nullptr;
        ve::Sprite* nectar = nullptr;
    };

    static SplashAchievementLayer* create(Achievement* achievement);
    bool init(Achievement* achievement);

    void updateData();

    RText* getTitleLabel() const { return title_; }
    RText* getDescriptionLabel() const { return description_; }
    const std::map<uint16_t, GoalRow>& getGoalRows() const { return rows_; }
    AchievementWidget* getTile() const { return tile_; }

private:
    void addGoalRow(uint16_t number, double goal, uint16_t reward);
    void placeRow(GoalRow& row, float y);
    void colourRow(GoalRow& row, uint16_t number, uint16_t current);

    Achievement* achievement_ = nullptr;
    AchievementWidget* tile_ = nullptr;
    RText* title_ = nullptr;
    RText* description_ = nullptr;
    std::map<uint16_t, GoalRow> rows_;
};
