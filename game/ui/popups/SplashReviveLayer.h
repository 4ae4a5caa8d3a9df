#pragma once

#include <cstdint>

#include "game/ui/popups/SplashLayer.h"

class RText;
class VelmoraButton;

// The revival after a wasp's bite, for nectar at a price that grows with each revival of the
// session. Short nectar opens the nectar packs over it; closing it without buying lets the death
// go on. The shared ad button lets the player earn nectar meanwhile.
class SplashReviveLayer : public SplashLayer {
public:
    static SplashReviveLayer* create(unsigned earlierRevivals);
    bool init(unsigned earlierRevivals);

    uint32_t getPrice() const { return price_; }
    VelmoraButton* getReviveButton() const { return reviveButton_; }
    RText* getPriceLabel() const { return priceLabel_; }

private:
    void buyRevival();

    uint32_t price_ = 0;
    VelmoraButton* reviveButton_ = nullptr;
    RText* priceLabel_ = nullptr;
};
