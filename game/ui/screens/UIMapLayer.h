#pragma once

#include <vector>

#include "game/gameplay/roles/TouchScreen.h"
#include "game/ui_base/VelmoraUILayer.h"

class EnergyWidget;
class LevelButton;
class MapBlock;
class ShopButton;
class VelmoraButton;
namespace ve::ui {
class ScrollView;
}

// The level map: a vertical strip of map blocks, each an island with the
// flowers of its levels; an open flower asks for the level start screen. It
// carries the exit button home and the energy widget, and dispatches events
// only.
class UIMapLayer : public VelmoraUILayer, public TouchScreen {
public:
    // The map even when it could not be built whole (logged).
    static UIMapLayer* create();
    bool init() override;

    // Showing a hidden map repaints the flowers and scrolls to the last played
    // level's block.
    void setVisible(bool visible) override;
    // The flowers, both scroll views, the buttons and the energy widget's tap;
    // the exit button shows exactly while touch is on.
    void setTouchEnabled(bool enabled) override;
    // The friends' progress of the first twenty levels merged into the player's
    // records.
    void requestFBData();

    const std::vector<MapBlock*>& getBlocks() const { return blocks_; }
    ve::ui::ScrollView* getBlockView() const { return blockView_; }
    ve::ui::ScrollView* getLevelGridView() const { return levelGridView_; }
    VelmoraButton* getExitButton() const { return exitButton_; }
    EnergyWidget* getEnergyWidget() const { return energyWidget_; }
    bool isTouchEnabled() const { return touchEnabled_; }

private:
    void addLevelGrid();
    void addBlocks();
    void addButtons();
    void updateBlocks();
    void scrollToLastPlayedLevel();

    ve::ui::ScrollView* blockView_ = nullptr;
    ve::ui::ScrollView* levelGridView_ = nullptr;
    std::vector<MapBlock*> blocks_;
    std::vector<LevelButton*> levelButtons_;
    VelmoraButton* exitButton_ = nullptr;
    VelmoraButton* settingsButton_ = nullptr;
    VelmoraButton* achievementsButton_ = nullptr;
    VelmoraButton* collectionButton_ = nullptr;
    ShopButton* shopButton_ = nullptr;
    EnergyWidget* energyWidget_ = nullptr;
    bool touchEnabled_ = true;
};
