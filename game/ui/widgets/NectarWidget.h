#pragma once

#include <string>

#include "game/gameplay/AbstractObject.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace ve {
class EventCustom;
class Sprite;
}  // namespace ve

// The tile of one nectar pack: the nectar it gives and its store price; a tap starts the store
// purchase of its product. The price follows the store's answers about its own product for as
// long as the tile lives.
class NectarWidget : public VelmoraButton {
public:
    // `flag` is kept and read by nothing.
    static NectarWidget* create(const std::string& productId, float amount, bool flag);
    bool init(const std::string& productId, float amount, bool flag);

    const std::string& getProductId() const { return productId_; }
    float getPrice() const { return price_; }
    RText* getAmountText() const { return amountText_; }
    RText* getPriceText() const { return priceText_; }
    ve::Sprite* getMoneyIcon() const { return moneyIcon_; }

private:
    void buildLooks();
    void placeMoneyIcon();
    void onProductInfo(ve::EventCustom* event);

    std::string productId_;
    float price_ = 0;
    float amount_ = 0;
    bool flag_ = false;
    RText* amountText_ = nullptr;
    RText* priceText_ = nullptr;
    ve::Sprite* nectarDrop_ = nullptr;
    ve::Sprite* moneyIcon_ = nullptr;
    // The price listener, removed with the tile.
    AbstractObject events_;
};
