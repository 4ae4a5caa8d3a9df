/*
 * Adds to the insect a harmful and a safe form, told apart only by the sign of the calories. A
 * second animation, the overlay, lives beside the wasp in another parent, so z-order, flip, frame
 * and removal are passed on to it by hand. disableDamage and resetDamage switch between the forms,
 * and update shows the overlay only in the harmful one. The overlay and the sting may both be
 * missing, so their uses are guarded.
 */
#include "game/gameplay/insects/AgressiveInsect.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/SoundKeys.h"
#include "game/gameplay/NodeWorld.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/WaspBiteFlash.h"

namespace {

const char* const OVERLAY_FILE = "wasp2.gaf";

}  // namespace

AgressiveInsect* AgressiveInsect::create(const InsectSettings& settings, uint16_t order,
                                         bool immediate) {
    auto* wasp = new AgressiveInsect(settings, immediate);
    // The new object holds one reference: a failed init releases it and so destroys it, a
    // successful one hands it to the autorelease pool, and a caller that wants to keep the wasp
    // must retain it.
    if (!wasp->init(settings, order)) {
        wasp->release();
        return nullptr;
    }
    wasp->autorelease();
    return wasp;
}

AgressiveInsect::AgressiveInsect(const InsectSettings& settings, bool immediate)
    : Insect(settings, immediate) {}

bool AgressiveInsect::init(const InsectSettings& settings, uint16_t order) {
    if (!Insect::init(settings, order)) {
        return false;
    }
    pulse_ = 1;
    sting_ = getObjectByName("sting");
    canEaten_ = false;
    AObjectSett overlaySettings = settings.sett;
    overlaySettings.gafFile = OVERLAY_FILE;
    overlay_ = AObject::create(overlaySettings);
    // A missing overlay is not a failure: the wasp plays on without the pulsing.
    if (!overlay_) {
        ve::Log::warning("gameplay", "wasp %s has no overlay", name_.c_str());
        return true;
    }
    BuffsManager* manager = BuffsManager::getInstance();
    if (ve::Node* parent = manager ? manager->getBuffsLayer()->getParent() : nullptr) {
        parent->addChild(overlay_.get());
    }
    // The callback is stored in the overlay, so it captures a plain pointer; a counted one would
    // make the overlay hold itself and never be freed.
    AObject* overlay = overlay_.get();
    overlay_->setCreatedCallback([this, overlay] {
        overlay->setColor(ve::Color3B::RED);
        overlay->setLocalZOrder(getLocalZOrder());
        overlay->playSequence(flySequence_, true);
    });
    overlay_->start();
    return true;
}

void AgressiveInsect::disableDamage(uint16_t) {
    // Already safe: a second call would otherwise store the safe calories as the harmful ones, and
    // resetDamage could not make the wasp harmful again.
    if (calories_ >= 0) {
        return;
    }
    harmfulCalories_ = calories_;
    harmfulCaloriesKept_ = true;
    const InsectBasicGradeData* safe = Cache::getInsectCurrentGradeData("SafeWasp");
    calories_ = safe->calories;
    scores_ = static_cast<int>(safe->score);
    setColor(ve::Color3B::GREEN);
    canEaten_ = true;
    if (existSound(SoundKeys::SAFE_ARRIVE_SOUND)) {
        arrivalSound_ = getSoundFileName(SoundKeys::SAFE_ARRIVE_SOUND);
    }
    dieSound_ = getSoundFileName(SoundKeys::SAFE_DIE_SOUND);
    if (sting_ != nullptr) {
        sting_->setVisible(false);
    }
}

void AgressiveInsect::resetDamage() {
    setColor(ve::Color3B::WHITE);
    // Without the flag, a wasp that was never made safe would get the initial 0 here, which isSafe
    // counts as safe.
    if (harmfulCaloriesKept_) {
        calories_ = harmfulCalories_;
    }
    canEaten_ = false;
    if (existSound(SoundKeys::ARRIVE)) {
        arrivalSound_ = getSoundFileName(SoundKeys::ARRIVE);
    }
    if (existSound(SoundKeys::DIE)) {
        dieSound_ = getSoundFileName(SoundKeys::DIE);
    }
    if (sting_ != nullptr) {
        sting_->setVisible(true);
    }
}

