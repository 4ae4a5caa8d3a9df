#pragma once

#include "game/gameplay/roles/TouchScreen.h"

class GameSessionStatistics;

// The level results and the game-over screens: shown over the gameplay layer with the ended
// session's statistics, animated away on a restart or the next level (they hide themselves when
// the animation ends).
class SessionEndScreen : public TouchScreen {
public:
    virtual void Appear(GameSessionStatistics* statistics) = 0;
    virtual void Disappear() = 0;
};
