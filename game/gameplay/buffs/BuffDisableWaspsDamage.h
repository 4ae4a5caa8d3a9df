#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "game/gameplay/AObject.h"
#include "game/gameplay/buffs/Buff.h"

// Wasps become safe to eat (those arriving later too) and the plant puts on armour under a dark
// overlay; the plant stays still after the bite until the armour is on. Ends when the plant eats
// a safe wasp; every end gives the wasps their bite back and takes the armour off.
class BuffDisableWaspsDamage : public Buff {
public:
    BuffDisableWaspsDamage(const BuffSettings& settings, Insect* carrier);
    void execute() override;
    void update(const float& dt) override;
    void stop() override;
    void forceStop() override;

    bool isArmored() const { return armored_; }
    bool holdsPlantPaused() const { return plantPaused_; }
    AObject* getArmor() const { return armor_.get(); }
    ve::LayerColor* getOverlay() const { return overlay_.get(); }
    int getSafeWaspCalories() const { return safeWaspCalories_; }

private:
    // The frame of the armour animation at which the plant wears it.
    static constexpr uint32_t ARMOR_ON_FRAME = 19;

    void disableDamage(Insect* insect) const;
    void addArmor();
    void armPlant();
    void holdPlant();
    // Only while the session runs: under the pause screen the plant stays paused.
    void releasePlant();
    void removeArmor();
    void removeOverlay();
    void reset();

    int safeWaspCalories_ = 0;
    ve::RefPtr<AObject> armor_;
    ve::RefPtr<ve::LayerColor> overlay_;
    bool armored_ = false;
    bool armorEnded_ = false;
    bool plantPaused_ = false;
};
