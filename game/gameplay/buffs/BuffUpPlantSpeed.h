#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "game/gameplay/AObject.h"
#include "game/gameplay/buffs/Buff.h"

// "PlantSpeed" for the next "NumberAttacks" attacks, with a counter of the attacks left at the
// plant's foot (above four it shows four), nitro flames at the start and smoke at each attack.
// The former attack speed returns 0.35 s after the attack that used the last count.
class BuffUpPlantSpeed : public Buff {
public:
    BuffUpPlantSpeed(const BuffSettings& settings, Insect* carrier);
    void execute() override;
    void stop() override;
    void forceStop() override;

    uint16_t getAttacksLeft() const { return attacksLeft_; }
    ve::Sprite* getCounter() const { return counter_.get(); }
    size_t getCopiesCount() const { return copies_.size(); }
    ve::LayerColor* getOverlay() const { return overlay_.get(); }
    // The flames and puffs still burning.
    const std::vector<ve::RefPtr<AObject>>& getEffects() const { return effects_; }

private:
    static std::string counterImage(uint16_t attacks);
    void addOverlay();
    void addNitro(bool second);
    // The darkening fades with the second flame and then leaves the buffs' layer.
    void fadeOverlayAway();
    void onAttack();
    void addCounterCopy();
    void addSmoke(bool flipped);
    // Started on the layer, it removes itself when its animation ends.
    void addEffect(AObject* object, ve::Layer* layer);
    void restoreSpeed();
    void removeDrawn();

    float speed_ = 0;
    float formerSpeed_ = 0;
    bool speedChanged_ = false;
    ve::RefPtr<ve::Action> pendingStop_;
    uint16_t attacksLeft_ = 0;
    std::string sound_;
    ve::RefPtr<ve::Sprite> counter_;
    std::vector<ve::RefPtr<ve::Sprite>> copies_;
    ve::RefPtr<ve::LayerColor> overlay_;
    std::vector<ve::RefPtr<AObject>> effects_;
    float nitroSeconds_ = 0.5f;
};
