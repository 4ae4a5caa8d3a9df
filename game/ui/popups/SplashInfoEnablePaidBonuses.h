#pragma once

#include "game/ui/popups/SplashInfoTextLayer.h"

// The information text on paid bonuses flying on a level.
class SplashInfoEnablePaidBonuses : public SplashInfoTextLayer {
public:
    static SplashInfoEnablePaidBonuses* create();
    bool init() override;
};
