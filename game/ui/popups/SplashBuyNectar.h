#pragma once

#include "game/ui/popups/OneShotListener.h"
#include "game/ui/popups/SplashLayer.h"

// The nectar packs of the store: four pack tiles, each starting its store purchase. A reported
// purchase closes the pop-up while it is the top one; its listener lives only while the pop-up is
// open.
class SplashBuyNectar : public SplashLayer {
public:
    static SplashBuyNectar* create(bool showAdsButton);
    bool init(bool showAdsButton);

    void close() override;

private:
    void addPackTiles();
    void onPurchased();

    OneShotListener purchaseListener_;
};
