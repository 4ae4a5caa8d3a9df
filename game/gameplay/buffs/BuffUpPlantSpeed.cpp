/*
 * Raises the plant's attack speed for a limited number of attacks and draws the effects around it.
 * execute() saves the former speed and listens for attacks; onAttack() spends one count and leaves
 * a fading copy of the counter. The end of a copy, or a timed action where no copy can be shown,
 * calls stop() once the count is 0. Both ways of ending restore the speed first and then remove
 * whatever is still drawn.
 */
#include "game/gameplay/buffs/BuffUpPlantSpeed.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/SoundKeys.h"
#include "game/data/Textures.h"
#include "game/data/records/Animations.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/plant/Plant.h"

namespace {

constexpr float COPY_SECONDS = 0.35f;
constexpr int COUNTER_Z = 2;

}  // namespace

BuffUpPlantSpeed::BuffUpPlantSpeed(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier),
      speed_(settings.floatParameter("PlantSpeed")),
      attacksLeft_(settings.wholeParameter("NumberAttacks")) {
    if (carrier != nullptr) {
        sound_ = carrier->getSoundFileName(SoundKeys::FAST_JUMP);
    }
}

std::string BuffUpPlantSpeed::counterImage(uint16_t attacks) {
    static const char* const IMAGES[] = {Textures::SPEED_UP_ONE, Textures::SPEED_UP_TWO,
                                         Textures::SPEED_UP_THREE, Textures::SPEED_UP_FOUR};
    // Seven attacks show the image for four, and 0 would show the one for one, so the index stays
    // within 0 to 3.
    return IMAGES[std::clamp<int>(attacks, 1, 4) - 1];
}

void BuffUpPlantSpeed::execute() {
    run();
    // Stopping here leaves speedChanged_ false, so restoreSpeed() touches neither the plant nor
    // its speed.
    if (plant_ == nullptr || attacksLeft_ == 0) {
        stop();
        return;
    }
    addOverlay();
    ve::Layer* layer = buffsLayer();
    counter_ = ve::Sprite::createWithSpriteFrameName(counterImage(attacksLeft_));
    if (counter_ && layer != nullptr) {
        counter_->setScale(0.18f * Settings::resFactor);
        counter_->setPosition(plant_->getDefaultPosition());
        layer->addChild(counter_.get(), COUNTER_Z);
    } else {
        ve::Log::warning("gameplay", "no speed-up counter %s", counterImage(attacksLeft_).c_str());
        counter_ = nullptr;
    }
    // The first flame must come first: it sets nitroSeconds_, which the second uses to fade the
    // overlay.
    addNitro(false);
    addNitro(true);
    addCustomEventListener(Events::PLANT_BEGAN_ATTACK, [this](ve::EventCustom*) { onAttack(); });
    // Read before the new speed is set. A running buff of this type has already been force-stopped
    // by BuffsManager, so this is not its raised speed.
    formerSpeed_ = plant_->getAttackSpeed();
    plant_->setAttackSpeed(speed_);
    speedChanged_ = true;
}

void BuffUpPlantSpeed::restoreSpeed() {
    // The flag makes the restore happen once, and only after execute() has saved a speed.
    if (speedChanged_) {
        speedChanged_ = false;
        plant_->setAttackSpeed(formerSpeed_);
    }
}

void BuffUpPlantSpeed::addOverlay() {
    if (ve::Layer* layer = buffsLayer()) {
        overlay_ = ve::LayerColor::create(ve::Color4B(0, 0, 0, 102));
        layer->addChild(overlay_.get());
    }
}

void BuffUpPlantSpeed::fadeOverlayAway() {
    if (overlay_) {
        overlay_->runAction(
            ve::Sequence::create(ve::FadeOut::create(nitroSeconds_), ve::RemoveSelf::create()));
    }
}

void BuffUpPlantSpeed::addNitro(bool second) {
    ve::Layer* layer = buffsLayer();
    ve::RefPtr<AObject> nitro = AObject::create(Animations::NITRO, nullptr, 0.22f, "anchor");
    if (!nitro || layer == nullptr) {
        // Without the flames the overlay still fades, over the time they would have burned.
        if (second) {
            fadeOverlayAway();
        }
        return;
    }
    AObject* object = nitro.get();
    if (!second) {
        // Counted at 60 frames a second: 30 frames burn for 0.5 s.
        nitroSeconds_ = static_cast<float>(object->getTotalFrameCount()) / 60;
    }
    Plant* plant = plant_;
    // The two flames mirror each other, 11 units to either side of the plant's collision circle.
    // The fade starts here so that it runs along with the second flame.
    object->setCreatedCallback([this, object, plant, second] {
        object->setFrame(0);
        object->setRotation(second ? 225 : 135);
        if (second) {
            object->setFlippedX(true);
        }
        object->setPositionBaseOnCollisionCircle(plant->getPositionBaseOnCollisionCircle() +
                                                 ve::Vec2{second ? -11.0f : 11.0f, -6});
        if (second) {
            fadeOverlayAway();
        }
    });
    addEffect(object, layer);
    effects_.push_back(nitro);
}

