/*
 * Sells water for nectar in two offers, one unit or everything missing up to the cap, and asks to
 * be closed through a custom event. init() builds the offers and then schedules update(), which
 * keeps the fill-up price in step with the player's water. The purchases read the player's state
 * and the unit price anew instead of trusting the labels, and add water only after the payment
 * went through. Nothing here hides the layer: leaving is left to whoever handles the dispatched
 * event.
 */
#include "game/ui/screens/EnergyLayer.h"

#include <algorithm>
#include <string>

#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/gameplay/FrameSprite.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {
constexpr const char* kFont = "fonts/main_font.ttf";
constexpr ve::Color4B kWhite{255, 255, 255, 255};
// The nectar drops beside the prices are drawn 1.3 times a screen sprite's size.
constexpr float kPriceDropFactor = 1.3f;

// Gives an empty text, not the key, when there is no StringsManager.
std::string localised(const std::string& key) {
    const StringsManager* strings = StringsManager::getInstance();
    return strings != nullptr ? strings->getString(key) : std::string();
}

RText* outlinedText(const std::string& text, const ve::Color4B& colour, const ve::Color4B& outline,
                    float globalZ) {
    RText* label = RText::create(text, 15, kFont);
    label->setTextColor(colour);
    label->enableOutline(outline, 1);
    label->setGlobalZOrder(globalZ);
    return label;
}

// Scale and position are set before the button is handed back, because the callers go on to place
// texts at its corners, which depend on both.
VelmoraButton* offerButton(const char* frame, const ve::Vec2& position, float globalZ) {
    VelmoraButton* button =
        VelmoraButton::create(frame, "", "", VelmoraButton::TextureResType::PLIST);
    button->setScale(screenSpriteScale());
    button->setPosition(position);
    button->setGlobalZOrder(globalZ);
    return button;
}

// Takes the button's position as its centre: a button at (100, 200) shown 60 wide and 40 high
// gives (70, 220), and lowerRight() gives (130, 180).
ve::Vec2 upperLeft(const ve::Node& button) {
    return {button.getPositionX() - shownWidth(button) / 2,
            button.getPositionY() + shownHeight(button) / 2};
}

ve::Vec2 lowerRight(const ve::Node& button) {
    return {button.getPositionX() + shownWidth(button) / 2,
            button.getPositionY() - shownHeight(button) / 2};
}

// Expects the position of a price anchored at its lower right corner, so the drop starts at the
// end of the number, overlapping it by 3 units and hanging 6 below its base.
ve::Sprite* priceDrop(const ve::Vec2& pricePosition, float globalZ) {
    ve::Sprite* drop = createFrameSprite(Textures::NECTAR_SMALL_DROP);
    drop->setScale(screenSpriteScale() * kPriceDropFactor);
    drop->setAnchorPoint({0, 0});
    drop->setPosition(pricePosition.x - 3, pricePosition.y - 6);
    drop->setGlobalZOrder(globalZ);
    return drop;
}

uint32_t energyPrice() {
    return Cache::getOtherSettings().energyPrice;
}
}  // namespace

EnergyLayer* EnergyLayer::create() {
    return ve::createAutoreleased<EnergyLayer>();
}

bool EnergyLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    ve::Sprite* blackout = createScreenBlackout();
    blackout->setGlobalZOrder(14);
    addChild(blackout);

    RText* title = RText::create(localised("BuyEnergy"), 14, kFont);
    title->setTextColor(Colors::POPUP_ORANGE);
    title->setPosition(Settings::VirtualScreenWidth / 2,
                       0.7f * Settings::VirtualScreenHeight + Settings::offsetY);
    title->setGlobalZOrder(15);
    addChild(title);

    addSingleUnitOffer();
    addFillUpOffer();
    addExitButton();
    // update() writes to fillUpPriceLabel_ without a check, so it may be scheduled only after
    // addFillUpOffer() has made the label.
    scheduleUpdate();
    return true;
}

void EnergyLayer::addSingleUnitOffer() {
    const float width = Settings::VirtualScreenWidth;
    const float height = Settings::VirtualScreenHeight;
    VelmoraButton* button = offerButton(
        Textures::WATER_BIG_DROPS, {0.31f * width, 0.5f * height + Settings::offsetY + 10}, 16);
    button->addOnTouchBeganEventListener([this] { buySingleUnit(); });
    addChild(button);

    RText* amount = outlinedText("+1", kWhite, Colors::WATER, 17);
    // Held by its upper left corner, so a longer text grows to the right and down from the
    // button's corner.
    amount->setAnchorPoint({0, 1});
    const ve::Vec2 corner = upperLeft(*button);
    amount->setPosition(corner.x + 2, corner.y - 5);
    addChild(amount);

    RText* price = outlinedText(StringManager::toString(energyPrice()), Colors::YELLOW,
                                Colors::DARK_GREEN, 18);
    // Held by its lower right corner: more digits grow to the left, and the drop placed from this
    // position stays put.
    price->setAnchorPoint({1, 0});
    const ve::Vec2 priceCorner = lowerRight(*button);
    price->setPosition(priceCorner.x - 4, priceCorner.y - 1);
    addChild(price);
    addChild(priceDrop(price->getPosition(), 19));
}

