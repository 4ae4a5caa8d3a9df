// The plant's death, revival and level-up, and the hooks through which buffs change it.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/data/Events.h"
#include "game/data/FormulaVariables.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/plant/SatietyScale.h"
#include "game/gameplay/session/TimerWidget.h"

namespace {

// Shared by freezing and unfreezing, so either can cancel the pending timer.
constexpr int UNFREEZE_ACTION_TAG = 0;

}  // namespace

// Marks the plant dead once and stops its timers. Only an idle plant starts the die animation
// here; during an attack the closing, falling or ending phase starts it.
void Plant::beginDying() {
    if (dead_) {
        return;
    }
    dead_ = true;
    dieAnimationStarted_ = false;
    if (timerWidget_ != nullptr) {
        timerWidget_->pause();
    }
    if (satietyScale_ != nullptr) {
        satietyScale_->pause();
    }
    dispatch(Events::PLANT_DIED);
    if (state_ == PlantState::Idling) {
        startDieAnimation();
        state_ = PlantState::Dying;
    }
}

void Plant::startDieAnimation() {
    dieAnimationStarted_ = true;
    head_->playSequence("flower_die", false);
    leavesBack_->playSequence("leaf_back_die", false);
    leavesFront_->playSequence("leaf_top_die", false);
}

// Doesn't start the death itself: it puts satiety just under the minimum, 19.9 for a minimum of
// 20. The flag is set first because dyingStep() offers a revival only for this kind of death.
void Plant::dieByWasp() {
    if (dead_ || levelUpped_) {
        return;
    }
    diedByWasp_ = true;
    setSatiety(static_cast<float>(minSatiety_) - 0.1f);
}

void Plant::beginLevelUp() {
    if (levelUpped_) {
        return;
    }
    levelUpped_ = true;
    if (timerWidget_ != nullptr) {
        timerWidget_->pause();
    }
    dispatch(Events::PLANT_LEVEL_UP);
    if (state_ == PlantState::Idling) {
        chooseHeadIdleAnimation();
    }
}

// Waits for the head's last die frame. Then an ordinary death finishes at once, while a wasp death
// stays pending until a revival is bought or the splash layer goes.
void Plant::dyingStep() {
    if (head_->getCurrentFrameIndex() < headDieEnd_) {
        return;
    }
    if (!diedByWasp_) {
        finishDeath();
        return;
    }
    // The gameplay layer pauses the plant on "on_pre_die"; a plant left running offers only once.
    if (deathPending_) {
        return;
    }
    dispatch(Events::PRE_DIE);
    deathPending_ = true;
    if (reviveOffer_) {
        reviveOffer_(revivals_);
    } else {
        ve::Log::warning("gameplay", "no revival offer is wired; the death waits for the pop-ups");
    }
}

void Plant::finishDeath() {
    pauseAnimation();
    dispatch(Events::PLANT_FINISHED_DIE);
    state_ = PlantState::Dead;
}

// Restores the satiety and scores that bite() stored before its buff ran, then returns to idling.
// Clearing deathPending_ keeps a splash layer closing later from finishing the death after all.
void Plant::onBoughtRevival() {
    ++revivals_;
    satiety_ = satietyToRestore_;
    if (satietyScale_ != nullptr) {
        satietyScale_->setSatiety(satiety_);
    }
    publish(FormulaVariables::SATIETY_CURRENT, satiety_);
    scores_ = scoresToRestore_;
    state_ = PlantState::Idling;
    chooseHeadIdleAnimation();
    chooseLeavesIdleAnimation();
    dead_ = false;
    diedByWasp_ = false;
    deathPending_ = false;
}

void Plant::onSplashLayerDisappeared() {
    if (!deathPending_) {
        return;
    }
    deathPending_ = false;
    finishDeath();
}

void Plant::slow(float factor) {
    slowed_ = true;
    slowFactor_ = factor;
    // Computed from the level's speed, so repeated slowing doesn't add up: 10 with factor 0.5
    // given twice stays 5.
    satietySpeed_ = levelSatietySpeed_ * factor;
}

void Plant::slowDisable() {
    satietySpeed_ = levelSatietySpeed_;
    slowed_ = false;
    slowFactor_ = 1;
}

void Plant::setAttackSpeed(float speed) {
    jerkSpeed_ = speed;
    publish("PlantJerkSpeed", speed);
}

void Plant::freezeSatiety(float seconds) {
    // A second freeze extends the first: 3 seconds left plus 5 new make 8. The old timer must be
    // stopped, or it would end the longer freeze early.
    if (satietyFrozen_) {
        if (satietyScale_ != nullptr) {
            seconds += satietyScale_->getRemainingFreezeTime();
        }
        stopActionByTag(UNFREEZE_ACTION_TAG);
    }
    satietyFrozen_ = true;
    if (satietyScale_ != nullptr) {
        satietyScale_->freeze(seconds);
    }
    ve::Action* unfreeze = ve::Sequence::create(
        ve::DelayTime::create(seconds), ve::CallFunc::create([this] { unfreezeSatiety(); }));
    unfreeze->setTag(UNFREEZE_ACTION_TAG);
    runAction(unfreeze);
}

void Plant::unfreezeSatiety() {
    stopActionByTag(UNFREEZE_ACTION_TAG);
    satietyFrozen_ = false;
    if (satietyScale_ != nullptr) {
        satietyScale_->unfreeze();
    }
    dispatch(Events::PLANT_ENDED_SATIETY_FREEZING);
}

void Plant::setArmored(bool armored) {
    // The frames shift relative to the current ones, so a repeated call would shift the head
    // twice.
    if (armored == armored_) {
        return;
    }
    armored_ = armored;
    if (armored) {
        head_->setFrame(head_->getCurrentFrameIndex() + 110);
        leavesBack_->setFrame(leavesIdleFirst_ + 92);
        leavesFront_->setFrame(leavesIdleFirst_ + 92);
        return;
    }
    head_->setFrame(head_->getCurrentFrameIndex() - 108);
    leavesBack_->setFrame(leavesBack_->getCurrentFrameIndex() - 91);
    // Read after the back leaves have moved, so both show the same frame.
    leavesFront_->setFrame(leavesBack_->getCurrentFrameIndex());
}
