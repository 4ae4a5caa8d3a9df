/*
 * Replaces the ad, login, store and analytics plug-ins in tests by writing the game's requests
 * into public counters and vectors. Nothing is answered by itself: a test reads what was asked,
 * then calls through the stored listener pointer to play the service's reply.
 */
#pragma once

#include <string>
#include <vector>

#include "services/plugins/AdColonyPlugin.h"
#include "services/plugins/AnalyticsPlugin.h"
#include "services/plugins/FacebookPlugin.h"
#include "services/plugins/IAPPlugin.h"

// The plug-ins' test doubles: they record what the game asks and let the test report through the
// installed listener whenever it likes.
namespace plugins {

class ScriptedAdColony : public AdColonyPlugin {
public:
    void init() override { ++initCount; }
    void setListener(AdColonyListener* newListener) override { listener = newListener; }
    void show(const std::string& zoneId) override { shownZones.push_back(zoneId); }

    int initCount = 0;
    // Null until the game installs a listener, so that must happen before a test reports through
    // it.
    AdColonyListener* listener = nullptr;
    std::vector<std::string> shownZones;
};

class ScriptedFacebook : public FacebookPlugin {
public:
    void init() override { ++initCount; }
    void setListener(FacebookListener* newListener) override { listener = newListener; }
    void login(const std::vector<std::string>& readPermissions) override {
        // Leaves loggedIn alone. To act out a successful login, set loggedIn first and then call
        // onLogin, so that a listener asking for the token at once gets it.
        loginPermissions.push_back(readPermissions);
    }
    void logout() override {
        ++logoutCount;
        loggedIn = false;
    }
    bool isLoggedIn() const override { return loggedIn; }
    std::string getAccessToken() const override { return loggedIn ? accessToken : ""; }

    int initCount = 0;
    int logoutCount = 0;
    bool loggedIn = false;
    std::string accessToken = "scripted-token";
    FacebookListener* listener = nullptr;
    std::vector<std::vector<std::string>> loginPermissions;
};

class ScriptedIAP : public IAPPlugin {
public:
    void init(const std::string& configuration) override {
        // One entry per call, so the size is also the number of init() calls.
        configurations.push_back(configuration);
    }
    void setListener(IAPListener* newListener) override { listener = newListener; }
    void setDebug(bool debug) override { debugSettings.push_back(debug); }
    void refresh() override { ++refreshCount; }
    // Not checked against the product list; the test picks the reply, such as onSuccess, onFailure
    // or onCanceled.
    void purchase(const std::string& productId) override { purchases.push_back(productId); }

    std::vector<std::string> configurations;
    IAPListener* listener = nullptr;
    std::vector<bool> debugSettings;
    int refreshCount = 0;
    std::vector<std::string> purchases;
};

class ScriptedAnalytics : public AnalyticsPlugin {
public:
    void init(const std::string& configuration) override {
        configurations.push_back(configuration);
    }
    void startSession() override { ++sessionsStarted; }

    std::vector<std::string> configurations;
    int sessionsStarted = 0;
};

}  // namespace plugins
