#pragma once

#include "game/ui/popups/SplashLayer.h"

// The first case offered at the start of a level: the "Handful" tile buys at a tap and closes the
// pop-up. Blocked and without the shared return button: its own exit button closes it and sends
// "on_exit_to_map_button_pressed". Building it sends "PAUSE_BEFORE_START", which holds the game
// session's start.
class SplashBuyHandful : public SplashLayer {
public:
    static SplashBuyHandful* create();
    bool init() override;
};
