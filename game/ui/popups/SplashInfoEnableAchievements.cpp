/*
 * Adds only a text key to the shared information pop-up, whose initWithText does all the building.
 */
#include "game/ui/popups/SplashInfoEnableAchievements.h"

#include "engine/base/Create.h"

SplashInfoEnableAchievements* SplashInfoEnableAchievements::create() {
    return ve::createAutoreleased<SplashInfoEnableAchievements>();
}

bool SplashInfoEnableAchievements::init() {
    return initWithText("InfoEnableAchievements");
}