void AgressiveInsect::fright() {
    if (existSound(SoundKeys::FRIGHT_SOUND)) {
        playSound(getSoundFileName(SoundKeys::FRIGHT_SOUND));
    }
    setColor(ve::Color3B::ORANGE);
    leave();
}

void AgressiveInsect::nonDieCollision() {
    Insect::nonDieCollision();
    if (existSound(SoundKeys::SMILE_SOUND)) {
        playSound(getSoundFileName(SoundKeys::SMILE_SOUND));
    }
    // The redness is drawn by the parent node, and only if that is a WaspBiteFlash; under another
    // parent the bite has just its sound and event.
    if (auto* flash = dynamic_cast<WaspBiteFlash*>(getParent())) {
        flash->drawRedness();
    }
}

void AgressiveInsect::setLocalZOrder(int z) {
    Insect::setLocalZOrder(z);
    if (overlay_) {
        overlay_->setLocalZOrder(z);
    }
}

void AgressiveInsect::setFlippedX(bool flipped) {
    // The sting is moved by a relative distance below, so repeating the same flip would shift it
    // twice.
    if (flipped == isFlippedX()) {
        return;
    }
    if (sting_ != nullptr) {
        // Measured once, before the first flip moves the sting; later flips reuse these values and
        // so do not build up an error.
        if (!stingMeasured_) {
            stingMeasured_ = true;
            stingDistance_ = worldPositionOf(sting_).x - getPositionBaseOnCollisionCircle().x;
            stingPosition_ = sting_->getPosition();
        }
        if (flipped) {
            // Mirrors the sting about the collision centre. With its left edge 10 to the right and
            // a width of 4 it moves by -(2 * 10 + 4) = -24, so the span 10 to 14 becomes -14 to
            // -10.
            const float width = sting_->getContentSize().width * sting_->getScale() * getScale();
            moveByWorld(sting_, {-(2 * stingDistance_ + width), 0});
        } else {
            sting_->setPosition(stingPosition_);
        }
    }
    Insect::setFlippedX(flipped);
    if (sting_ != nullptr) {
        sting_->setFlippedX(flipped);
        sting_->setPositionY(0);
    }
}

void AgressiveInsect::removeFromParentAndCleanup(bool cleanup) {
    pulse_ = -1;
    // Leaving the parent may drop the last outside reference, while overlay_ is still written
    // after the base call.
    ve::RefPtr<AgressiveInsect> keepAlive(this);
    if (overlay_) {
        overlay_->removeFromParent();
    }
    Insect::removeFromParentAndCleanup(cleanup);
    overlay_ = nullptr;
}

void AgressiveInsect::update(float dt) {
    ve::RefPtr<AgressiveInsect> keepAlive(this);
    // False means that the death ended, perhaps within this very step, and the node may already be
    // out of the scene, so the overlay is left alone.
    if (!updateInsect(dt)) {
        return;
    }
    // Runs from 1 to 59 and wraps to 1, counting steps and not seconds, so the pulse speeds up
    // with the frame rate.
    pulse_ = pulse_ >= 59 ? 1 : pulse_ + 1;
    if (!overlay_ || !isCreated() || !overlay_->isCreated()) {
        return;
    }
    if (!isSafe()) {
        overlay_->setVisible(true);
        overlay_->setPositionBaseOnCollisionCircle(getPositionBaseOnCollisionCircle());
        overlay_->setFrame(getCurrentFrameIndex());
        overlay_->setFlippedX(isFlippedX());
        // A triangle wave peaking at count 30, cut to 70 %: count 15 gives 127.5 and opacity 89,
        // count 30 gives 255 and opacity 178, count 45 is back at 89.
        const float level = pulse_ <= 30 ? static_cast<float>(pulse_) * 255 / 30
                                         : 255 - static_cast<float>(pulse_ - 30) * 255 / 30;
        overlay_->setOpacity(static_cast<uint8_t>(static_cast<unsigned>(0.7f * level)));
    } else {
        overlay_->setVisible(false);
    }
}
