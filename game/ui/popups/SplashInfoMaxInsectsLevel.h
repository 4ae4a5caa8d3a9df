#pragma once

#include "game/ui/popups/SplashInfoTextLayer.h"

// The information text on the level's cap on the insects' grades.
class SplashInfoMaxInsectsLevel : public SplashInfoTextLayer {
public:
    static SplashInfoMaxInsectsLevel* create();
    bool init() override;
};
