/*
 * Builds the exit question from the base layer's text, confirm button and return button. The
 * return button is the way to decline: while it is shown, the stack manager ignores taps outside
 * the content.
 */
#include "game/ui/popups/SplashConfirmExitLayer.h"

#include "engine/base/Create.h"
#include "game/data/Events.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui_base/VelmoraButton.h"

SplashConfirmExitLayer* SplashConfirmExitLayer::create() {
    return ve::createAutoreleased<SplashConfirmExitLayer>();
}

bool SplashConfirmExitLayer::init() {
    if (!SplashLayer::init(Confirm, false, true, true, true, false)) {
        return false;
    }
    popup_parts::showMiddleText(*this, "ConfirmExit");
    getConfirmButton()->setSwallowTouches(true);
    getConfirmButton()->addOnTouchBeganEventListener([] {
        popup_parts::dispatch(Events::EXIT_TO_MAP_BUTTON_PRESSED);
        popup_parts::closeTopPopup();
    });
    return true;
}
