#pragma once

#include <string>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "game/gameplay/buffs/Buff.h"

// The plant's satiety drain and every insect slow down to "SlowSpeed": easing in over
// "SlowBeginTime", calm, easing out over "SlowEndTime", "SlowTime" seconds in all. The phase
// changes are actions on the plant node, so they pause with the plant.
class BuffSlowMotion : public Buff {
public:
    enum class Phase { None = 0, EasingIn = 1, Calm = 2, EasingOut = 3 };

    BuffSlowMotion(const BuffSettings& settings, Insect* carrier);
    void execute() override;
    void update(const float& dt) override;
    void stop() override;
    void forceStop() override;

    Phase getPhase() const { return phase_; }
    float getFactor() const { return factor_; }

private:
    void updateSlowSpeed(float factor);
    void beginCalm();
    void beginDefrosting();
    void disableSlow();
    // Runs the next phase change after the delay; a negative delay is none.
    void schedulePhase(float delay, void (BuffSlowMotion::*next)());
    void stopPendingPhase();

    float slowSpeed_ = 1;
    float slowTime_ = 0;
    float beginTime_ = 0;
    float endTime_ = 0;
    Phase phase_ = Phase::None;
    float elapsed_ = 0;
    float factor_ = 1;
    std::string sound_;
    ve::RefPtr<ve::Action> pendingPhase_;
};
