#pragma once

#include "game/data/Settings.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashTooltipLayer.h"
#include "scripted/Taps.h"

namespace scripted {

// The level's tip, which the pop-up stack shows when a new session (not a restart) starts and
// which holds the session, closed as the player closes it: a tap beside its text. False when no
// tip is on top of the stack or the tap did not close it.
inline bool closeLevelTip() {
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    if (stack == nullptr || stack->getAmountSplashScreens() == 0 ||
        dynamic_cast<SplashTooltipLayer*>(stack->getLastLayer()) == nullptr) {
        return false;
    }
    scripted::tapAt({Settings::VirtualScreenWidth / 2, Settings::offsetY + 4});
    return stack->getAmountSplashScreens() == 0;
}

}  // namespace scripted
