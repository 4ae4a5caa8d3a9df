#pragma once

#include <functional>
#include <string>

#include "game/ui/dialogs/Dialog.h"

class VelmoraButton;

// A dialog with one confirm button hanging under its panel; the button closes the dialog.
class DialogConfirm : public Dialog {
public:
    using Action = std::function<void()>;

    static DialogConfirm* create(const ve::Size& size);
    bool init(const ve::Size& size);

    // The button closes the dialog, then runs the action.
    void setCloseCallBack(Action action);
    // The button carries no text.
    void setCloseButtonTitle(const std::string&) {}

    VelmoraButton* getCloseButton() const { return closeButton_; }

private:
    VelmoraButton* closeButton_ = nullptr;
};
