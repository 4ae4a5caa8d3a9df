#pragma once

#include <cstdint>
#include <string>

#include "game/gameplay/buffs/Buff.h"

// Arms its carrier, an InsectCannibal, with the hunting parameters; the cannibal does the rest.
// Ends when the carrier is gone.
class BuffCannibal : public Buff {
public:
    BuffCannibal(const BuffSettings& settings, Insect* carrier);
    void execute() override;

private:
    float speedUp_ = 0;
    float sizeUp_ = 0;
    float caloriesFactor_ = 0;
    float scoreFactor_ = 0;
    uint16_t maxVictims_ = 0;
    std::string pattern_;
    float waitTime_ = 0;
    float endTime_ = 0;
    uint16_t normalFlights_ = 0;
};
