/*
 * Asks before logging out; the confirm button does the work, and the return button is the way to
 * decline.
 */
#include "game/ui/popups/SplashConfirmLogout.h"

#include "engine/base/Create.h"
#include "game/data/Events.h"
#include "game/player/SignOut.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui_base/VelmoraButton.h"

SplashConfirmLogout* SplashConfirmLogout::create() {
    return ve::createAutoreleased<SplashConfirmLogout>();
}

bool SplashConfirmLogout::init() {
    if (!SplashLayer::init(Confirm, false, true, true, true, false)) {
        return false;
    }
    blockReturnByTouch();
    popup_parts::showMiddleText(*this, "ConfirmLogout");
    getConfirmButton()->setSwallowTouches(true);
    // Signing out comes before the event, so that its listeners run after the sign-out call, and
    // the pop-up is closed last.
    getConfirmButton()->addOnTouchBeganEventListener([] {
        signOutOfTheServices();
        popup_parts::dispatch(Events::FACEBOOK_LOGOUT);
        popup_parts::closeTopPopup();
    });
    return true;
}
