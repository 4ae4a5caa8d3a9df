#pragma once

#include <string>

#include "services/common/ServiceInstance.h"

namespace plugins {

struct AdColonyAdInfo {
    std::string name;
    std::string zoneId;
};

// What the video-ads plug-in reports.
class AdColonyListener {
public:
    virtual ~AdColonyListener() = default;
    virtual void onAdColonyChange(const AdColonyAdInfo& info, bool available) = 0;
    virtual void onAdColonyReward(const AdColonyAdInfo& info, const std::string& currencyName,
                                  int amount, bool success) = 0;
    virtual void onAdColonyStarted(const AdColonyAdInfo& info) = 0;
    virtual void onAdColonyFinished(const AdColonyAdInfo& info) = 0;
};

// The video-ads plug-in: rewarded videos by zone. The listener is not owned.
class AdColonyPlugin : public services::ServiceInstance<AdColonyPlugin> {
public:
    virtual ~AdColonyPlugin() = default;
    virtual void init() = 0;
    virtual void setListener(AdColonyListener* listener) = 0;
    virtual void show(const std::string& zoneId) = 0;
};

}  // namespace plugins
