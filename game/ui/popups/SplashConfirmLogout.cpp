/*
 * Asks before logging out and does the whole logout inside the confirm button's tap. The social
 * login goes first, then the backend session, then the event, and the pop-up closes last. A
 * missing plug-in or backend client is only logged, so the event and the close still follow.
 */
#include "game/ui/popups/SplashConfirmLogout.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/data/Events.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui_base/VelmoraButton.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"
#include "services/plugins/FacebookPlugin.h"

namespace {

void logOut() {
    if (plugins::FacebookPlugin* facebook = plugins::FacebookPlugin::getInstance()) {
        facebook->logout();
    } else {
        ve::Log::warning("popups", "no social-login plug-in to log out of");
    }
    backend::GS* client = backend::GS::getInstance();
    if (client == nullptr) {
        ve::Log::warning("popups", "no backend client: the session is not ended");
        return;
    }
    // The end-session request carries the session only while the client still holds it.
    backend::EndSessionRequest(client).Send();
    client->Reset();
}

}  // namespace

SplashConfirmLogout* SplashConfirmLogout::create() {
    return ve::createAutoreleased<SplashConfirmLogout>();
}

bool SplashConfirmLogout::init() {
    if (!SplashLayer::init(Confirm, false, true, true, true, false)) {
        return false;
    }
    // Declining stays possible: the manager keeps the return button paused only for a blocked
    // pop-up that does not show one.
    blockReturnByTouch();
    popup_parts::showMiddleText(*this, "ConfirmLogout");
    getConfirmButton()->setSwallowTouches(true);
    getConfirmButton()->addOnTouchBeganEventListener([] {
        logOut();
        popup_parts::dispatch(Events::FACEBOOK_LOGOUT);
        popup_parts::closeTopPopup();
    });
    return true;
}
