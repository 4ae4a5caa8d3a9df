#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

class RText;
class VelmoraButton;

// The rewarded-ad button: its charges, the time to the next charge and a slow bobbing. A tap (or
// the pop-up stack's outside-tap rule) starts a rewarded video that pays nectar or one unit of
// water.
class AdsButton : public ve::Node {
public:
    enum RewardType { Water = 0, Nectar = 1 };

    static AdsButton* create();
    bool init() override;
    void update(float dt) override;

    // Starts a rewarded video: the bridge's "rewardedVideo" when it is ready, else the video-ads
    // plug-in's zone "v4vc". Without an ad charge left it does nothing (logged).
    void show();
    void setDefaultPosition(const ve::Vec2& position);
    const ve::Vec2& getDefaultPosition() const { return defaultPosition_; }
    void setRewardType(RewardType type) { rewardType_ = type; }
    RewardType getRewardType() const { return rewardType_; }
    // The owner's switch of the taps, which wins over the per-frame rule (taps while an ad charge
    // is left): while off, the button takes no tap.
    void setOwnerTouchEnabled(bool enabled);
    bool isOwnerTouchEnabled() const { return ownerTouch_; }

    VelmoraButton* getInnerButton() const { return button_; }
    RText* getChargesLabel() const { return chargesLabel_; }
    RText* getTimerLabel() const { return timerLabel_; }

private:
    void addLabels();
    void showCharges();
    void bob(float dt);

    ve::Vec2 defaultPosition_;
    RewardType rewardType_ = Nectar;
    float bobbingTime_ = 0;
    bool ownerTouch_ = true;
    VelmoraButton* button_ = nullptr;
    RText* plusLabel_ = nullptr;
    RText* chargesLabel_ = nullptr;
    RText* timerLabel_ = nullptr;
};
