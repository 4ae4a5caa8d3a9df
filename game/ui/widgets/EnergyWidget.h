#pragma once

#include <string>

#include "engine/scene/Node.h"

class RText;
namespace ve {
class Sprite;
class Touch;
}  // namespace ve

// The water indicator: the water against its cap, a drop that rises while the water refills, the
// time to the next refill; a tap on it while the water is not full opens the water pop-up.
class EnergyWidget : public ve::Node {
public:
    static EnergyWidget* create();
    bool init() override;
    void update(float dt) override;

    // Whether a tap may open the water pop-up; the widget itself turns it on when the water falls
    // below the cap and off when it is full again.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // On the widget, its label, both drops and the timer.
    void setGlobalZOrder(float globalZOrder) override;

    // "mm:ss" with two digits each (more than 99 minutes show all their digits).
    static std::string timerText(unsigned seconds);

    RText* getEnergyLabel() const { return energyLabel_; }
    RText* getTimerLabel() const { return timerLabel_; }
    ve::Sprite* getDrop() const { return drop_; }
    ve::Sprite* getRisingDrop() const { return risingDrop_; }

private:
    bool onTouchBegan(ve::Touch* touch);
    void placeDrops();
    void followWater();
    bool isWaterFull() const;

    bool touchEnabled_ = true;
    RText* energyLabel_ = nullptr;
    ve::Sprite* drop_ = nullptr;
    ve::Sprite* risingDrop_ = nullptr;
    RText* timerLabel_ = nullptr;
};
