/*
 * A plug-in login result is carried on to the backend here, and the game hears of it through
 * events alone. A failure is dispatched at once; a success first sends the plug-in's access token
 * in a connect request, and the event waits for one of that request's two callbacks. The remaining
 * callbacks of the listener interface are empty.
 */
#include "game/player/FacebookCustomListener.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/Events.h"
#include "services/backend/GSRequest.h"

FacebookCustomListener::FacebookCustomListener(ve::EventDispatcher* dispatcher)
    : dispatcher_(dispatcher ? dispatcher : ve::Director::getInstance()->getEventDispatcher()) {}

void FacebookCustomListener::onLogin(bool success, const std::string& message) {
    // Copied to a local so that the callbacks below capture the dispatcher and not this listener;
    // the dispatcher has to outlive the request.
    ve::EventDispatcher* dispatcher = dispatcher_;
    if (!success) {
        ve::Log::info("Facebook", "Login failed: %s", message.c_str());
        dispatcher->dispatchCustomEvent(Events::FACEBOOK_LOGIN_FAILED);
        return;
    }
    plugins::FacebookPlugin* plugin = plugins::FacebookPlugin::getInstance();
    backend::FacebookConnectRequest request;
    // Without a plug-in instance the request still goes out, with an empty token.
    request.SetAccessToken(plugin ? plugin->getAccessToken() : std::string());
    request.Send(
        [dispatcher](const backend::AuthenticationResponse& response) {
            // The event carries a pointer to this local, valid only until the callback returns, so
            // a handler copies what it keeps.
            Events::FacebookLoginData data(response.GetUserId(), response.GetDisplayName());
            dispatcher->dispatchCustomEvent(Events::FACEBOOK_LOGIN_SUCCESSFUL, &data);
        },
        [dispatcher](const backend::AuthenticationResponse&) {
            dispatcher->dispatchCustomEvent(Events::FACEBOOK_LOGIN_FAILED);
        },
        kConnectTimeoutSeconds);
}

void FacebookCustomListener::onSharedSuccess(const std::string&) {}
void FacebookCustomListener::onSharedFailed(const std::string&) {}
void FacebookCustomListener::onSharedCancel() {}
void FacebookCustomListener::onAPI(const std::string&, const std::string&) {}
void FacebookCustomListener::onPermission(bool, const std::string&) {}
void FacebookCustomListener::onFetchFriends(bool, const std::string&) {}
void FacebookCustomListener::onRequestInvitableFriends(const std::string&) {}
void FacebookCustomListener::onInviteFriendsWithInviteIdsResult(bool, const std::string&) {}
void FacebookCustomListener::onInviteFriendsResult(bool, const std::string&) {}
void FacebookCustomListener::onGetUserInfo(const std::string&) {}
