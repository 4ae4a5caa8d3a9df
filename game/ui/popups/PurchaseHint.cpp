/*
 * Puts the splash text in the pop-up's label and a yellow purchase line under it.
 */
#include "game/ui/popups/PurchaseHint.h"

#include "game/data/Colors.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui_base/RText.h"

// The splash text must be set and wrapped first, as the hint hangs 15 units below its lower edge.
// The value returned is the hint's top edge, not its bottom, because its anchor is at the top.
float addPurchaseHint(SplashLayer& popup, const std::string& splashTextKey) {
    popup_parts::showSplashText(popup, splashTextKey);
    RText* text = popup.getTextLabel();
    // The label's font size is divided by SIZE_FACTOR to get back to the design size that
    // createText takes.
    RText* hint = popup_parts::createText(PopupTexts::splash("OfferTapToPurchase"),
                                          text->getFontSize() / RText::SIZE_FACTOR, Colors::YELLOW);
    hint->setAnchorPoint({0.5f, 1.0f});
    popup_parts::wrapToScreen(*hint);
    const float hintY = popup_parts::lowerEdge(*text) - 15;
    hint->setPosition(popup_parts::width() / 2, hintY);
    popup.getBody()->addChild(hint);
    return hintY;
}
