/*
 * Joins a store product to a button that shows its amount and price. init() takes the price the
 * player data holds at that moment, builds the labels, then subscribes to product information;
 * from there on each matching event replaces the price and moves the money icon. A tap only starts
 * the purchase, and its outcome is not handled here.
 */
#include "game/ui/widgets/NectarWidget.h"

#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"
#include "services/plugins/IAPPlugin.h"

namespace {

// How wide an amount may be, in widths of the pack's picture.
constexpr float kAmountWidthShare = 1.3f;

}  // namespace

NectarWidget* NectarWidget::create(const std::string& productId, float amount, bool flag) {
    auto* tile = new NectarWidget();
    if (!tile->init(productId, amount, flag)) {
        // A new object holds one reference, so a failed init() must release it, while a good one
        // passes that reference to the autorelease pool.
        tile->release();
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

bool NectarWidget::init(const std::string& productId, float amount, bool flag) {
    if (!VelmoraButton::init(Textures::NECTAR_BANK, "", "", TextureResType::PLIST)) {
        return false;
    }
    productId_ = productId;
    amount_ = amount;
    flag_ = flag;
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    // Without player data the tile shows a price of 0 until the store reports on this product.
    price_ = player != nullptr ? player->getProductPrice(productId_) : 0.0f;
    // The labels must exist before the listener is added, because onProductInfo() writes to
    // priceText_ without a check.
    buildLooks();
    events_.addCustomEventListener(Events::IAP_PRODUCT_INFO,
                                   [this](ve::EventCustom* event) { onProductInfo(event); });
    addOnTouchBeganEventListener([this] {
        if (plugins::IAPPlugin* store = plugins::IAPPlugin::getInstance()) {
            store->purchase(productId_);
        } else {
            ve::Log::warning("shop", "No store to buy %s from", productId_.c_str());
        }
    });
    return true;
}

// Pixel sizes are divided by the resolution factor to fit the button image's units. The outline is
// also cut to a whole number: a factor of 4 gives 6 / 4 = 1.5, hence 1.
void NectarWidget::buildLooks() {
    const float r = Settings::resFactor;
    const ve::Size size = getContentSize();
    amountText_ = UiParts::createText("+" + StringManager::toString(amount_), 75 / r,
                                      Colors::YELLOW, Colors::DARK_GREEN, static_cast<int>(6 / r));
    // The shop sets its four packs 46 units apart: an amount with its drop keeps to that.
    UiParts::fitToWidth(*amountText_, kAmountWidthShare * size.width);
    amountText_->setAnchorPoint({0.5f, 0.5f});
    amountText_->setPosition(size.width / 1.8f, 0.9f * size.height);
    addChild(amountText_);

    nectarDrop_ = UiParts::createSprite(Textures::NECTAR_SMALL_DROP, 1);
    nectarDrop_->setAnchorPoint({0, 0.5f});
    // The drop starts from the amount's shown right edge, so the amount has to be fitted to its
    // width first.
    nectarDrop_->setPosition(amountText_->getPositionX() + shownWidth(*amountText_) / 2 - 24 / r,
                             0.9f * size.height);
    addChild(nectarDrop_);

    priceText_ = UiParts::createText(StringManager::toString(price_), 75 / r, Colors::MONEY_GREEN,
                                     Colors::DARK_GREEN, static_cast<int>(6 / r));
    priceText_->setAnchorPoint({0.5f, 0.5f});
    priceText_->setPosition(size.width / 1.8f, 0.15f * size.height);
    addChild(priceText_);

    moneyIcon_ = UiParts::createSprite(Textures::MONEY_ICON, 1);
    moneyIcon_->setAnchorPoint({0, 0.5f});
    addChild(moneyIcon_);
    placeMoneyIcon();
}

// Must run after each change of the price text, whose width sets the place. A price 40 wide
// centred at 50 puts the icon at 72 when the factor is 1.
void NectarWidget::placeMoneyIcon() {
    const float r = Settings::resFactor;
    moneyIcon_->setPosition(priceText_->getPositionX() + shownWidth(*priceText_) / 2 + 2 / r,
                            0.13f * getContentSize().height);
}

void NectarWidget::onProductInfo(ve::EventCustom* event) {
    const auto* data = static_cast<const Events::IAPProductInfoData*>(event->getUserData());
    if (data == nullptr) {
        return;
    }
    ve::Log::info("shop", "IAP Product ID %s Case ID %s", data->name.c_str(), productId_.c_str());
    // Every tile hears the news of every product, so those about other packs are dropped here.
    if (data->name != productId_) {
        return;
    }
    ve::Log::info("shop", "IAP Product Case %s was updated", productId_.c_str());
    price_ = data->price;
    priceText_->setString(StringManager::toString(price_));
    placeMoneyIcon();
}
