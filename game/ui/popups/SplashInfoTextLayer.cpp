/*
 * Builds a pop-up without buttons; being unblocked, it is closed by the manager's outside-tap
 * check.
 */
#include "game/ui/popups/SplashInfoTextLayer.h"

#include "game/ui/popups/PopupParts.h"

bool SplashInfoTextLayer::initWithText(const std::string& splashTextKey) {
    if (!SplashLayer::init(Info, false, false, false, true, false)) {
        return false;
    }
    popup_parts::showMiddleText(*this, splashTextKey);
    return true;
}
