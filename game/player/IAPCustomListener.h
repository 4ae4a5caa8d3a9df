#pragma once

#include "services/plugins/IAPPlugin.h"

namespace ve {
class EventDispatcher;
}

// Turns the store plug-in's reports into the game's events: a purchase becomes the bought-item
// event, each product of the product list a product-info event; a successful initialisation
// switches the store's debug mode on and asks for the product list.
class IAPCustomListener : public plugins::IAPListener {
public:
    // Null takes the director's event dispatcher.
    explicit IAPCustomListener(ve::EventDispatcher* dispatcher = nullptr);

    void onInitialized(bool success) override;
    void onSuccess(const plugins::IAPProduct& product) override;
    void onFailure(const plugins::IAPProduct& product, const std::string& message) override;
    void onCanceled(const plugins::IAPProduct& product) override;
    void onRestored(const plugins::IAPProduct& product) override;
    void onProductRequestSuccess(const std::vector<plugins::IAPProduct>& products) override;
    void onProductRequestFailure(const std::string& message) override;
    void onRestoreComplete(bool success, const std::string& message) override;

private:
    ve::EventDispatcher* dispatcher_;
};
