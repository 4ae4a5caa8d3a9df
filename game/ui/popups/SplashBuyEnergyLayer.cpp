/*
 * Sells water for nectar through two offers, each tapped here and then confirmed in a second
 * pop-up above this one. A tap checks the reserve and the nectar and opens either the confirmation
 * or the nectar packs. The confirmation's button calls back into this class, which works the
 * prices out again, buys through buyWater and closes the pop-ups. Prices are never stored, because
 * the reserve can change while the pop-up is open. A watched ad is a separate path that closes
 * this pop-up without buying anything.
 */
#include "game/ui/popups/SplashBuyEnergyLayer.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/player/NativeUtils.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmBuyLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/WaterOfferNode.h"
#include "game/ui/popups/WaterOfferPrices.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

// Computes everything from the player's present water, so two calls can differ. Callers take one
// result and use its amount and price together.
WaterOfferPrices currentPrices() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    return WaterOfferPrices::compute(Cache::getOtherSettings(), player->getEnergy(),
                                     player->getMaxEnergy());
}

// A negative balance counts as 0. Cast directly, -1 would become 4294967295 and seem to cover any
// price.
uint32_t spendableNectar() {
    const int nectar = PlayerDataManager::getInstance()->getGameCurrency(false);
    return nectar > 0 ? static_cast<uint32_t>(nectar) : 0;
}

}  // namespace

SplashBuyEnergyLayer* SplashBuyEnergyLayer::create(bool closeAfterBuying) {
    return ve::createAutoreleased<SplashBuyEnergyLayer>(closeAfterBuying);
}

bool SplashBuyEnergyLayer::init(bool closeAfterBuying) {
    if (!SplashLayer::init(BuyEnergy, true, false, true, true, false)) {
        return false;
    }
    using namespace popup_parts;
    closeAfterBuying_ = closeAfterBuying;
    popup_parts::showSplashText(*this, "BuyEnergy");
    getTextLabel()->setPosition(width() / 2, 0.7f * height() + offsetY());

    const WaterOfferPrices prices = currentPrices();
    smallOffer_ = WaterOfferNode::create(WaterOfferNode::Offer::Small, WaterOfferNode::Form::PopUp,
                                         prices.smallAmount, prices.smallPrice);
    // The button belongs to a descendant of this layer, so the callback takes a bare pointer; a
    // counted reference here would make the layer keep itself alive.
    smallOffer_->getButton()->addOnTouchBeganEventListener([this] { tapSmallOffer(); });
    addChild(smallOffer_);
    fillUpOffer_ =
        WaterOfferNode::create(WaterOfferNode::Offer::FillUp, WaterOfferNode::Form::PopUp,
                               prices.missing, prices.fillUpPrice);
    fillUpOffer_->getButton()->addOnTouchBeganEventListener([this] { tapFillUpOffer(); });
    addChild(fillUpOffer_);

    AdsButton* ad = AdsButton::create();
    ad->setRewardType(AdsButton::RewardType::Water);
    ad->setDefaultPosition({width() / 2, 0.32f * height() + offsetY()});
    getBody()->addChild(ad);

    adListener_.listen(Events::ADS_WATCHED, [this] { onAdWatched(); });
    // Needed for update to be called, which keeps the fill-up price current.
    scheduleUpdate();
    return true;
}

void SplashBuyEnergyLayer::close() {
    adListener_.stop();
}

void SplashBuyEnergyLayer::update(float) {
    fillUpOffer_->showPrice(currentPrices().fillUpPrice);
}

// The water itself is credited by the player data. The pop-up closes only while it is the top
// one: a pop-up opened over it keeps its place.
void SplashBuyEnergyLayer::onAdWatched() {
    // Popping the layer may release the last other reference while this member function is still
    // running.
    ve::RefPtr<SplashBuyEnergyLayer> keepAlive(this);
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    if (stack != nullptr && stack->getLastLayer() == this) {
        stack->popLastLayer();
    }
}

