#pragma once

#include <functional>
#include <string>

#include "game/ui/dialogs/Dialog.h"

class VelmoraButton;

// A dialog with a yes and a no button under its panel. They do nothing until their actions are
// set; then each closes the dialog and runs its action.
class DialogChoice : public Dialog {
public:
    using Action = std::function<void()>;

    static DialogChoice* create(const ve::Size& size);
    bool init(const ve::Size& size);

    void setFirstChoiceCallBack(Action action);
    void setSecondChoiceCallBack(Action action);
    // The buttons carry no text.
    void setFirstChoiceTitle(const std::string&) {}
    void setSecondChoiceTitle(const std::string&) {}

    VelmoraButton* getFirstButton() const { return firstButton_; }
    VelmoraButton* getSecondButton() const { return secondButton_; }

private:
    VelmoraButton* firstButton_ = nullptr;
    VelmoraButton* secondButton_ = nullptr;
};
