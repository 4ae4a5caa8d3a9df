#pragma once

#include <cstdint>

#include "game/gameplay/buffs/Buff.h"

// "UpGameCurrencySize": that much nectar, as a whole number, goes to the player's blocked nectar.
// It never ends by itself: it stays among the running buffs to the end of the session.
class BuffUpGameCurrency : public Buff {
public:
    BuffUpGameCurrency(const BuffSettings& settings, Insect* carrier);
    void execute() override;
    uint16_t getAmount() const { return amount_; }

private:
    uint16_t amount_ = 0;
};
