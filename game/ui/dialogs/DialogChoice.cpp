/*
 * Adds two buttons to the base panel and passes each caller's action to the shared closing helper,
 * so both buttons close the dialog in the same way.
 */
#include "game/ui/dialogs/DialogChoice.h"

#include "engine/base/Create.h"
#include "game/data/Textures.h"
#include "game/ui/dialogs/DialogButtons.h"
#include "game/ui_base/VelmoraButton.h"

DialogChoice* DialogChoice::create(const ve::Size& size) {
    return ve::createAutoreleasedWith<DialogChoice>(
        [&size](DialogChoice& dialog) { return dialog.init(size); });
}

bool DialogChoice::init(const ve::Size& size) {
    // The base must be set up first: the buttons are placed by its content size and take its
    // global z. On a panel 150 wide they are centred at 60 and 90.
    if (!Dialog::init(size)) {
        return false;
    }
    firstButton_ = addDialogButton(*this, Textures::POPUP_YES, 0.4f);
    secondButton_ = addDialogButton(*this, Textures::POPUP_NO, 0.6f);
    return true;
}

// An empty action is allowed: the button then just closes the dialog. The buttons exist only after
// a successful init.
void DialogChoice::setFirstChoiceCallBack(Action action) {
    bindClosingAction(*firstButton_, std::move(action));
}

void DialogChoice::setSecondChoiceCallBack(Action action) {
    bindClosingAction(*secondButton_, std::move(action));
}
