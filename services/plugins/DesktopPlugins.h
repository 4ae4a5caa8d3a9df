#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/backend/LocalProfile.h"
#include "services/plugins/AdColonyPlugin.h"
#include "services/plugins/AnalyticsPlugin.h"
#include "services/plugins/FacebookPlugin.h"
#include "services/plugins/IAPPlugin.h"

// The plug-ins of the desktop build. Their waits run on the game clock (SimulatedWaits) and they
// report on the main thread.
namespace plugins {

// A rewarded video "plays" for a while, then reports started, finished and its reward.
class DesktopAdColony : public AdColonyPlugin {
public:
    static constexpr float kVideoSeconds = 2.0f;
    static constexpr int kRewardAmount = 1;

    void init() override;
    void setListener(AdColonyListener* listener) override { listener_ = listener; }
    void show(const std::string& zoneId) override;

private:
    AdColonyListener* listener_ = nullptr;
    bool initialised_ = false;
    bool playing_ = false;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Signs in the local profile given by the setting VELMORA_SOCIAL_PROFILE ("<digits>:<name>"),
// else by "social-profile.json" ({"id": …, "name": …}) in the writable folder, read at each
// login; without one the login fails with a message that says how to set it.
class DesktopFacebook : public FacebookPlugin {
public:
    static constexpr float kLoginSeconds = 0.5f;

    // The profile of the settings.
    DesktopFacebook();
    // Always this profile (or none).
    explicit DesktopFacebook(std::optional<backend::LocalProfile> profile);
    static std::optional<backend::LocalProfile> profileFromSettings();

    void init() override {}
    void setListener(FacebookListener* listener) override { listener_ = listener; }
    void login(const std::vector<std::string>& readPermissions) override;
    void logout() override { loggedIn_ = false; }
    bool isLoggedIn() const override { return loggedIn_; }
    std::string getAccessToken() const override;

private:
    std::function<std::optional<backend::LocalProfile>()> profileSource_;
    std::optional<backend::LocalProfile> profile_;
    FacebookListener* listener_ = nullptr;
    bool loggedIn_ = false;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Sells the nectar packs: initialisation, the product list and purchases each take a short wait;
// every purchase gets a transaction id of its own.
class DesktopIAP : public IAPPlugin {
public:
    static constexpr float kStoreSeconds = 1.0f;

    DesktopIAP();
    void init(const std::string& configuration) override;
    void setListener(IAPListener* listener) override { listener_ = listener; }
    void setDebug(bool debug) override { debug_ = debug; }
    void refresh() override;
    void purchase(const std::string& productId) override;

    const std::vector<IAPProduct>& products() const { return products_; }

private:
    std::string newTransactionId();

    IAPListener* listener_ = nullptr;
    bool initialised_ = false;
    bool debug_ = false;
    std::vector<IAPProduct> products_;
    unsigned purchases_ = 0;
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// Logs.
class DesktopAnalytics : public AnalyticsPlugin {
public:
    void init(const std::string& configuration) override;
    void startSession() override;
};

}  // namespace plugins
