/*
 * Asks whether paid bonuses go into the level and records the answer in the player data before the
 * play goes on. init() switches them off, so they stay off unless the confirm handler switches
 * them on. That handler then either sends "on_play_after" or passes the decision to a
 * SplashOfferBuyBonuses, which sends or arms it in its turn.
 */
#include "game/ui/popups/SplashOfferEnableBonuses.h"

#include "engine/base/Create.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashOfferBuyBonuses.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

void acceptOffer() {
    // Must come before the next offer is created below: its init() puts its own action on the same
    // shared button, and a later restore would wipe that out.
    popup_parts::restorePlainReturnAction();
    PlayerDataManager* player = PlayerDataManager::getInstance();
    player->enableBonuses();
    popup_parts::closeTopPopup();
    // Both conditions are needed for the second offer. With the option off, a player short of
    // bonuses goes straight on to the play. No "on_play_after" is sent when the second offer is
    // pushed, as the level would then start beneath it.
    if (player->getOption("OfferBuyingBonuses") && !player->isEnoughBonuses()) {
        SplashLayersManager::getInstance()->pushLayer(SplashOfferBuyBonuses::create());
    } else {
        popup_parts::dispatch("on_play_after");
    }
}

// The return button's action while the offer is open: it reaches nothing of the offer, which
// is gone once the top pop-up has closed.
void declineOffer() {
    // The bonuses are off before "on_play_after" goes out, so a listener that starts the level
    // reads the final choice.
    PlayerDataManager::getInstance()->disableBonuses();
    popup_parts::closeTopPopup();
    popup_parts::dispatch("on_play_after");
    popup_parts::restorePlainReturnAction();
}

}  // namespace

SplashOfferEnableBonuses* SplashOfferEnableBonuses::create() {
    return ve::createAutoreleased<SplashOfferEnableBonuses>();
}

bool SplashOfferEnableBonuses::init() {
    if (!SplashLayer::init(BonusOffer, false, true, true, true, true)) {
        return false;
    }
    // Off from the start, so a closing that runs neither handler counts as a refusal.
    PlayerDataManager::getInstance()->disableBonuses();
    popup_parts::showMiddleText(*this, "OfferEnableBonuses");
    getConfirmButton()->addOnTouchBeganEventListener(acceptOffer);
    if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
        stack->getPauseButton()->addOnTouchBeganEventListener(declineOffer);
    }
    return true;
}

void SplashOfferEnableBonuses::close() {
    popup_parts::restorePlainReturnAction();
}
