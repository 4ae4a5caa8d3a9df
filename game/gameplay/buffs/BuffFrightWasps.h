#pragma once

#include "game/gameplay/buffs/Buff.h"

// Frightens away every wasp in play and each one that arrives while it runs, also while the plant
// is dead. Ends when its carrier is gone. A paid carrier that frightened a wasp and was not eaten
// is taken from the player's stock, unless the plant died meanwhile.
class BuffFrightWasps : public Buff {
public:
    BuffFrightWasps(const BuffSettings& settings, Insect* carrier);
    void execute() override;
    void stop() override;
    void forceStop() override;

    bool hasFrightenedAny() const { return frightenedAny_; }
    bool hasPlantDied() const { return plantDied_; }

private:
    void fright(Insect* insect);
    void spend();

    bool frightenedAny_ = false;
    bool plantDied_ = false;
    ve::EventListenerCustom* arrivals_ = nullptr;
};
