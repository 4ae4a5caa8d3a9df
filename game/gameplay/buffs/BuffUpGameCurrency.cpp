/*
 * Makes a single payment through BuffSeams, so the amount is dropped with a warning when nothing
 * is wired.
 */
#include "game/gameplay/buffs/BuffUpGameCurrency.h"

#include "game/gameplay/buffs/BuffSeams.h"

BuffUpGameCurrency::BuffUpGameCurrency(const BuffSettings& settings, Insect* carrier)
    : Buff(settings, carrier), amount_(settings.wholeParameter("UpGameCurrencySize")) {}

void BuffUpGameCurrency::execute() {
    run();
    BuffSeams::addBlockedGameCurrency(amount_);
}
