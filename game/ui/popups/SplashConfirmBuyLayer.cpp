/*
 * Shows a caller's offer node under the confirmation text; the node brings its own button and
 * reaction to a tap.
 */
#include "game/ui/popups/SplashConfirmBuyLayer.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PurchaseHint.h"

SplashConfirmBuyLayer* SplashConfirmBuyLayer::create(ve::Node* offer, bool keepOfferPosition) {
    return ve::createAutoreleased<SplashConfirmBuyLayer>(offer, keepOfferPosition);
}

bool SplashConfirmBuyLayer::init(ve::Node* offer, bool keepOfferPosition) {
    if (offer == nullptr) {
        ve::Log::error("popups", "a purchase confirmation without an offer");
        return false;
    }
    if (!SplashLayer::init(ConfirmPurchase, true, false, true, true, false)) {
        return false;
    }
    const float hintY = addPurchaseHint(*this, "ConfirmPurchase");
    offer_ = offer;
    // The hint is added in either case. When the position is kept, the caller must have placed the
    // offer clear of it.
    if (!keepOfferPosition) {
        offer_->setPosition(popup_parts::width() / 2, hintY - 40);
    }
    getBody()->addChild(offer_);
    return true;
}
