#pragma once

#include "game/ui/popups/OneShotListener.h"
#include "game/ui/popups/SplashLayer.h"

// The four bonus cases for nectar, each tile opening its purchase confirmation, with an
// information button. Made to close after a purchase (from the buy offer), it closes when a case
// tile reports "bought_bonuses"; otherwise it stays open for more purchases.
class SplashBuyBonuses : public SplashLayer {
public:
    static SplashBuyBonuses* create(bool showAdsAndCloseAfterPurchase);
    bool init(bool showAdsAndCloseAfterPurchase);

    void close() override;

private:
    void addInformationButton();
    void addCaseTiles();
    void onPurchased();

    OneShotListener purchaseListener_;
};
