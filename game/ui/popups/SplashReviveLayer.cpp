/*
 * Sells a revival for nectar. init() works out the price once from the number of earlier revivals,
 * and the label and the later charge both use that stored value. A tap on the health button runs
 * buyRevival(), which either charges, announces the revival and closes, or opens the nectar packs
 * on top and leaves this pop-up waiting.
 */
#include "game/ui/popups/SplashReviveLayer.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/player/NativeUtils.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/StoreIdentifiers.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/popups/RevivalPrice.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

SplashReviveLayer* SplashReviveLayer::create(unsigned earlierRevivals) {
    return ve::createAutoreleased<SplashReviveLayer>(earlierRevivals);
}

bool SplashReviveLayer::init(unsigned earlierRevivals) {
    if (!SplashLayer::init(Revival, true, false, true, true, true)) {
        return false;
    }
    using namespace popup_parts;
    popup_parts::showSplashText(*this, "ReviveAfterWasp");
    getTextLabel()->setPosition(width() / 2, 0.63f * height() + offsetY());

    const OtherSettings settings = Cache::getOtherSettings();
    // The price must be set before the label is made from it, and it does not change while the
    // pop-up is open, so the player pays the number shown.
    price_ = RevivalPrice::forRevivals(earlierRevivals, settings.revivalBasePrice,
                                       settings.revivalPriceFactor);

    reviveButton_ = createScreenButton(Textures::HEALTH);
    reviveButton_->setPosition(width() / 2, offsetY() + 0.5f * height() - 9);
    // The handler captures this without owning it; the button sits in this pop-up's body, and
    // buyRevival() takes its own reference for the length of the call.
    reviveButton_->addOnTouchBeganEventListener([this] { buyRevival(); });
    getBody()->addChild(reviveButton_);

    priceLabel_ =
        createOutlinedText(StringManager::toString(price_), 12, Colors::YELLOW, Colors::DARK_GREEN);
    priceLabel_->setAnchorPoint({0, 0});
    // The label hangs from the button and the drop from the label's right edge, so each must be
    // placed before the next: a four-digit price pushes the drop further right than a two-digit
    // one.
    priceLabel_->setPosition(reviveButton_->getPositionX(), lowerEdge(*reviveButton_));
    getBody()->addChild(priceLabel_);
    ve::Sprite* drop = createSprite(Textures::NECTAR_SMALL_DROP, screenSpriteScale());
    drop->setAnchorPoint({0, 0.5f});
    drop->setPosition(rightEdge(*priceLabel_) - 4, centre(*priceLabel_).y);
    addChild(drop);
    return true;
}

// "on_bought_revival" goes out while the revival is still open: the plant revives before the
// stack's disappearance events reach it.
void SplashReviveLayer::buyRevival() {
    // Closing the pop-up can release the stack's hold on it while this method, called from its own
    // button, is still running. The local reference keeps the object alive until the return.
    ve::RefPtr<SplashReviveLayer> keepAlive(this);
    if (!PlayerDataManager::getInstance()->spendGameCurrency(price_, false)) {
        // A failed payment leaves the revival on the stack beneath the packs, so the player can
        // come back to it and tap again at the same price. No event goes out and nothing is
        // unlocked on this path.
        SplashLayersManager::getInstance()->pushLayer(SplashBuyNectar::create(false));
        return;
    }
    NativeUtils::unlockAchievement(StoreIdentifiers::get().achievementRevivalBought.c_str());
    popup_parts::dispatch(Events::BOUGHT_REVIVAl);
    popup_parts::closeTopPopup();
}
