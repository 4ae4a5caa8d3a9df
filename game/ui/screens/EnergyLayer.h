#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

class RText;

// A full-screen water shop: one unit of water, or the water filled up, for nectar, and an exit
// button. Its exit and a purchase that fills the water send "on_return_button_pressed".
class EnergyLayer : public ve::Layer {
public:
    static EnergyLayer* create();
    bool init() override;
    void update(float dt) override;
    // On the layer and every child, all to the same value.
    void setGlobalZOrder(float globalZOrder) override;

    void buySingleUnit();
    void buyFillUp();
    // EnergyPrice times the missing water (none when the water is at or above its cap).
    static uint32_t fillUpPrice();

    RText* getFillUpPriceLabel() const { return fillUpPriceLabel_; }

private:
    void addSingleUnitOffer();
    void addFillUpOffer();
    void addExitButton();
    static uint32_t missingWater();
    static void returnToPreviousScreen();

    RText* fillUpPriceLabel_ = nullptr;
};
