#pragma once

#include <string>

#include "game/ui/popups/SplashLayer.h"

// "Play as <name>?" after a social login into another account. Blocked and without a return
// button: its play button, which sends "on_confirmed_changing_account" and closes it, is the only
// way out (the account cannot be declined here).
class SplashConfirmChangeAccount : public SplashLayer {
public:
    // Names are shown at most this many characters long.
    static constexpr size_t kMaxShownNameLength = 24;

    static SplashConfirmChangeAccount* create(const std::string& displayName);
    // Onto the pop-up stack when there is one (the app's account switch prompt).
    static void pushOnStack(const std::string& displayName);
    bool init(const std::string& displayName);
};
