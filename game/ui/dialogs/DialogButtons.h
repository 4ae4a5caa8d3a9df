#pragma once

#include <functional>
#include <string>

class Dialog;
class VelmoraButton;

// A dialog button hanging under the panel at the fraction x of its width, in the dialog's global
// z, swallowing its touches.
VelmoraButton* addDialogButton(Dialog& dialog, const std::string& frame, float x);

// Binds the button to close the open dialog and then run the action (when there is one).
void bindClosingAction(VelmoraButton& button, std::function<void()> action);
