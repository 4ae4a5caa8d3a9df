/*
 * Makes the buttons that hang under a dialog's panel and ties them to closing: a touch sends the
 * close event, which DialogsManager answers by removing the open dialog, and the button's own
 * action follows.
 */
#include "game/ui/dialogs/DialogButtons.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/Events.h"
#include "game/ui/dialogs/Dialog.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/VelmoraButton.h"

VelmoraButton* addDialogButton(Dialog& dialog, const std::string& frame, float x) {
    VelmoraButton* button =
        VelmoraButton::create(frame, "", "", VelmoraButton::TextureResType::PLIST);
    button->setScale(sharedSheetSpriteScale());
    button->setAnchorPoint({0.5f, 1});
    // The top-centre anchor at y = -5.5 leaves a gap of 5.5 units beneath the panel's lower edge;
    // on a panel 150 wide, x = 0.4 gives 60.
    button->setPosition(dialog.getContentSize().width * x, -5.5f);
    button->setGlobalZOrder(dialog.getGlobalZOrder());
    button->setSwallowTouches(true);
    dialog.addChild(button);
    return button;
}

void bindClosingAction(VelmoraButton& button, std::function<void()> action) {
    button.addOnTouchBeganEventListener([action = std::move(action)] {
        // The close event goes out before the action, so the action may open another dialog; in
        // the other order the event would close that new one. Calling an empty std::function
        // throws, hence the test.
        ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            Events::DIALOG_CLOSE_BUTTON_PRESSED);
        if (action) {
            action();
        }
    });
}
