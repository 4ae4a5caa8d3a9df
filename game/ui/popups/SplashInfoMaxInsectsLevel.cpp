/*
 * Names the text to show and leaves building the pop-up to the inherited initWithText.
 */
#include "game/ui/popups/SplashInfoMaxInsectsLevel.h"

#include "engine/base/Create.h"

SplashInfoMaxInsectsLevel* SplashInfoMaxInsectsLevel::create() {
    return ve::createAutoreleased<SplashInfoMaxInsectsLevel>();
}

bool SplashInfoMaxInsectsLevel::init() {
    return initWithText("InfoMaxInsectsLevel");
}
