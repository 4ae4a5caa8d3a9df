#pragma once

#include "game/ui/popups/SplashLayer.h"

// "Restart the level?": the confirm button closes the pop-up and then sends "CONFIRMED_RESTART",
// which the pause screen hears.
class SplashConfirmRestartLayer : public SplashLayer {
public:
    static SplashConfirmRestartLayer* create();
    bool init() override;
};
