/*
 * Asks before restarting the level. The tap handler captures nothing, so it needs no member of the
 * pop-up once the close has taken it off the stack, and listeners of the restart event find the
 * stack without it.
 */
#include "game/ui/popups/SplashConfirmRestartLayer.h"

#include "engine/base/Create.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui_base/VelmoraButton.h"

SplashConfirmRestartLayer* SplashConfirmRestartLayer::create() {
    return ve::createAutoreleased<SplashConfirmRestartLayer>();
}

bool SplashConfirmRestartLayer::init() {
    if (!SplashLayer::init(Confirm, false, true, true, true, false)) {
        return false;
    }
    popup_parts::showMiddleText(*this, "ConfirmRestart");
    getConfirmButton()->setSwallowTouches(true);
    // The pop-up is gone when the restart runs.
    getConfirmButton()->addOnTouchBeganEventListener([] {
        popup_parts::closeTopPopup();
        popup_parts::dispatch("CONFIRMED_RESTART");
    });
    return true;
}
