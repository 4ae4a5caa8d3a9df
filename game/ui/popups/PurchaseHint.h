#pragma once

#include <string>

class SplashLayer;

// The text of a purchase pop-up and under it the yellow hint "OfferTapToPurchase", 15 units
// below the text's lower edge. Returns the hint's height on the screen (the thing to tap stands
// 40 below it).
float addPurchaseHint(SplashLayer& popup, const std::string& splashTextKey);