void EnergyLayer::addFillUpOffer() {
    const float width = Settings::VirtualScreenWidth;
    const float height = Settings::VirtualScreenHeight;
    VelmoraButton* button = offerButton(Textures::WATER_CAN,
                                        {0.69f * width, 0.5f * height + Settings::offsetY + 6}, 20);
    button->addOnTouchBeganEventListener([this] { buyFillUp(); });
    addChild(button);

    RText* full = outlinedText(localised("Full"), kWhite, Colors::WATER, 21);
    full->setAnchorPoint({0, 1});
    const ve::Vec2 corner = upperLeft(*button);
    full->setPosition(corner.x + 3, corner.y + 5);
    addChild(full);

    // Starts with the price of a single unit; the first update() replaces it with the price of all
    // the missing water.
    fillUpPriceLabel_ = outlinedText(StringManager::toString(energyPrice()), Colors::YELLOW,
                                     Colors::DARK_GREEN, 22);
    fillUpPriceLabel_->setAnchorPoint({1, 0});
    const ve::Vec2 priceCorner = lowerRight(*button);
    fillUpPriceLabel_->setPosition(priceCorner.x - 6, priceCorner.y - 1);
    addChild(fillUpPriceLabel_);
    addChild(priceDrop(fillUpPriceLabel_->getPosition(), 14));
}

void EnergyLayer::addExitButton() {
    VelmoraButton* exit =
        VelmoraButton::create(Textures::BUTTON_EXIT, "", "", VelmoraButton::TextureResType::PLIST);
    exit->setPosition(32, Settings::offsetY + 23);
    exit->setGlobalZOrder(23);
    exit->addOnTouchBeganEventListener([] { returnToPreviousScreen(); });
    addChild(exit);
}

// Runs each frame because the water can change while the shop is open. With a unit price of 3 and
// water at 6 of 10 it shows 12, and with full water 0.
void EnergyLayer::update(float) {
    showText(*fillUpPriceLabel_, StringManager::toString(fillUpPrice()));
}

// Overwrites the separate values that init() gave the children, so their order among themselves no
// longer comes from the global Z order.
void EnergyLayer::setGlobalZOrder(float globalZOrder) {
    ve::Layer::setGlobalZOrder(globalZOrder);
    for (ve::Node* child : getChildren()) {
        child->setGlobalZOrder(globalZOrder);
    }
}

uint32_t EnergyLayer::missingWater() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return 0;
    }
    const uint32_t cap = player->getMaxEnergy();
    const uint32_t energy = player->getEnergy();
    // Both numbers are unsigned, so water above the cap must be caught before subtracting: 12 of
    // 10 gives 0 here, where 10 - 12 would wrap to a huge number.
    return energy < cap ? cap - energy : 0;
}

uint32_t EnergyLayer::fillUpPrice() {
    return energyPrice() * missingWater();
}

void EnergyLayer::buySingleUnit() {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    // With the water at its cap nothing is charged.
    if (player == nullptr || player->getEnergy() >= player->getMaxEnergy()) {
        return;
    }
    const uint32_t price = energyPrice();
    // The balance is compared as a signed 64-bit number, which also holds every uint32_t price, so
    // a negative balance would count as too little. The payment is tried only when the balance
    // covers it, and a refused payment ends the purchase before any water is added.
    if (static_cast<int64_t>(player->getGameCurrency(false)) < price ||
        !player->spendGameCurrency(price, false)) {
        return;
    }
    player->addEnergy(1);
    // The shop stays open for another unit until the water reaches the cap.
    if (player->getEnergy() >= player->getMaxEnergy()) {
        returnToPreviousScreen();
    }
}

void EnergyLayer::buyFillUp() {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    // Read once, so the price and the water added below rest on the same amount. It is 0 without a
    // player too.
    const uint32_t missing = missingWater();
    if (player == nullptr || missing == 0) {
        return;
    }
    // The same product as fillUpPrice(): 4 missing units at 3 nectar each cost 12.
    const uint32_t price = energyPrice() * missing;
    if (static_cast<int64_t>(player->getGameCurrency(false)) < price ||
        !player->spendGameCurrency(price, false)) {
        return;
    }
    player->addEnergy(static_cast<uint16_t>(missing));
    returnToPreviousScreen();
}

void EnergyLayer::returnToPreviousScreen() {
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Events::RETURN_BUTTON_PRESSED);
}
