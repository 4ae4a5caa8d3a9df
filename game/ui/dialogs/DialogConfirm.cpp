/*
 * Adds a single centred button to the base panel, bound to closing from the start.
 */
#include "game/ui/dialogs/DialogConfirm.h"

#include "engine/base/Create.h"
#include "game/data/Textures.h"
#include "game/ui/dialogs/DialogButtons.h"
#include "game/ui_base/VelmoraButton.h"

DialogConfirm* DialogConfirm::create(const ve::Size& size) {
    return ve::createAutoreleasedWith<DialogConfirm>(
        [&size](DialogConfirm& dialog) { return dialog.init(size); });
}

bool DialogConfirm::init(const ve::Size& size) {
    if (!Dialog::init(size)) {
        return false;
    }
    closeButton_ = addDialogButton(*this, Textures::POPUP_YES, 0.5f);
    // Binding an empty action here lets the button close the dialog even when the caller sets no
    // callback; otherwise the modal dialog could stay open with no way out.
    bindClosingAction(*closeButton_, nullptr);
    return true;
}

void DialogConfirm::setCloseCallBack(Action action) {
    bindClosingAction(*closeButton_, std::move(action));
}
