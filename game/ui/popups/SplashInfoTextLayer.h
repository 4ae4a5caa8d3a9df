#pragma once

#include <string>

#include "game/ui/popups/SplashLayer.h"

// An information text in the middle of the screen, closed by a tap anywhere but on the text.
class SplashInfoTextLayer : public SplashLayer {
protected:
    bool initWithText(const std::string& splashTextKey);
};
