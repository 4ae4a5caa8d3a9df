#pragma once

#include "game/ui/popups/SplashInfoTextLayer.h"

// The information text on achievements counting on a level.
class SplashInfoEnableAchievements : public SplashInfoTextLayer {
public:
    static SplashInfoEnableAchievements* create();
    bool init() override;
};
