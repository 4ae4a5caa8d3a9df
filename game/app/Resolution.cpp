/*
 * Chooses the sheet class by frame width and works out the vertical margin, then publishes both
 * through Settings, where the sheet paths and animation scales read them.
 */
#include "game/app/Resolution.h"

#include "game/data/Settings.h"

Resolution Resolution::forFrame(float frameWidth, float frameHeight) {
    Resolution resolution;
    if (frameWidth > 720) {
        resolution.resType = "HDR";
        resolution.resFactor = 1;
    } else if (frameWidth > 360) {
        resolution.resType = "HD";
        resolution.resFactor = 2;
    } else {
        resolution.resType = "SD";
        resolution.resFactor = 4;
    }
    // The design width is the full screen width; negative on screens wider than 10:16.
    resolution.offsetY = (frameHeight / (frameWidth / Settings::VirtualScreenWidth) -
                          Settings::VirtualScreenHeight) *
                         0.5f;
    return resolution;
}

void Resolution::apply() const {
    Settings::resType = resType;
    Settings::resFactor = resFactor;
    Settings::offsetY = offsetY;
}
