/*
 * Shows a confirmation whose button swaps it for the bonus cases; the return button keeps its
 * plain action here, so no close() override is needed to give it back.
 */
#include "game/ui/popups/SplashOfferUpgradeInsects.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui_base/VelmoraButton.h"

SplashOfferUpgradeInsects* SplashOfferUpgradeInsects::create() {
    return ve::createAutoreleased<SplashOfferUpgradeInsects>();
}

bool SplashOfferUpgradeInsects::init() {
    if (!SplashLayer::init(Confirm, true, true, true, true, false)) {
        return false;
    }
    popup_parts::showMiddleText(*this, "OfferUpgradeInsects");
    getConfirmButton()->setSwallowTouches(true);
    getConfirmButton()->addOnTouchBeganEventListener([] {
        // Created before the stack is touched, so a failure leaves the offer as it was.
        SplashBuyBonuses* cases = SplashBuyBonuses::create(false);
        if (cases == nullptr) {
            ve::Log::error("popups", "the bonus cases cannot be shown: the offer stays");
            return;
        }
        SplashLayersManager* stack = SplashLayersManager::getInstance();
        // The cases go on top before the offer beneath is removed, so the stack does not empty and
        // no disappearance event announces the end of the offer.
        stack->pushLayer(cases);
        stack->popPreLastLayer();
    });
    return true;
}
