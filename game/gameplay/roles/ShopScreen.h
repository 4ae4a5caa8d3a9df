#pragma once

// The shop as the root scene opens it for a level's bonuses.
class ShopScreen {
public:
    virtual ~ShopScreen() = default;
    virtual void enablePlayLevelAfter(unsigned level, bool replay) = 0;
    virtual void enableBuyingForChangedLevel() = 0;
};
