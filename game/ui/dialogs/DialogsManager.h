#pragma once

#include <string>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"

namespace ve {
class DrawNode;
class EventListenerCustom;
class Layer;
class Node;
}  // namespace ve
class Dialog;
class DialogChoice;
class DialogConfirm;

// One modal dialog at a time over a dimmed layer: while it is open every node-bound listener of
// the running scene is paused but the dialogs layer's; closing it resumes them all. A dialog's
// buttons close it through "on_dialog_close_button_pressed".
class DialogsManager : public ve::Ref {
public:
    // The draw group of the dialogs layer: above the screens, beneath the pop-up stack (group 2).
    static constexpr int kDrawGroup = 1;

    static DialogsManager* create();
    static DialogsManager* getInstance();
    // Drops the instance (tests).
    static void resetInstance();
    bool init();

    ve::Layer* getDialogsLayer() const { return dialogsLayer_.get(); }

    // Each opens the dialog it builds and returns it; the title texts are not shown.
    DialogConfirm* popupDialogConfirm(const ve::Size& size);
    DialogConfirm* popupDialogConfirm(const std::string& text, const std::string& closeTitle,
                                      const ve::Size& size);
    DialogChoice* popupDialogChoice(const ve::Size& size);
    DialogChoice* popupDialogChoice(const std::string& text, const std::string& firstTitle,
                                    const std::string& secondTitle, const ve::Size& size);
    void popupDialogCustom(Dialog* dialog);
    // A dialog still open is closed first (logged): one dialog at a time.
    void popupCustomNode(ve::Node* node);

    // Redraws the blackout in black at this alpha (0 to 1).
    void setBlackout(float alpha);
    void closeDialog();

    ve::Node* getCurrentDialog() const { return current_; }
    ve::DrawNode* getBlackout() const { return blackout_; }

private:
    using Slot = ve::InstanceSlot<DialogsManager, ve::RefPtr<DialogsManager>>;

    DialogsManager() = default;
    ~DialogsManager() override;

    ve::RefPtr<ve::Layer> dialogsLayer_;
    ve::DrawNode* blackout_ = nullptr;
    ve::Node* current_ = nullptr;
    ve::RefPtr<ve::EventListenerCustom> closeListener_;
};