void BuffUpPlantSpeed::addEffect(AObject* object, ve::Layer* layer) {
    object->setFinishedCallback([this, object] {
        // Erasing the entry drops this buff's reference; keep holds the object alive until it has
        // left its parent.
        ve::RefPtr<AObject> keep(object);
        std::erase_if(effects_, [object](const auto& held) { return held.get() == object; });
        object->removeFromParent();
    });
    layer->addChild(object);
    object->start();
}

void BuffUpPlantSpeed::addSmoke(bool flipped) {
    ve::Layer* layer = buffsLayer();
    ve::RefPtr<AObject> smoke = AObject::create(Animations::SMOKE, nullptr, 0.22f, "anchor");
    if (!smoke || layer == nullptr) {
        return;
    }
    AObject* object = smoke.get();
    // Taken at the moment of the attack, so the puff does not follow the plant afterwards.
    const ve::Vec2 place = plant_->getPositionBaseOnCollisionCircle() + ve::Vec2{0, -20};
    // Placed once laid out, as the flames are: before its start the puff has no collision circle.
    object->setCreatedCallback([object, place, flipped] {
        object->setFlippedX(flipped);
        object->setPositionBaseOnCollisionCircle(place);
    });
    addEffect(object, layer);
    effects_.push_back(smoke);
}

void BuffUpPlantSpeed::onAttack() {
    // The buff outlives its last count while the copy fades; attacks in that time change nothing.
    if (attacksLeft_ == 0) {
        return;
    }
    playSoundFile(sound_);
    // Must come before the decrement and before the counter is removed: the copy shows the count
    // being spent and takes its place, scale and parent from the counter. From 2 left, the copy
    // shows two and the counter goes on to one.
    addCounterCopy();
    --attacksLeft_;
    if (counter_) {
        if (attacksLeft_ == 0) {
            counter_->removeFromParent();
            counter_ = nullptr;
        } else {
            counter_->setSpriteFrame(counterImage(attacksLeft_));
        }
    }
    addSmoke(false);
    addSmoke(true);
}

void BuffUpPlantSpeed::addCounterCopy() {
    ve::Sprite* copy = ve::Sprite::createWithSpriteFrameName(counterImage(attacksLeft_));
    if (copy == nullptr || !counter_ || counter_->getParent() == nullptr) {
        // Nothing to fade: the last count still ends the buff after the copy's time.
        if (attacksLeft_ == 1) {
            pendingStop_ = plant_->runAction(ve::Sequence::create(
                ve::DelayTime::create(COPY_SECONDS), ve::CallFunc::create([this] {
                    // Cleared first, so that removeDrawn() does not stop the action that is
                    // calling it.
                    pendingStop_ = nullptr;
                    stop();
                })));
        }
        return;
    }
    copy->setScaleX(counter_->getScaleX());
    copy->setScaleY(counter_->getScaleY());
    copy->setRotation(counter_->getRotation());
    copy->setPosition(counter_->getPosition());
    counter_->getParent()->addChild(copy, counter_->getLocalZOrder() + 1);
    copies_.emplace_back(copy);
    copy->runAction(ve::Sequence::create(
        ve::Spawn::create(
            ve::FadeOut::create(COPY_SECONDS),
            ve::ScaleTo::create(COPY_SECONDS, copy->getScaleX() * 1.5f, copy->getScaleY() * 1.5f)),
        ve::CallFunc::create([this, copy] {
            // Keeps the sprite alive after its entry in copies_ is erased.
            ve::RefPtr<ve::Sprite> keep(copy);
            std::erase_if(copies_, [copy](const auto& held) { return held.get() == copy; });
            copy->removeFromParent();
            // Comes last, because stopping can lead the manager to destroy this buff.
            if (attacksLeft_ == 0) {
                stop();
            }
        })));
}

void BuffUpPlantSpeed::removeDrawn() {
    if (counter_) {
        counter_->removeFromParent();
        counter_ = nullptr;
    }
    for (const auto& copy : copies_) {
        copy->removeFromParent();
    }
    copies_.clear();
    for (const auto& effect : effects_) {
        effect->removeFromParent();
    }
    effects_.clear();
    if (overlay_) {
        overlay_->removeFromParent();
        overlay_ = nullptr;
    }
    // The action holds a bare pointer to this buff and runs on the plant, so it must not outlive
    // the buff.
    if (pendingStop_ && plant_ != nullptr) {
        plant_->stopAction(pendingStop_.get());
        pendingStop_ = nullptr;
    }
}

void BuffUpPlantSpeed::stop() {
    restoreSpeed();
    removeDrawn();
    Buff::stop();
}

void BuffUpPlantSpeed::forceStop() {
    restoreSpeed();
    removeDrawn();
    Buff::forceStop();
}
