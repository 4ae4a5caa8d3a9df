#pragma once

#include <string>

// The resolution class of the sprite sheets and the design area's vertical margin, chosen from
// the frame size in pixels.
struct Resolution {
    std::string resType;  // "HDR", "HD" or "SD"
    float resFactor;      // 1, 2 or 4
    float offsetY;        // design units above and below the 320-unit design area

    static Resolution forFrame(float frameWidth, float frameHeight);
    // Writes the three values into Settings.
    void apply() const;
};
