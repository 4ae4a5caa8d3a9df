/*
 * Declares the contract between the game and a social-login service: the game installs a listener,
 * calls login() and learns the outcome through onLogin, after which isLoggedIn() and
 * getAccessToken() give the state. The other listener methods carry the results of sharing,
 * permission, friend, invitation and user-info requests.
 */
#pragma once

#include <string>
#include <vector>

#include "services/common/ServiceInstance.h"

namespace plugins {

// What the social-login plug-in reports.
class FacebookListener {
public:
    virtual ~FacebookListener() = default;
    virtual void onLogin(bool success, const std::string& message) = 0;
    virtual void onSharedSuccess(const std::string& message) = 0;
    virtual void onSharedFailed(const std::string& message) = 0;
    // A cancelled share is reported apart from a failed one and carries no message.
    virtual void onSharedCancel() = 0;
    virtual void onAPI(const std::string& tag, const std::string& jsonData) = 0;
    virtual void onPermission(bool success, const std::string& error) = 0;
    virtual void onFetchFriends(bool success, const std::string& message) = 0;
    virtual void onRequestInvitableFriends(const std::string& jsonData) = 0;
    virtual void onInviteFriendsWithInviteIdsResult(bool success, const std::string& message) = 0;
    virtual void onInviteFriendsResult(bool success, const std::string& message) = 0;
    virtual void onGetUserInfo(const std::string& jsonData) = 0;
};

// The social-login plug-in. The listener is not owned.
class FacebookPlugin : public services::ServiceInstance<FacebookPlugin> {
public:
    virtual ~FacebookPlugin() = default;
    virtual void init() = 0;
    virtual void setListener(FacebookListener* listener) = 0;
    // The answer comes later through the listener's onLogin.
    virtual void login(const std::vector<std::string>& readPermissions) = 0;
    // The listener has no report for a logout, so ask isLoggedIn() afterwards.
    virtual void logout() = 0;
    virtual bool isLoggedIn() const = 0;
    // Empty while logged out.
    virtual std::string getAccessToken() const = 0;
};

}  // namespace plugins
