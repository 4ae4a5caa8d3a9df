#pragma once

#include "game/ui/popups/SplashLayer.h"

// "Leave the level?": the confirm button sends "on_exit_to_map_button_pressed" while the pop-up is
// still open, then closes it.
class SplashConfirmExitLayer : public SplashLayer {
public:
    static SplashConfirmExitLayer* create();
    bool init() override;
};
