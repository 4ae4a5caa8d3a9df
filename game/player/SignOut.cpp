/*
 * Logs out of the social plug-in first and the backend second; a missing plug-in only leaves a
 * warning, while a missing client ends the function, since both remaining calls need it.
 */
#include "game/player/SignOut.h"

#include "engine/base/Log.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"
#include "services/plugins/FacebookPlugin.h"

void signOutOfTheServices() {
    if (plugins::FacebookPlugin* facebook = plugins::FacebookPlugin::getInstance()) {
        facebook->logout();
    } else {
        ve::Log::warning("player", "No social-login plug-in to log out of");
    }
    backend::GS* client = backend::GS::getInstance();
    if (client == nullptr) {
        ve::Log::warning("player", "No backend client: the session is not ended");
        return;
    }
    backend::EndSessionRequest(client).Send();
    client->Reset();
}
