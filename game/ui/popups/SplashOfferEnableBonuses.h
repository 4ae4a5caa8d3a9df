#pragma once

#include "game/ui/popups/SplashLayer.h"

// The offer to take the player's own paid bonuses into a level: building it turns them off. Its
// confirm button turns them on and goes on ("on_play_after"), or, when the player's option asks
// for it and the bonuses are few, offers to buy more instead; its return button leaves them off
// and goes on. While it is open it holds the shared return button's action; every way out of it
// gives the plain one back.
class SplashOfferEnableBonuses : public SplashLayer {
public:
    static SplashOfferEnableBonuses* create();
    bool init() override;
    void close() override;
};
