#pragma once

#include "game/ui_base/VelmoraButton.h"

class RText;
namespace ve {
class Sprite;
}

// The nectar-bank button: shows the spendable nectar and, once the player has reached the level of
// "MinLevelForShopping" (also after every level is won), lights up and takes taps (the screen that
// shows it binds the tap).
class ShopButton : public VelmoraButton {
public:
    // The button even when its image is missing (logged).
    static ShopButton* create();
    void update(float dt) override;
    // On the button, its label and its drop.
    void setGlobalZOrder(float globalZOrder) override;

    RText* getLabel() const { return label_; }
    ve::Sprite* getDrop() const { return drop_; }
    bool isShoppingAllowed() const { return look_ == Look::Open; }
    // The owner's switch of the taps, which wins over the per-frame rule: while off, the button
    // takes no taps even when shopping is allowed (the results report keeps it off until its
    // buttons show).
    void setOwnerTouchEnabled(bool enabled);
    bool isOwnerTouchEnabled() const { return ownerTouch_; }

private:
    enum class Look { Greyed, Locked, Open };

    void initShopButton();
    void setLook(Look look);

    RText* label_ = nullptr;
    ve::Sprite* drop_ = nullptr;
    unsigned minLevelForShopping_ = 0;
    Look look_ = Look::Greyed;
    bool ownerTouch_ = true;
};
