#pragma once

#include "services/plugins/AdColonyPlugin.h"

namespace ve {
class EventDispatcher;
}

// Turns the video-ads plug-in's reports into the game's events: a successful reward becomes
// the ad-watched event; the rest is logged.
class AdColonyCustomListener : public plugins::AdColonyListener {
public:
    // Null takes the director's event dispatcher.
    explicit AdColonyCustomListener(ve::EventDispatcher* dispatcher = nullptr);

    void onAdColonyChange(const plugins::AdColonyAdInfo& info, bool available) override;
    void onAdColonyReward(const plugins::AdColonyAdInfo& info, const std::string& currencyName,
                          int amount, bool success) override;
    void onAdColonyStarted(const plugins::AdColonyAdInfo& info) override;
    void onAdColonyFinished(const plugins::AdColonyAdInfo& info) override;

private:
    ve::EventDispatcher* dispatcher_;
};
