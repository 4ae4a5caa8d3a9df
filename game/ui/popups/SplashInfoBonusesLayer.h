#pragma once

#include "game/ui/popups/SplashInfoTextLayer.h"

// The information text on bonus insects.
class SplashInfoBonusesLayer : public SplashInfoTextLayer {
public:
    static SplashInfoBonusesLayer* create();
    bool init() override;
};
