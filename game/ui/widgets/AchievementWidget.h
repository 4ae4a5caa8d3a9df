#pragma once

#include "engine/base/RefPtr.h"
#include "game/ui_base/VelmoraButton.h"

class Achievement;
class RText;
class SplashAchievementLayer;
namespace ve {
class Node;
class Sprite;
}  // namespace ve

// The tile of one achievement: how many goals the player has reached, the current goal's title
// and the progress towards it; grey until the first goal is reached, coloured afterwards. The
// screen's tiles open the achievement's detail card when tapped; the card's own tile takes no
// touches.
class AchievementWidget : public VelmoraButton {
public:
    static AchievementWidget* create(Achievement* achievement, bool forSplash);
    bool init(Achievement* achievement, bool forSplash);

    // Refills the texts and the look from the achievement.
    void updateData();

    // The inner button takes touches or not, at the sprite scale.
    void setEnabled(bool enabled) override;

    VelmoraButton* getButton() const { return button_; }
    Achievement* getAchievement() const { return achievement_.get(); }
    // The detail card the tile keeps for its life; none on the card's own tile.
    SplashAchievementLayer* getDetail() const { return detail_.get(); }
    void setPageNumber(unsigned short place) { pageNumber_ = place; }
    unsigned short getPageNumber() const { return pageNumber_; }
    bool isColoured() const { return coloured_; }

    RText* getLevelText() const { return levelText_; }
    RText* getTitleText() const { return title_; }
    RText* getProgressText() const { return progress_; }
    RText* getCaption() const { return caption_; }

private:
    void buildLooks();
    void layOutLevelRow();
    void showGreyLook();
    void showColouredLook();
    void onTap();

    ve::RefPtr<Achievement> achievement_;
    ve::RefPtr<SplashAchievementLayer> detail_;
    bool forSplash_ = false;
    VelmoraButton* button_ = nullptr;
    ve::Node* levelRow_ = nullptr;
    ve::Sprite* firstStar_ = nullptr;
    RText* levelText_ = nullptr;
    ve::Sprite* secondStar_ = nullptr;
    RText* title_ = nullptr;
    RText* caption_ = nullptr;
    RText* progress_ = nullptr;
    unsigned short pageNumber_ = 0;
    bool coloured_ = false;
};