// Nectar is checked before the reserve, so a player short of nectar is sent to the packs even when
// the water is full. tapFillUpOffer checks in the opposite order and does nothing on a full
// reserve.
void SplashBuyEnergyLayer::tapSmallOffer() {
    const WaterOfferPrices prices = currentPrices();
    if (spendableNectar() < prices.smallPrice) {
        openNectarPacks();
    } else if (prices.missing == 0) {
        return;
    } else {
        WaterOfferNode* offer =
            WaterOfferNode::create(WaterOfferNode::Offer::Small, WaterOfferNode::Form::Confirmation,
                                   prices.smallAmount, prices.smallPrice);
        // The counted reference keeps this pop-up valid for as long as the confirmation's button
        // can call it. The offer becomes a child of the confirmation, not of this layer.
        offer->getButton()->addOnTouchBeganEventListener(
            [self = ve::RefPtr<SplashBuyEnergyLayer>(this)] { self->confirmSmallOffer(); });
        openConfirmation(offer);
    }
}

void SplashBuyEnergyLayer::tapFillUpOffer() {
    const WaterOfferPrices prices = currentPrices();
    // Tested first because a full reserve leaves nothing to fill, whatever the nectar balance is.
    if (prices.missing == 0) {
        return;
    }
    if (spendableNectar() < prices.fillUpPrice) {
        openNectarPacks();
        return;
    }
    WaterOfferNode* offer =
        WaterOfferNode::create(WaterOfferNode::Offer::FillUp, WaterOfferNode::Form::Confirmation,
                               prices.missing, prices.fillUpPrice);
    offer->getButton()->addOnTouchBeganEventListener(
        [self = ve::RefPtr<SplashBuyEnergyLayer>(this)] { self->confirmFillUpOffer(); });
    openConfirmation(offer);
}

// The confirmation closes first, then this pop-up when the reserve is full or a play check
// opened it; "on_bought_water" goes out last.
void SplashBuyEnergyLayer::confirmSmallOffer() {
    ve::RefPtr<SplashBuyEnergyLayer> keepAlive(this);
    // Worked out again instead of carried over from the tap, since the reserve may have moved
    // while the confirmation was open.
    const WaterOfferPrices prices = currentPrices();
    const bool bought = buyWater(prices.smallAmount, prices.smallPrice);
    // Runs whether or not the purchase went through. After a failure the confirmation is gone,
    // this pop-up stays and no event is sent.
    popup_parts::closeTopPopup();
    if (!bought) {
        return;
    }
    // Looks at the reserve after the purchase: if 5 units were missing and the small offer adds 5,
    // nothing is missing now and this pop-up closes too. If 8 were missing, 3 remain and it stays
    // open, unless closeAfterBuying_ is set.
    if (currentPrices().missing == 0 || closeAfterBuying_) {
        popup_parts::closeTopPopup();
    }
    popup_parts::dispatch(Events::BOUGHT_WATER);
}

// Unlike the small offer, a successful fill-up closes this pop-up without a further test, as it
// buys the whole missing amount.
void SplashBuyEnergyLayer::confirmFillUpOffer() {
    ve::RefPtr<SplashBuyEnergyLayer> keepAlive(this);
    // Amount and price come from the same snapshot, so the player pays for the units missing now,
    // not for those missing at the tap.
    const WaterOfferPrices prices = currentPrices();
    const bool bought = buyWater(prices.missing, prices.fillUpPrice);
    popup_parts::closeTopPopup();
    if (!bought) {
        return;
    }
    popup_parts::closeTopPopup();
    popup_parts::dispatch(Events::BOUGHT_WATER);
}

// The order protects the player's nectar: the full reserve is ruled out before anything is spent,
// and water is added only after the spending succeeded. The reserve is checked again here because
// it may have filled up since the tap.
bool SplashBuyEnergyLayer::buyWater(uint32_t amount, uint32_t price) {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    if (currentPrices().missing == 0) {
        ve::Log::info("popups", "the water is full: nothing is bought");
        return false;
    }
    if (!player->spendGameCurrency(price, false)) {
        ve::Log::warning("popups", "%u nectar for water cannot be spent: nothing is bought", price);
        return false;
    }
    player->addEnergy(static_cast<uint16_t>(amount));
    NativeUtils::unlockAchievement(StoreIdentifiers::get().achievementEnergyBought.c_str());
    return true;
}

// Passing true leaves the offer at the position it already has, instead of moving it to 40 below
// the hint.
void SplashBuyEnergyLayer::openConfirmation(WaterOfferNode* offer) {
    SplashLayersManager::getInstance()->pushLayer(SplashConfirmBuyLayer::create(offer, true));
}

void SplashBuyEnergyLayer::openNectarPacks() {
    SplashLayersManager::getInstance()->pushLayer(SplashBuyNectar::create(false));
}
