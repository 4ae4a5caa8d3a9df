#pragma once

#include "game/ui/popups/SplashLayer.h"

// The tip of a level at its start: the text of the level's tip record, or the picture it names,
// in the middle of the screen; a tap anywhere else closes it.
class SplashTooltipLayer : public SplashLayer {
public:
    // Null (logged) when the level has no tip or the tip names a picture the sheets lack.
    static SplashTooltipLayer* create(unsigned popupId);
    bool init(unsigned popupId);
};
