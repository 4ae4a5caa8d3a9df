/*
 * Slows the plant and the insects through a chain of timed phases. Delayed actions on the plant
 * move phase_ from easing in to calm to easing out and then to stop(), while update() computes the
 * factor during the two easing phases. Both ways of ending cancel the pending action and undo the
 * slowing before the base class finishes.
 */
#include "game/gameplay/buffs/BuffSlowMotion.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "game/data/Events.h"
#include "game/data/SoundKeys.h"
#include "game/gameplay/buffs/BuffSeams.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/plant/Plant.h"

BuffSlowMotion::BuffSlowMotion(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier),
      slowSpeed_(settings.floatParameter("SlowSpeed")),
      slowTime_(settings.floatParameter("SlowTime")),
      beginTime_(settings.floatParameter("SlowBeginTime")),
      endTime_(settings.floatParameter("SlowEndTime")) {
    if (carrier != nullptr) {
        sound_ = carrier->getSoundFileName(SoundKeys::NORMALIZE_SLOW_MOTION);
    }
}

void BuffSlowMotion::execute() {
    run();
    if (plant_ == nullptr) {
        stop();
        return;
    }
    phase_ = Phase::EasingIn;
    BuffSeams::runParallax("Dragonfly");
    schedulePhase(beginTime_, &BuffSlowMotion::beginCalm);
    updateSlowSpeed(slowSpeed_);
    // factor_ is read when the event comes, so a newcomer joins at the current speed.
    addCustomEventListener(Events::INSECT_ENDED_CREATING, [this](ve::EventCustom* event) {
        insectOf<Events::InsectEndedCreatingData>(event)->slow(factor_);
    });
}

void BuffSlowMotion::schedulePhase(float delay, void (BuffSlowMotion::*next)()) {
    pendingPhase_ = plant_->runAction(ve::Sequence::create(
        ve::DelayTime::create(std::max(delay, 0.0f)), ve::CallFunc::create([this, next] {
            // Cleared before the next step, which may store a new action here or call stop(), and
            // stop() must not cancel the action that is now running.
            pendingPhase_ = nullptr;
            (this->*next)();
        })));
}

void BuffSlowMotion::stopPendingPhase() {
    if (pendingPhase_) {
        plant_->stopAction(pendingPhase_.get());
        pendingPhase_ = nullptr;
    }
}

void BuffSlowMotion::updateSlowSpeed(float factor) {
    factor_ = factor;
    plant_->slow(factor);
    if (insects_ != nullptr) {
        for (const auto& [order, insect] : *insects_) {
            insect->slow(factor);
        }
    }
}

void BuffSlowMotion::update(const float& dt) {
    // Time also counts during the calm phase, because easing out is measured back from slowTime_.
    elapsed_ += dt;
    if (!isRun() || (phase_ != Phase::EasingIn && phase_ != Phase::EasingOut)) {
        return;
    }
    // A phase without easing time stands at its end factor.
    float factor = 1;
    if (phase_ == Phase::EasingIn) {
        // With slow speed 0.2 and begin time 1, 0.5 s gives 0.2 + 0.5 * 0.8 = 0.6.
        factor = beginTime_ > 0 ? slowSpeed_ + (1 - elapsed_ / beginTime_) * (1 - slowSpeed_)
                                : slowSpeed_;
    } else {
        factor = endTime_ > 0
                     ? slowSpeed_ + (1 - (slowTime_ - elapsed_) / endTime_) * (1 - slowSpeed_)
                     : 1;
    }
    // A frame may overshoot the phase: 1.1 s in the same example gives 0.12, held at 0.2. Min and
    // max keep the bounds ordered when slowSpeed_ is above 1.
    updateSlowSpeed(std::clamp(factor, std::min(slowSpeed_, 1.0f), std::max(slowSpeed_, 1.0f)));
}

void BuffSlowMotion::beginCalm() {
    phase_ = Phase::Calm;
    factor_ = slowSpeed_;
    // Total 5 with easings of 1 and 1 leaves 3 seconds of calm.
    schedulePhase(slowTime_ - endTime_ - beginTime_, &BuffSlowMotion::beginDefrosting);
}

void BuffSlowMotion::beginDefrosting() {
    phase_ = Phase::EasingOut;
    schedulePhase(endTime_, &BuffSlowMotion::stop);
    playSoundFile(sound_);
}

void BuffSlowMotion::disableSlow() {
    phase_ = Phase::None;
    factor_ = 1;
    if (plant_ != nullptr) {
        plant_->slowDisable();
    }
    if (insects_ != nullptr) {
        for (const auto& [order, insect] : *insects_) {
            insect->slowDisable();
        }
    }
    // Sent even when the buff ends for want of a plant.
    dispatchCustomEvent(Events::SLOW_MOTION_ENDED);
}

void BuffSlowMotion::stop() {
    if (plant_ != nullptr) {
        stopPendingPhase();
    }
    disableSlow();
    Buff::stop();
}

void BuffSlowMotion::forceStop() {
    if (plant_ != nullptr) {
        stopPendingPhase();
    }
    disableSlow();
    Buff::forceStop();
}
