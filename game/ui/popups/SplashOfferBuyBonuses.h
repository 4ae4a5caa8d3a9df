#pragma once

#include "game/ui/popups/SplashLayer.h"

// The offer to buy bonus cases before a level: building it turns paid bonuses on. Its confirm
// button replaces it by the bonus cases, and the play goes on ("on_play_after") once the stack
// has emptied; its return button declines and goes on at once. While it is open it holds the
// shared return button's action; every way out of it gives the plain one back.
class SplashOfferBuyBonuses : public SplashLayer {
public:
    static SplashOfferBuyBonuses* create();
    bool init() override;
    void close() override;
};
