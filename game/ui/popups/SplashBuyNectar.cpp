/*
 * Shows four nectar packs in the shared tile columns and waits for a reported store purchase. init
 * starts the listener whatever showAdsButton says, as that flag is merely passed on to the base
 * class. The event runs onPurchased, which pops this layer if it is on top; close stops the
 * listener.
 */
#include "game/ui/popups/SplashBuyNectar.h"

#include <iterator>
#include <string>

#include "engine/base/Create.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/popups/PurchaseTileRow.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/NectarWidget.h"
#include "game/ui_base/RText.h"

SplashBuyNectar* SplashBuyNectar::create(bool showAdsButton) {
    return ve::createAutoreleased<SplashBuyNectar>(showAdsButton);
}

bool SplashBuyNectar::init(bool showAdsButton) {
    if (!SplashLayer::init(Purchase, true, false, true, true, showAdsButton)) {
        return false;
    }
    popup_parts::showSplashText(*this, "BuyNectar");
    addPackTiles();
    addSaleBadge(*getBody());
    // The callback keeps a bare pointer to this pop-up, so the listener must not outlive it; close
    // sees to that.
    purchaseListener_.listen(Events::IAP_BOUGHT_ITEM, [this] { onPurchased(); });
    return true;
}

void SplashBuyNectar::close() {
    purchaseListener_.stop();
}

void SplashBuyNectar::addPackTiles() {
    const CasesSettings* cases = Cache::getCasesSettings();
    // Each product identifier is tied to the pack whose amount its tile shows. Both stand in one
    // entry so that reordering the tiles cannot separate them.
    const struct {
        const char* productId;
        const NectarCaseData& pack;
    } packs[] = {{"nectar_small", cases->getCoin()},
                 {"nectar_middle", cases->getWallet()},
                 {"nectar_big", cases->getBag()},
                 {"nectar_giant", cases->getChest()}};
    for (size_t index = 0; index < std::size(packs); ++index) {
        // The cast to float is exact for whole amounts up to 16,777,216.
        NectarWidget* tile = NectarWidget::create(
            packs[index].productId, static_cast<float>(packs[index].pack.currency), false);
        // A skipped tile leaves its column empty, since the position follows the index and not the
        // number of tiles made.
        if (tile == nullptr) {
            continue;
        }
        tile->setPosition(kTileColumns[index], popup_parts::offsetY() + kTileRowY);
        getBody()->addChild(tile);
    }
}

// The nectar itself is credited by the player data. A pop-up opened over this one keeps its
// place: the listener then just ends.
void SplashBuyNectar::onPurchased() {
    ve::RefPtr<SplashBuyNectar> keepAlive(this);
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    if (stack != nullptr && stack->getLastLayer() == this) {
        stack->popLastLayer();
    }
}
