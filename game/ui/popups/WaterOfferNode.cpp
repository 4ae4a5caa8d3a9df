/*
 * Lays out one water offer around a picture button: an amount at the upper left, a price at the
 * lower right and a nectar drop by the price. init() places the button first, because the text
 * helpers measure from its corners. Both helpers set priceLabel_, which showPrice() relies on
 * afterwards, so showPrice() must not be called before a successful init(). Tap handling is left
 * to the owner, who gets the button through getButton().
 */
#include "game/ui/popups/WaterOfferNode.h"

#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Colors.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

constexpr float kTextSize = 15;
// Enlarges the drop by 30% over the usual sprite scale of the screen.
constexpr float kDropScaleFactor = 1.3f;
const ve::Color4B kWhite{255, 255, 255, 255};

}  // namespace

WaterOfferNode* WaterOfferNode::create(Offer offer, Form form, uint32_t amount, uint32_t price) {
    return ve::createAutoreleased<WaterOfferNode>(offer, form, amount, price);
}

bool WaterOfferNode::init(Offer offer, Form form, uint32_t amount, uint32_t price) {
    if (!ve::Node::init()) {
        return false;
    }
    using namespace popup_parts;
    const bool small = offer == Offer::Small;
    // The form changes nothing but the horizontal place. At a width of 100 the pop-up's offers
    // stand at 31 and 69, equally far from the middle, and a confirmation stands at 50.
    const float x = form == Form::Confirmation ? width() / 2 : (small ? 0.31f : 0.69f) * width();
    button_ = createScreenButton(small ? Textures::WATER_BIG_DROPS : Textures::WATER_CAN);
    button_->setPosition(x, 0.5f * height() + offsetY() + (small ? 10 : 6));
    addChild(button_);
    if (small) {
        addSmallOfferTexts(amount, price);
    } else {
        // The fill-up offer shows a word in place of a number, so the amount given to init() is
        // not used for it.
        addFillUpOfferTexts(price);
    }
    return true;
}

void WaterOfferNode::showPrice(uint32_t price) {
    // The label's right edge is its anchor in both offers, so a longer price grows to the left and
    // stays clear of the button's right side. The drop is not moved.
    showText(*priceLabel_, StringManager::toString(price));
}

void WaterOfferNode::addSmallOfferTexts(uint32_t amount, uint32_t price) {
    using namespace popup_parts;
    // Appended rather than "+" + text, which GCC's -Wrestrict misreads.
    std::string added = "+";
    added += StringManager::toString(amount);
    RText* amountLabel = createOutlinedText(added, kTextSize, kWhite, Colors::WATER);
    // Anchored by its upper left corner, so a longer amount grows to the right from the button's
    // corner.
    amountLabel->setAnchorPoint({0, 1});
    amountLabel->setPosition(upperLeft(*button_) + ve::Vec2{2, -5});
    addChild(amountLabel);

    priceLabel_ = createOutlinedText(StringManager::toString(price), kTextSize, Colors::YELLOW,
                                     Colors::DARK_GREEN);
    priceLabel_->setAnchorPoint({1, 0});
    priceLabel_->setPosition(lowerRight(*button_) + ve::Vec2{-4, -1});
    addChild(priceLabel_);
    // The label's position is its lower right corner, so the drop starts 3 left of and 6 below
    // that corner and overlaps the end of the price. It does not depend on how many digits the
    // price has.
    addNectarDrop(priceLabel_->getPosition() + ve::Vec2{-3, -6});
}

void WaterOfferNode::addFillUpOfferTexts(uint32_t price) {
    using namespace popup_parts;
    RText* full =
        createOutlinedText(PopupTexts::localised("Full"), kTextSize, kWhite, Colors::WATER);
    full->setAnchorPoint({0, 1});
    full->setPosition(upperLeft(*button_) + ve::Vec2{3, 5});
    addChild(full);

    priceLabel_ = createOutlinedText(StringManager::toString(price), kTextSize, Colors::YELLOW,
                                     Colors::DARK_GREEN);
    priceLabel_->setAnchorPoint({1, 0});
    priceLabel_->setPosition(lowerRight(*button_) + ve::Vec2{-6, -1});
    addChild(priceLabel_);
    // Same place relative to the price as in the small offer: the label stands at (-6, -1) from
    // the button's corner, and (-3, -6) more gives (-9, -7).
    addNectarDrop(lowerRight(*button_) + ve::Vec2{-9, -7});
}

void WaterOfferNode::addNectarDrop(const ve::Vec2& position) {
    ve::Sprite* drop = popup_parts::createSprite(Textures::NECTAR_SMALL_DROP,
                                                 screenSpriteScale() * kDropScaleFactor);
    drop->setAnchorPoint({0, 0});
    drop->setPosition(position);
    addChild(drop);
}
