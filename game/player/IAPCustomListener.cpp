/*
 * Passes the store plug-in's answers on as game events, with one dispatch for a purchase and one
 * for each product listed. Initialisation comes first: its success leads to the refresh that asks
 * for the product list handled in onProductRequestSuccess. Failures, cancellations and restores
 * have empty handlers and raise no event.
 */
#include "game/player/IAPCustomListener.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/Events.h"

namespace {

constexpr const char* kTag = "IAP";

}  // namespace

IAPCustomListener::IAPCustomListener(ve::EventDispatcher* dispatcher)
    : dispatcher_(dispatcher ? dispatcher : ve::Director::getInstance()->getEventDispatcher()) {}

void IAPCustomListener::onInitialized(bool success) {
    ve::Log::info(kTag, "IAP init %d", success ? 1 : 0);
    plugins::IAPPlugin* plugin = plugins::IAPPlugin::getInstance();
    // After a failed initialisation, or without a plug-in instance, nothing is asked of the store
    // from here.
    if (success && plugin) {
        plugin->setDebug(true);
        plugin->refresh();
    }
}

void IAPCustomListener::onSuccess(const plugins::IAPProduct& product) {
    ve::Log::info(kTag, "Transaction ID %s", product.transactionId.c_str());
    // The data lives on this stack frame and the event carries only its address, so a handler
    // copies what it keeps.
    Events::IAPBoughtItemData data(product.id, product.transactionId);
    dispatcher_->dispatchCustomEvent(Events::IAP_BOUGHT_ITEM, &data);
}

void IAPCustomListener::onProductRequestSuccess(const std::vector<plugins::IAPProduct>& products) {
    // An empty list dispatches nothing.
    for (const plugins::IAPProduct& product : products) {
        Events::IAPProductInfoData data(product.id, product.priceValue);
        dispatcher_->dispatchCustomEvent(Events::IAP_PRODUCT_INFO, &data);
    }
}

void IAPCustomListener::onFailure(const plugins::IAPProduct&, const std::string&) {}
void IAPCustomListener::onCanceled(const plugins::IAPProduct&) {}
void IAPCustomListener::onRestored(const plugins::IAPProduct&) {}
void IAPCustomListener::onProductRequestFailure(const std::string&) {}
void IAPCustomListener::onRestoreComplete(bool, const std::string&) {}
