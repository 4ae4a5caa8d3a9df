#pragma once

#include "game/ui/popups/SplashLayer.h"

// "Confirm the purchase?" over a water offer: tapping the offer's button buys, the return button
// cancels.
class SplashConfirmBuyLayer : public SplashLayer {
public:
    static SplashConfirmBuyLayer* create(ve::Node* offer, bool keepOfferPosition);
    bool init(ve::Node* offer, bool keepOfferPosition);

    ve::Node* getOffer() const { return offer_; }

private:
    ve::Node* offer_ = nullptr;
};
