#pragma once

#include "services/plugins/FacebookPlugin.h"

namespace ve {
class EventDispatcher;
}

// Turns the social-login plug-in's login into a backend sign-in: a failed login, or a backend
// that refuses or does not answer, becomes the login-failed event; the backend's acceptance
// becomes the login-successful event with the backend's player id and display name.
class FacebookCustomListener : public plugins::FacebookListener {
public:
    static constexpr float kConnectTimeoutSeconds = 5.0f;

    // Null takes the director's event dispatcher.
    explicit FacebookCustomListener(ve::EventDispatcher* dispatcher = nullptr);

    void onLogin(bool success, const std::string& message) override;
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;
    void onAPI(const std::string& tag, const std::string& jsonData) override;
    void onPermission(bool success, const std::string& error) override;
    void onFetchFriends(bool success, const std::string& message) override;
    void onRequestInvitableFriends(const std::string& jsonData) override;
    void onInviteFriendsWithInviteIdsResult(bool success, const std::string& message) override;
    void onInviteFriendsResult(bool success, const std::string& message) override;
    void onGetUserInfo(const std::string& jsonData) override;

private:
    ve::EventDispatcher* dispatcher_;
};
