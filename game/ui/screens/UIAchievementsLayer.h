/*
 * Declares a screen that keeps its achievement tiles in a reference-counted vector beside raw
 * pointers to the title and the page view. The update and touch callbacks share the held_,
 * touching_ and lastTouch_ state.
 */
#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "game/gameplay/AbstractObject.h"
#include "game/ui_base/VelmoraUILayer.h"

class AchievementWidget;
class AchievementsManager;
class RText;
namespace ve {
class Event;
class EventCustom;
class Touch;
namespace ui {
class PageView;
}
}  // namespace ve

// The achievements screen: swiped pages of nine tiles, one tile per achievement, refreshed every
// time the screen is shown from hidden.
class UIAchievementsLayer : public VelmoraUILayer {
public:
    static UIAchievementsLayer* create();
    void setVisible(bool visible) override;
    void update(float dt) override;
    bool init() override;
    virtual bool onTouchBegan(ve::Touch* touch, ve::Event* event);
    virtual void onTouchMoved(ve::Touch* touch, ve::Event* event);
    virtual void onTouchEnded(ve::Touch* touch, ve::Event* event);
    virtual void onTouchCancelled(ve::Touch* touch, ve::Event* event);

    void disableAchievementsTouch(unsigned short place);
    void enableAchievementsTouch();
    void switchPage() {}

    // Returns the layer's own vector, not a copy, so the reference lives no longer than the layer
    // and shows later changes to the tiles.
    const std::vector<ve::RefPtr<AchievementWidget>>& getTiles() const { return tiles_; }
    ve::ui::PageView* getPageView() const { return pages_; }

private:
    void buildPages();
    void holdTiles(ve::EventCustom* event);

    AchievementsManager* achievements_ = nullptr;
    RText* title_ = nullptr;
    // Null until it is assigned, and getPageView passes that null on.
    ve::ui::PageView* pages_ = nullptr;
    // Each RefPtr holds a reference, so a tile lives at least as long as its entry here.
    std::vector<ve::RefPtr<AchievementWidget>> tiles_;
    bool held_ = false;
    bool touching_ = false;
    ve::Vec2 lastTouch_;
    AbstractObject events_;
};
