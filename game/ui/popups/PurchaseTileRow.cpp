/*
 * Builds the sale badge as a button with its touches switched off, centres it across the pop-up
 * and adds it to the body.
 */
#include "game/ui/popups/PurchaseTileRow.h"

#include "game/data/Textures.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui_base/VelmoraButton.h"

void addSaleBadge(ve::Node& body) {
    VelmoraButton* badge = popup_parts::createScreenButton(Textures::BUTTON_SALE);
    badge->setTouchEnabled(false);
    badge->setPosition(popup_parts::width() / 2, popup_parts::offsetY() + 143);
    body.addChild(badge);
}
