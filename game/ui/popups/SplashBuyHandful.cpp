/*
 * Sets up a blocking pop-up with one case tile and its own exit button, and announces itself with
 * an event while it is being built.
 */
#include "game/ui/popups/SplashBuyHandful.h"

#include "engine/base/Create.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/Textures.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PurchaseHint.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui_base/VelmoraButton.h"

SplashBuyHandful* SplashBuyHandful::create() {
    return ve::createAutoreleased<SplashBuyHandful>();
}

bool SplashBuyHandful::init() {
    if (!SplashLayer::init(Purchase, true, false, false, true, false)) {
        return false;
    }
    blockReturnByTouch();
    using namespace popup_parts;
    const float hintY = addPurchaseHint(*this, "BuyHandful");
    // A tile that cannot be made is left out; the hint and the exit button still appear, so the
    // player can leave.
    if (CaseWidget* tile =
            CaseWidget::create(Cache::getCasesSettings()->getHandful(), false, true, true)) {
        tile->setPosition(width() / 2, hintY - 40);
        getBody()->addChild(tile);
    }
    dispatch("PAUSE_BEFORE_START");

    VelmoraButton* exit = createFrameButton(Textures::BUTTON_EXIT);
    exit->setPosition(32, offsetY() + 23);
    // Captures nothing, so sending the event after the pop-up has closed does not touch a member
    // of it.
    exit->addOnTouchBeganEventListener([] {
        closeTopPopup();
        dispatch(Events::EXIT_TO_MAP_BUTTON_PRESSED);
    });
    getBody()->addChild(exit);
    return true;
}
