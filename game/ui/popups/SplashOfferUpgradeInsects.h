#pragma once

#include "game/ui/popups/SplashLayer.h"

// The offer to upgrade insects that the gameplay layer shows in place of a game over: the
// confirm button replaces it by the bonus cases, which stay open for more purchases; the return
// button closes it, and the game over follows when the stack has emptied.
class SplashOfferUpgradeInsects : public SplashLayer {
public:
    static SplashOfferUpgradeInsects* create();
    bool init() override;
};
