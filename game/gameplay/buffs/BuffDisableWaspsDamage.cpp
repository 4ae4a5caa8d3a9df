/*
 * Turns wasps harmless and armours the plant, driven partly by events and partly by update().
 * execute() disarms the wasps already in play, lays the dark overlay, starts the armour animation
 * and registers the listeners; update() then watches the animation and calls armPlant() once.
 * Three flags carry the state: armored_ says the plant wears the armour, armorEnded_ that the
 * animation is over or could not start, plantPaused_ that this buff holds the plant still. stop()
 * and forceStop() both go through reset() before the base class ends the buff.
 */
#include "game/gameplay/buffs/BuffDisableWaspsDamage.h"

#include "engine/actions/Actions.h"
#include "game/data/Events.h"
#include "game/data/records/Animations.h"
#include "game/gameplay/buffs/BuffSeams.h"
#include "game/gameplay/insects/AgressiveInsect.h"
#include "game/gameplay/plant/Plant.h"

namespace {

AgressiveInsect* asWasp(Insect* insect) {
    return insect != nullptr && insect->isAgressiveInsect() ? static_cast<AgressiveInsect*>(insect)
                                                            : nullptr;
}

}  // namespace

BuffDisableWaspsDamage::BuffDisableWaspsDamage(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier),
      safeWaspCalories_(static_cast<int>(settings.floatParameter("SafeWaspCalories"))) {}

void BuffDisableWaspsDamage::execute() {
    run();
    if (plant_ == nullptr) {
        stop();
        return;
    }
    if (insects_ != nullptr) {
        for (const auto& [order, insect] : *insects_) {
            disableDamage(insect.get());
        }
    }
    addCustomEventListener(Events::INSECT_ENDED_CREATING, [this](ve::EventCustom* event) {
        disableDamage(insectOf<Events::InsectEndedCreatingData>(event));
    });
    // The eaten wasp ends the buff only if its calories are not negative: 0 or 5 stops it, -5
    // leaves it running.
    addCustomEventListener(Events::INSECT_ENDED_DYING, [this](ve::EventCustom* event) {
        const Insect* insect = insectOf<Events::InsectEndedDyingData>(event);
        if (insect->isAgressiveInsect() && insect->getCalories() >= 0 && insect->isEatedByPlant()) {
            stop();
        }
    });
    if (ve::Layer* layer = buffsLayer()) {
        overlay_ = ve::LayerColor::create(ve::Color4B(0, 0, 0, 102));
        layer->addChild(overlay_.get());
    }
    addArmor();
    // A bite before the armour is on freezes the plant; once armored_ is set, closing the mouth no
    // longer holds it.
    addCustomEventListener(Events::PLANT_CLOSED_MOUTH, [this](ve::EventCustom*) {
        if (!armored_) {
            holdPlant();
        }
    });
    addCustomEventListener(Events::PLANT_LANDED,
                           [](ve::EventCustom*) { BuffSeams::runParallax("Landing-Beetle"); });
}

void BuffDisableWaspsDamage::disableDamage(Insect* insect) const {
    AgressiveInsect* wasp = asWasp(insect);
    if (wasp != nullptr && !wasp->isDying() && !wasp->isLeaving() && !wasp->isSafe()) {
        wasp->disableDamage(wasp->getOrder());
    }
}

void BuffDisableWaspsDamage::addArmor() {
    ve::Layer* layer = buffsLayer();
    armor_ = AObject::create(Animations::ARMOR_APPEAR, nullptr, 0.1595f, "anchor");
    if (!armor_ || layer == nullptr) {
        // Without its animation the armour goes on at once.
        armor_ = nullptr;
        // With armorEnded_ set and armor_ null, the next update() arms the plant and releases it
        // if it was held.
        armorEnded_ = true;
        return;
    }
    AObject* armor = armor_.get();
    Plant* plant = plant_;
    armor->setPositionX(2000);
    armor->setCreatedCallback([armor, plant] {
        armor->setPositionBaseOnCollisionCircle(plant->getPositionBaseOnCollisionCircle() +
                                                ve::Vec2{0, -13});
    });
    armor->setFinishedCallback([this] {
        // The flag comes first: removeArmor() clears armor_, so from then on update() can only arm
        // the plant through armorEnded_.
        armorEnded_ = true;
        releasePlant();
        removeArmor();
    });
    layer->addChild(armor);
    armor->start();
}

void BuffDisableWaspsDamage::update(const float&) {
    // At the armour's frame or once it ended: a frame passed while the session was paused counts.
    if (!armored_ &&
        (armorEnded_ || (armor_ && armor_->getCurrentFrameIndex() >= ARMOR_ON_FRAME))) {
        armPlant();
    }
    // Tried again on each tick, because releasePlant() does nothing while the buffs manager is
    // paused and the finished callback may have come just then.
    if (armorEnded_) {
        releasePlant();
    }
}

void BuffDisableWaspsDamage::armPlant() {
    plant_->setArmored(true);
    armored_ = true;
    if (overlay_) {
        ve::LayerColor* overlay = overlay_.get();
        overlay->runAction(ve::Sequence::create(ve::FadeOut::create(0.5f),
                                                ve::CallFunc::create([this] { removeOverlay(); })));
    }
}

void BuffDisableWaspsDamage::holdPlant() {
    // Repeated bites pause the plant once, so one releasePlant() undoes it.
    if (plantPaused_) {
        return;
    }
    plantPaused_ = true;
    plant_->pause();
    plant_->pauseAnimation();
}

void BuffDisableWaspsDamage::releasePlant() {
    if (!plantPaused_ || isBuffsManagerPaused()) {
        return;
    }
    plantPaused_ = false;
    plant_->resume();
    plant_->resumeAnimation();
}

void BuffDisableWaspsDamage::removeArmor() {
    if (armor_) {
        // This can run inside the armour's own finished callback, so the local reference keeps the
        // object alive until removeFromParent() returns.
        ve::RefPtr<AObject> armor = armor_;
        armor_ = nullptr;
        armor->removeFromParent();
    }
}

void BuffDisableWaspsDamage::removeOverlay() {
    if (overlay_) {
        ve::RefPtr<ve::LayerColor> overlay = overlay_;
        overlay_ = nullptr;
        overlay->removeFromParent();
    }
}

void BuffDisableWaspsDamage::reset() {
    removeArmor();
    removeOverlay();
    if (insects_ != nullptr) {
        for (const auto& [order, insect] : *insects_) {
            // A dying wasp (eaten as a safe one) is out of play: it keeps its safe values until
            // the session's statistics have counted the calories the plant gained.
            if (AgressiveInsect* wasp = asWasp(insect.get()); wasp != nullptr && !wasp->isDying()) {
                wasp->resetDamage();
            }
        }
    }
    // execute() also stops the buff when there is no plant, so this path must cope with null.
    if (plant_ != nullptr) {
        plant_->setArmored(false);
        releasePlant();
    }
}

void BuffDisableWaspsDamage::stop() {
    reset();
    Buff::stop();
}

void BuffDisableWaspsDamage::forceStop() {
    reset();
    Buff::forceStop();
}
