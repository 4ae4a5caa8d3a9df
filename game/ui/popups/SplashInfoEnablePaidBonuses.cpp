/*
 * Picks the text for an information pop-up; layout and closing come from the base classes.
 */
#include "game/ui/popups/SplashInfoEnablePaidBonuses.h"

#include "engine/base/Create.h"

SplashInfoEnablePaidBonuses* SplashInfoEnablePaidBonuses::create() {
    return ve::createAutoreleased<SplashInfoEnablePaidBonuses>();
}

bool SplashInfoEnablePaidBonuses::init() {
    return initWithText("InfoEnablePaidBonuses");
}
