/*
 * Draws the shop button with the player's balance and decides whether it can be tapped. update()
 * polls the player each frame, refreshes the balance and picks a look from the highest level
 * reached. Touch depends on two things kept apart, the look and the owner's wish in ownerTouch_,
 * and the button takes touches only when the shop is open and the owner allows it.
 */
#include "game/ui/widgets/ShopButton.h"

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/gameplay/FrameSprite.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"

namespace {
constexpr ve::Color3B kGrey{166, 166, 166};
constexpr ve::Color4B kGreyText{166, 166, 166, 255};
constexpr ve::Color4B kBlack{0, 0, 0, 255};
constexpr ve::Color4B kWhite{255, 255, 255, 255};
}  // namespace

ShopButton* ShopButton::create() {
    auto* button = new ShopButton();
    button->initShopButton();
    button->autorelease();
    return button;
}

void ShopButton::initShopButton() {
    if (!VelmoraButton::init(Textures::NECTAR_BANK, "", "", TextureResType::PLIST)) {
        ve::Log::error("UI", "The shop button is missing its image %s", Textures::NECTAR_BANK);
    }
    // Positions are in the button image's own units, before the button's scale.
    const float resolution = Settings::resFactor;
    const float imageWidth = getContentSize().width;
    drop_ = createFrameSprite(Textures::NECTAR_SMALL_DROP);
    drop_->setAnchorPoint({1, 1});
    drop_->setPosition(imageWidth + 30 / resolution, 100 / resolution);
    addChild(drop_);

    label_ = RText::create("0", 83 / resolution, "fonts/main_font.ttf");
    label_->setAnchorPoint({1, 0.5f});
    // The drop hangs from its top edge, so half its shown height below that is its middle, where
    // the label is centred. The right anchor lets larger balances grow leftwards.
    label_->setPosition(
        imageWidth - drop_->getContentSize().width + 60 / resolution,
        drop_->getPositionY() - drop_->getContentSize().height * drop_->getScaleY() * 0.5f);
    addChild(label_);

    minLevelForShopping_ = Cache::getOtherSettings().minLevelForShopping;
    // This look holds until update() first finds a player.
    setLook(Look::Greyed);
    scheduleUpdate();
}

void ShopButton::update(float) {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return;
    }
    showText(*label_, StringManager::toString(player->getGameCurrency(false)));
    // Once every level is won none is current: the highest one reached still opens the shop.
    setLook(player->getHighestReachedLevel() < minLevelForShopping_ ? Look::Locked : Look::Open);
}

// update() calls this each frame, so an unchanged look returns early. Greyed is exempt, so that
// the call during setup styles the label and drop whatever look_ starts with.
void ShopButton::setLook(Look look) {
    if (look == look_ && look != Look::Greyed) {
        return;
    }
    look_ = look;
    // The cast drops the fraction: a factor of 3 gives 8 / 3 = 2.67, hence an outline of 2.
    const int outlineWidth = static_cast<int>(8 / Settings::resFactor);
    switch (look) {
        case Look::Greyed:
            label_->setTextColor(kGreyText);
            label_->enableOutline(kBlack, outlineWidth);
            drop_->setColor(kGrey);
            break;
        case Look::Locked:
            label_->setTextColor(kWhite);
            label_->enableOutline(Colors::POPUP_GRAY, outlineWidth);
            drop_->setColor(kGrey);
            setBright(false);
            // Only the widget's own switch is turned off; ownerTouch_ keeps the owner's wish for
            // when the shop opens.
            ve::ui::Widget::setTouchEnabled(false);
            break;
        case Look::Open:
            label_->setTextColor(Colors::YELLOW);
            label_->enableOutline(Colors::DARK_GREEN, outlineWidth);
            drop_->setColor(ve::Color3B::WHITE);
            setBright(true);
            ve::ui::Widget::setTouchEnabled(ownerTouch_);
            break;
    }
}

// A wish made while the shop is locked is stored, and setLook() applies it on the change to Open.
void ShopButton::setOwnerTouchEnabled(bool enabled) {
    ownerTouch_ = enabled;
    ve::ui::Widget::setTouchEnabled(enabled && look_ == Look::Open);
}

// Label and drop are used without a check, so this may be called only after initShopButton(),
// which create() runs.
void ShopButton::setGlobalZOrder(float globalZOrder) {
    ve::Node::setGlobalZOrder(globalZOrder);
    VelmoraButton::setGlobalZOrder(globalZOrder);
    label_->setGlobalZOrder(globalZOrder);
    drop_->setGlobalZOrder(globalZOrder);
}
