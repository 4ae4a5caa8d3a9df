/*
 * Builds the offer and swaps it for the bonus cases or lets the play go on. init() words the
 * offer, turns paid bonuses on and hands two free functions to the buttons: the pop-up's own
 * confirm button and the return button that belongs to the stack. Accepting leaves "on_play_after"
 * to PlayAfterStackEmpties, while declining sends it directly.
 */
#include "game/ui/popups/SplashOfferBuyBonuses.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/PlayAfterStackEmpties.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

void acceptOffer() {
    // The cases are built before anything else changes, so a failure leaves the offer open with
    // its return action still in place.
    SplashBuyBonuses* cases = SplashBuyBonuses::create(true);
    if (cases == nullptr) {
        ve::Log::error("popups", "the bonus cases cannot be shown: the offer stays");
        return;
    }
    popup_parts::restorePlainReturnAction();
    PlayAfterStackEmpties::arm();
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    // Pushing first and then removing the layer beneath keeps the stack from emptying: with the
    // offer alone it holds 1, 2, then 1 pop-ups. The other order would send the disappearance
    // events, and the play armed above would start before the cases were seen.
    stack->pushLayer(cases);
    stack->popPreLastLayer();
}

// The return button's action while the offer is open: it reaches nothing of the offer, which
// is gone once the top pop-up has closed.
void declineOffer() {
    popup_parts::closeTopPopup();
    popup_parts::dispatch("on_play_after");
    popup_parts::restorePlainReturnAction();
}

}  // namespace

SplashOfferBuyBonuses* SplashOfferBuyBonuses::create() {
    return ve::createAutoreleased<SplashOfferBuyBonuses>();
}

bool SplashOfferBuyBonuses::init() {
    ve::Log::info("popups", "SPLASH ONLY BUY BEGIN 8");
    if (!SplashLayer::init(BonusOffer, false, true, true, true, true)) {
        return false;
    }
    PlayerDataManager* player = PlayerDataManager::getInstance();
    // The wording is chosen before enableBonuses() runs, so it reflects the player's state as the
    // offer found it.
    popup_parts::showMiddleText(
        *this, player->isExistBonuses() ? "OfferBuyMoreBonuses" : "OfferBuyBonuses");
    player->enableBonuses();
    getConfirmButton()->addOnTouchBeganEventListener(acceptOffer);
    if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
        stack->getPauseButton()->addOnTouchBeganEventListener(declineOffer);
    }
    return true;
}

// Covers a closing that ran neither handler. The return button is shared and outlives this pop-up,
// so an action left on it would act on whichever pop-up came next.
void SplashOfferBuyBonuses::close() {
    popup_parts::restorePlainReturnAction();
}
