/*
 * Plays the ad, social-login and store services on the desktop: a request starts a simulated wait,
 * and the answer goes to the listener when the wait ends. The callbacks read listener_ and the
 * state flags at that later moment, so a listener set, or a store made ready, during the wait
 * still counts. Ads and the store need init() first; login does not. Analytics has nothing to
 * answer and just logs.
 */
#include "services/plugins/DesktopPlugins.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "services/backend/GSData.h"
#include "services/common/SimulatedWaits.h"

namespace plugins {
namespace {

constexpr const char* kTag = "plugins";

services::SimulatedWaits& waits() {
    return services::SimulatedWaits::getInstance();
}

}  // namespace

void DesktopAdColony::init() {
    initialised_ = true;
    ve::Log::info(kTag, "Video ads ready (desktop)");
}

void DesktopAdColony::show(const std::string& zoneId) {
    // Before init() and while a video plays the request is dropped with a log line; the listener
    // hears nothing of it.
    if (!initialised_ || playing_) {
        ve::Log::warning(kTag, "Video ad for zone %s not available", zoneId.c_str());
        return;
    }
    // Set before the started report, so a show() called from inside onAdColonyStarted is refused
    // as well.
    playing_ = true;
    const AdColonyAdInfo info{"desktop video", zoneId};
    if (listener_) {
        listener_->onAdColonyStarted(info);
    }
    waits().after(kVideoSeconds, alive_, [this, info] {
        // Cleared before the reports, so the listener may ask for the next video from inside them.
        playing_ = false;
        if (listener_) {
            listener_->onAdColonyFinished(info);
            listener_->onAdColonyReward(info, "reward", kRewardAmount, true);
        }
    });
}

DesktopFacebook::DesktopFacebook() : profileSource_(profileFromSettings) {}

DesktopFacebook::DesktopFacebook(std::optional<backend::LocalProfile> profile)
    : profileSource_([profile = std::move(profile)] { return profile; }) {}

std::optional<backend::LocalProfile> DesktopFacebook::profileFromSettings() {
    std::string id;
    std::string name;
    // A variable that is set but empty counts as unset and falls through to the file.
    if (const char* setting = std::getenv("VELMORA_SOCIAL_PROFILE"); setting && *setting) {
        const std::string text = setting;
        // The first colon splits: "12:Ann:B" gives id "12" and name "Ann:B". Without a colon,
        // substr takes the whole text as the id and the name stays empty.
        const size_t colon = text.find(':');
        id = text.substr(0, colon);
        name = colon == std::string::npos ? "" : text.substr(colon + 1);
    } else if (const auto file = ve::FileUtils::getInstance()->getContents(
                   ve::FileUtils::getInstance()->getWritablePath() + "social-profile.json")) {
        const backend::GSData profile = backend::GSData::fromJSON(*file);
        id = profile.GetString("id").value_or("");
        name = profile.GetString("name").value_or("");
    } else {
        return std::nullopt;
    }
    // The round trip through the token form applies the token parser's own check, so a profile
    // accepted here is one whose token can be read back.
    const auto profile =
        backend::LocalProfile::fromAccessToken(backend::LocalProfile{id, name}.toAccessToken());
    if (!profile) {
        ve::Log::error(kTag, "The local social profile's id \"%s\" is not a number: none used",
                       id.c_str());
    }
    return profile;
}

void DesktopFacebook::login(const std::vector<std::string>& readPermissions) {
    ve::Log::info(kTag, "Social login asked with %zu permissions", readPermissions.size());
    waits().after(kLoginSeconds, alive_, [this] {
        profile_ = profileSource_();
        if (!profile_) {
            // A failed login also ends an earlier signed-in state.
            loggedIn_ = false;
            if (listener_) {
                listener_->onLogin(false,
                                   "No local social profile is set: set VELMORA_SOCIAL_PROFILE to "
                                   "<digits>:<name> or write social-profile.json");
            }
            return;
        }
        loggedIn_ = true;
        if (listener_) {
            listener_->onLogin(true, "Logged in as " + profile_->displayName);
        }
    });
}

std::string DesktopFacebook::getAccessToken() const {
    // logout() clears loggedIn_ but leaves profile_ in place, so both are tested.
    return loggedIn_ && profile_ ? profile_->toAccessToken() : std::string();
}

DesktopIAP::DesktopIAP() {
    // Matched to the ids by index: there must be a price for each id, in the same shop order.
    const float prices[] = {0.99f, 2.99f, 4.99f, 9.99f};
    const auto& ids = nectarPackProductIds();
    for (size_t i = 0; i < ids.size(); ++i) {
        IAPProduct product;
        product.id = ids[i];
        product.title = ids[i];
        product.priceValue = prices[i];
        product.currencyCode = "USD";
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.2f USD", prices[i]);
        product.price = shown;
        products_.push_back(product);
    }
}

void DesktopIAP::init(const std::string&) {
    waits().after(kStoreSeconds, alive_, [this] {
        initialised_ = true;
        if (listener_) {
            listener_->onInitialized(true);
        }
    });
}

void DesktopIAP::refresh() {
    waits().after(kStoreSeconds, alive_, [this] {
        if (!listener_) {
            return;
        }
        if (!initialised_) {
            listener_->onProductRequestFailure("The store is not initialised");
            return;
        }
        listener_->onProductRequestSuccess(products_);
    });
}

std::string DesktopIAP::newTransactionId() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The counter keeps ids apart when two purchases fall in the same millisecond.
    return "desktop-" +
           std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()) +
           "-" + std::to_string(++purchases_);
}

void DesktopIAP::purchase(const std::string& productId) {
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [&](const IAPProduct& known) { return known.id == productId; });
    const bool known = found != products_.end();
    IAPProduct product;
    product.id = productId;
    // An unknown product carries just its id into onFailure.
    if (known) {
        product = *found;
        product.transactionId = newTransactionId();
        product.receipt = "desktop receipt " + product.transactionId;
    }
    if (debug_) {
        ve::Log::debug(kTag, "Purchase of %s asked", productId.c_str());
    }
    waits().after(kStoreSeconds, alive_, [this, product, known] {
        if (!listener_) {
            return;
        }
        // known was settled at the request but initialised_ is read now, so a purchase asked
        // before the store was ready can still succeed.
        if (!initialised_ || !known) {
            listener_->onFailure(product, initialised_ ? "Unknown product" : "Store not ready");
            return;
        }
        listener_->onSuccess(product);
    });
}

void DesktopAnalytics::init(const std::string&) {
    ve::Log::info(kTag, "Analytics ready (desktop)");
}

void DesktopAnalytics::startSession() {
    ve::Log::info(kTag, "Analytics session started");
}

}  // namespace plugins
