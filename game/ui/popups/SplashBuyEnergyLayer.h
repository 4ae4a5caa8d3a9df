#pragma once

#include "game/ui/popups/OneShotListener.h"
#include "game/ui/popups/SplashLayer.h"

class WaterOfferNode;

// The water pop-up: a small offer of "EnergyAdd" units and an offer to fill the reserve up, both
// for nectar, and a rewarded ad for one unit. Each offer is confirmed in a purchase
// confirmation. Opened by the energy widget, and by the play checks with close-after-buying set,
// so that one purchase also closes it.
class SplashBuyEnergyLayer : public SplashLayer {
public:
    static SplashBuyEnergyLayer* create(bool closeAfterBuying);
    bool init(bool closeAfterBuying);

    void close() override;
    // The fill-up price follows the reserve as it refills.
    void update(float dt) override;

    WaterOfferNode* getSmallOffer() const { return smallOffer_; }
    WaterOfferNode* getFillUpOffer() const { return fillUpOffer_; }

private:
    void onAdWatched();

    void tapSmallOffer();
    void tapFillUpOffer();
    void confirmSmallOffer();
    void confirmFillUpOffer();
    // Spends the price and adds the water; false (nothing changed) when the water is full or
    // the nectar is short.
    bool buyWater(uint32_t amount, uint32_t price);
    void openConfirmation(WaterOfferNode* offer);
    void openNectarPacks();

    bool closeAfterBuying_ = false;
    WaterOfferNode* smallOffer_ = nullptr;
    WaterOfferNode* fillUpOffer_ = nullptr;
    OneShotListener adListener_;
};
