/*
 * Lays out a shop pop-up of four case tiles with a title, an information button and a sale badge.
 * The tiles carry the purchase themselves; this class listens for its result only when it was
 * created to close after a purchase. In that mode the event leads to onPurchased, which closes the
 * top pop-up, and close stops the listener.
 */
#include "game/ui/popups/SplashBuyBonuses.h"

#include <iterator>

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/Textures.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/popups/PurchaseTileRow.h"
#include "game/ui/popups/SplashInfoBonusesLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

SplashBuyBonuses* SplashBuyBonuses::create(bool showAdsAndCloseAfterPurchase) {
    return ve::createAutoreleased<SplashBuyBonuses>(showAdsAndCloseAfterPurchase);
}

bool SplashBuyBonuses::init(bool showAdsAndCloseAfterPurchase) {
    if (!SplashLayer::init(Purchase, true, false, true, true, showAdsAndCloseAfterPurchase)) {
        return false;
    }
    // A one-line title, unwrapped: the information button stands after its end.
    getTextLabel()->setString(PopupTexts::splash("BuyBonuses"));
    addInformationButton();
    addCaseTiles();
    if (showAdsAndCloseAfterPurchase) {
        // The callback holds a bare pointer to this pop-up, which is why close has to stop the
        // listener.
        purchaseListener_.listen(Events::BOUGHT_BONUSES, [this] { onPurchased(); });
    }
    addSaleBadge(*getBody());
    return true;
}

void SplashBuyBonuses::close() {
    purchaseListener_.stop();
}

// Measures the title as shown, so the title must be set first. The label's position is taken as
// its centre: at x 100 with a shown width of 80, the button lands at 100 + 40 + 13 = 153.
void SplashBuyBonuses::addInformationButton() {
    const RText* text = getTextLabel();
    VelmoraButton* information = popup_parts::createFrameButton(Textures::BUTTON_INFORMATION);
    information->setPosition(text->getPositionX() + shownWidth(*text) / 2 + 13,
                             text->getPositionY());
    information->addOnTouchBeganEventListener(
        [] { SplashLayersManager::getInstance()->pushLayer(SplashInfoBonusesLayer::create()); });
    getBody()->addChild(information);
}

void SplashBuyBonuses::addCaseTiles() {
    const CasesSettings* cases = Cache::getCasesSettings();
    const InsectsCaseData* slots[] = {&cases->getHandful(), &cases->getBox(), &cases->getBank(),
                                      &cases->getSuitcase()};
    // Slot and column share the index, so a tile that could not be made leaves its column empty
    // and the others keep their places. There must not be more slots than entries in kTileColumns.
    for (size_t index = 0; index < std::size(slots); ++index) {
        CaseWidget* tile = CaseWidget::create(*slots[index], false, false, false);
        if (tile == nullptr) {
            continue;
        }
        tile->setPosition(kTileColumns[index], popup_parts::offsetY() + kTileRowY);
        getBody()->addChild(tile);
    }
}

// The case tile sends "bought_bonuses" from the confirmation over this pop-up and closes the
// confirmation itself afterwards, so closing the top here closes the confirmation first and the
// tile's own close then closes this pop-up.
void SplashBuyBonuses::onPurchased() {
    // Holds a reference until the function returns, in case closing gives up the last other one.
    ve::RefPtr<SplashBuyBonuses> keepAlive(this);
    popup_parts::closeTopPopup();
}
