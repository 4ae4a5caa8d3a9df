/*
 * Supplies the text key; initWithText builds the rest and passes on its failure.
 */
#include "game/ui/popups/SplashInfoBonusesLayer.h"

#include "engine/base/Create.h"

SplashInfoBonusesLayer* SplashInfoBonusesLayer::create() {
    return ve::createAutoreleased<SplashInfoBonusesLayer>();
}

bool SplashInfoBonusesLayer::init() {
    return initWithText("InfoBonuses");
}
