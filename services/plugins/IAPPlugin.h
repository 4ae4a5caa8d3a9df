#pragma once

#include <string>
#include <vector>

#include "services/common/ServiceInstance.h"

namespace plugins {

struct IAPProduct {
    std::string id;
    std::string title;
    std::string description;
    // The price as a number and as the store shows it ("0.99 USD").
    float priceValue = 0.0f;
    std::string price;
    std::string currencyCode;
    // Set for a completed purchase.
    std::string transactionId;
    std::string receipt;
};

// What the in-app purchase plug-in reports.
class IAPListener {
public:
    virtual ~IAPListener() = default;
    virtual void onInitialized(bool success) = 0;
    virtual void onSuccess(const IAPProduct& product) = 0;
    virtual void onFailure(const IAPProduct& product, const std::string& message) = 0;
    virtual void onCanceled(const IAPProduct& product) = 0;
    virtual void onRestored(const IAPProduct& product) = 0;
    virtual void onProductRequestSuccess(const std::vector<IAPProduct>& products) = 0;
    virtual void onProductRequestFailure(const std::string& message) = 0;
    virtual void onRestoreComplete(bool success, const std::string& message) = 0;
};

// The in-app purchase plug-in. The listener is not owned.
class IAPPlugin : public services::ServiceInstance<IAPPlugin> {
public:
    virtual ~IAPPlugin() = default;
    virtual void init(const std::string& configuration = "") = 0;
    virtual void setListener(IAPListener* listener) = 0;
    virtual void setDebug(bool debug) = 0;
    // The product list comes later through onProductRequestSuccess.
    virtual void refresh() = 0;
    virtual void purchase(const std::string& productId) = 0;
};

// The nectar packs sold in the store, in shop order.
inline const std::vector<std::string>& nectarPackProductIds() {
    static const std::vector<std::string> ids{"nectar_small", "nectar_middle", "nectar_big",
                                              "nectar_giant"};
    return ids;
}

}  // namespace plugins
