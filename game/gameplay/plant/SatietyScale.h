#pragma once

#include <array>
#include <limits>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "game/gameplay/AObject.h"
#include "game/ui_base/RText.h"

class FormulaManager;

// The bar at the top of the gameplay screen: the plant's satiety between the level's minimum and
// maximum, a slider with the elapsed time and the three star marks, the satiety that may still be
// lost (left) and that is still needed (right), and the level-up icon. Frozen, it wears snow and
// a snowflake.
class SatietyScale : public ve::Node {
public:
    static SatietyScale* create();
    bool init() override;

    // Negative values are ignored.
    void setMinSatiety(const float& satiety);
    void setMaxSatiety(const float& satiety);
    void setSatiety(float value, bool fromJerk = false, bool force = false);
    float getSatiety() const { return satiety_; }
    float getMinSatiety() const { return minSatiety_; }
    float getMaxSatiety() const { return maxSatiety_; }

    void setTime(float seconds);
    float getTime() const { return time_; }

    void freeze(float seconds);
    void unfreeze();
    bool isFrozen() const { return frozen_; }
    float getRemainingFreezeTime() const { return remainingFreezeTime_; }
    void setFreezeTime(float seconds) { remainingFreezeTime_ = seconds; }
    // A short pulse of the snowflake; nothing without one.
    void pulse();

    // Sends "on_satiety_scale_ready_to_level_up" when done.
    void playLevelUpAnimation();
    // Slides away, resets to the current level, slides back.
    void nextLevel(float up, float down);
    void upSpriteToDefault();
    void updateElementsPositions();
    void updateSatietyWidgetElements();

    ve::Vec2 getSatietyMinLabelPosition() const;
    ve::Vec2 getSatietySliderPosition() const;
    ve::Vec2 getSnowflakePosition() const;
    ve::Vec2 getSliderFuturePosition() const;

    void beginJerkToSatiety(float satiety);
    void update(float dt) override;
    void setGlobalZOrder(float z) override;

    // The parts, for the gameplay layer's tests.
    RText* getMinLabel() const { return minLabel_.get(); }
    RText* getMaxLabel() const { return maxLabel_.get(); }
    RText* getSecondsLabel() const { return secondsLabel_.get(); }
    RText* getTenthsLabel() const { return tenthsLabel_.get(); }
    ve::Sprite* getStarOn(int index) const { return starsOn_[index].get(); }
    ve::Sprite* getStarOff(int index) const { return starsOff_[index].get(); }
    ve::Node* getSlider() const { return slider_.get(); }
    AObject* getSnowflake() const { return snowflake_.get(); }
    ve::ProgressTimer* getBar() const { return bar_.get(); }
    ve::Sprite* getLevelUpIcon() const { return levelUpIcon_.get(); }

private:
    void createBar();
    void createSlider();
    void createRowLabels();
    void showSatietyLabels();
    void showRowLabels(const std::string& left, const std::string& right);
    void placeSliderAndBar();
    void updateStars(float wholeSeconds);
    void setLookFrozen(bool frozen);
    void removeSnowflake();
    // Width of the range, never 0, so that equal minimum and maximum never divide by zero.
    float satietyRange() const;

    float satiety_ = 0;
    float minSatiety_ = 0;
    float maxSatiety_ = 0;
    float time_ = 0;
    bool frozen_ = false;
    float remainingFreezeTime_ = 0;
    bool jerking_ = false;
    float jerkTarget_ = 0;
    float jerkStart_ = 0;
    float sliderStartX_ = 0;
    float sliderTravel_ = 0;
    float sliderDefaultScale_ = 1;
    std::array<float, 3> starTimes_{};
    ve::Vec2 referencePoint_;

    FormulaManager* formulas_ = nullptr;
    ve::RefPtr<ve::Sprite> barBack_;
    ve::RefPtr<ve::ProgressTimer> bar_;
    ve::RefPtr<ve::Node> slider_;
    ve::RefPtr<ve::Sprite> leftLeaf_;
    ve::RefPtr<ve::Sprite> rightLeaf_;
    ve::RefPtr<RText> secondsLabel_;
    ve::RefPtr<RText> tenthsLabel_;
    float shownWhole_ = std::numeric_limits<float>::quiet_NaN();
    long shownTenths_ = -1;
    ve::RefPtr<RText> sTimeLabel_;
    ve::RefPtr<ve::Node> stars_;
    std::array<ve::RefPtr<ve::Sprite>, 3> starsOn_;
    std::array<ve::RefPtr<ve::Sprite>, 3> starsOff_;
    ve::RefPtr<RText> minLabel_;
    ve::RefPtr<ve::Sprite> levelUpIcon_;
    ve::RefPtr<RText> maxLabel_;
    ve::RefPtr<AObject> snowflake_;
};
