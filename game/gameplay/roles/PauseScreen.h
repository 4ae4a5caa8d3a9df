#pragma once

#include "game/gameplay/roles/TouchScreen.h"

// The pause screen: shown with the running session's figures, hidden with false and zeros.
class PauseScreen : public TouchScreen {
public:
    virtual void setVisible(bool visible, unsigned calories, unsigned time, unsigned score) = 0;
};
