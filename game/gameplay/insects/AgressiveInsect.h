#pragma once

#include "engine/base/RefPtr.h"
#include "game/gameplay/AObject.h"
#include "game/gameplay/insects/Insect.h"

// The wasp: negative calories, not eatable, bites the plant that reaches it. A harmful wasp wears
// a pulsing red overlay and shows its sting; a buff may make it safe (green, eatable) for a while.
class AgressiveInsect : public Insect {
public:
    static AgressiveInsect* create(const InsectSettings& settings, uint16_t order, bool immediate);

    void disableDamage(uint16_t order);
    void resetDamage();
    bool isSafe() const { return calories_ >= 0; }
    void fright();

    void nonDieCollision() override;
    void setLocalZOrder(int z) override;
    void setFlippedX(bool flipped) override;
    void removeFromParentAndCleanup(bool cleanup) override;
    void update(float dt) override;

    AObject* getOverlay() const { return overlay_.get(); }
    int getPulseCounter() const { return pulse_; }

protected:
    AgressiveInsect(const InsectSettings& settings, bool immediate);
    bool init(const InsectSettings& settings, uint16_t order) override;

private:
    ve::GafObject* sting_ = nullptr;
    ve::RefPtr<AObject> overlay_;
    float harmfulCalories_ = 0;
    bool harmfulCaloriesKept_ = false;
    int pulse_ = 1;
    bool stingMeasured_ = false;
    float stingDistance_ = 0;
    ve::Vec2 stingPosition_;
};
