#pragma once

#include "game/gameplay/insects/Insect.h"

// A bonus insect that runs its own buffs (the wasp-frightening buff) the first time it stops to
// wait in a zone, without being eaten.
class InsectWaspsFrighter : public Insect {
public:
    static InsectWaspsFrighter* create(const InsectSettings& settings, uint16_t order,
                                       bool immediate);
    void update(float dt) override;
    bool hasRunBuffs() const { return buffsRun_; }

protected:
    InsectWaspsFrighter(const InsectSettings& settings, bool immediate);

private:
    bool buffsRun_ = false;
};
