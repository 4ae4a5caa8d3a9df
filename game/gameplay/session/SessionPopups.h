#pragma once

#include <functional>

// The pop-ups a session opens on the pop-up stack, as functions: the app hands the gameplay layer
// the stack's (game/ui/popups/StackSessionPopups.h), a test its own. Each answers through the
// stack's events ("on_splash_layer_appeared", "on_splash_layer_disappeared") and the pop-up's own
// ("PAUSE_BEFORE_START", "on_bought_revival").
struct SessionPopups {
    // The first-case offer before the session's first tap; it sends "PAUSE_BEFORE_START".
    std::function<void()> pushHandfulOffer;
    // The level's start tooltip; false when the level has none (nothing pushed).
    std::function<bool(unsigned level)> pushTooltip;
    // The offer to upgrade the insects after repeated time-outs.
    std::function<void()> pushUpgradeOffer;
    // The paid revival after a wasp's bite, given the revivals bought in the session so far.
    std::function<void(unsigned revivals)> pushReviveOffer;
    // How many pop-ups the stack holds.
    std::function<unsigned()> getAmountSplashScreens;

    // Before the app wires the stack's: each push logs that nothing is shown, the stack is empty.
    static SessionPopups unwired();
};
