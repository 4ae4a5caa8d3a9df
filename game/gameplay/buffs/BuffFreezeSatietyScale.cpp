/*
 * Freezes the plant's satiety and waits for the plant to announce the end of the freeze. The
 * snowflake is decoration: if it cannot be shown, or its animation finishes early, the freeze goes
 * on without it.
 */
#include "game/gameplay/buffs/BuffFreezeSatietyScale.h"

#include "game/data/Events.h"
#include "game/data/records/Animations.h"
#include "game/gameplay/plant/Plant.h"

BuffFreezeSatietyScale::BuffFreezeSatietyScale(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier), seconds_(settings.floatParameter("FreezeSatietyTime")) {}

void BuffFreezeSatietyScale::execute() {
    run();
    if (plant_ == nullptr) {
        stop();
        return;
    }
    ve::Layer* layer = buffsLayer();
    snowflake_ = AObject::create(Animations::SNOWFLAKE_BIG, nullptr, 0.23f, "anchor");
    if (snowflake_ && layer != nullptr) {
        AObject* snowflake = snowflake_.get();
        Plant* plant = plant_;
        snowflake->setCreatedCallback([snowflake, plant] {
            snowflake->setPositionBaseOnCollisionCircle(plant->getPositionBaseOnCollisionCircle() +
                                                        ve::Vec2{0, 25});
        });
        snowflake->setFinishedCallback([this] { removeSnowflake(); });
        layer->addChild(snowflake);
        snowflake->start();
    } else {
        snowflake_ = nullptr;
    }
    plant_->freezeSatiety(seconds_);
    unfrozen_ = addCustomEventListener(Events::PLANT_ENDED_SATIETY_FREEZING,
                                       [this](ve::EventCustom*) { stop(); });
}

void BuffFreezeSatietyScale::removeSnowflake() {
    if (snowflake_) {
        // The member is cleared before the node leaves its parent, and the local reference keeps
        // the snowflake alive when this runs from its own finished callback.
        ve::RefPtr<AObject> snowflake = snowflake_;
        snowflake_ = nullptr;
        snowflake->removeFromParent();
    }
}

void BuffFreezeSatietyScale::stop() {
    removeSnowflake();
    Buff::stop();
}

void BuffFreezeSatietyScale::forceStop() {
    // Removed first, so that an end of freezing announced by unfreezeSatiety() cannot call stop()
    // in the middle of a forced end.
    if (unfrozen_ != nullptr) {
        removeEventListener(unfrozen_);
        unfrozen_ = nullptr;
    }
    removeSnowflake();
    if (plant_ != nullptr) {
        plant_->unfreezeSatiety();
    }
    Buff::forceStop();
}
