#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

class RText;
class VelmoraButton;

// One of the water pop-up's two offers: a picture button with its amount and its nectar price.
// The pop-up form stands in the water pop-up beside the other offer; the confirmation form stands
// alone in the middle of the purchase confirmation.
class WaterOfferNode : public ve::Node {
public:
    enum class Offer { Small, FillUp };
    enum class Form { PopUp, Confirmation };

    static WaterOfferNode* create(Offer offer, Form form, uint32_t amount, uint32_t price);
    bool init(Offer offer, Form form, uint32_t amount, uint32_t price);

    VelmoraButton* getButton() const { return button_; }
    RText* getPriceLabel() const { return priceLabel_; }
    // The price shown; the label changes only when the number does.
    void showPrice(uint32_t price);

private:
    void addSmallOfferTexts(uint32_t amount, uint32_t price);
    void addFillUpOfferTexts(uint32_t price);
    void addNectarDrop(const ve::Vec2& position);

    VelmoraButton* button_ = nullptr;
    RText* priceLabel_ = nullptr;
};
