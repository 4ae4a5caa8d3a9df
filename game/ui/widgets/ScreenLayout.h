#pragma once

// Small layout helpers the pop-ups, dialogs and widgets share.

#include <string>

#include "engine/nodes/Sprite.h"

class RText;

// The scale of the screens' sprites in the current resolution class.
float screenSpriteScale();
// The scale of the frames of the sheets shared by every resolution class (drawn at HDR size).
float sharedSheetSpriteScale();

// The blackout sprite stretched over the whole visible screen and centred on the design area.
ve::Sprite* createScreenBlackout();

// Shows the text, touching the label only when its text changes (a new text lays it out again).
void showText(RText& label, const std::string& text);

// The width and height a text takes on screen: its content scaled by its own scale.
float shownWidth(const ve::Node& node);
float shownHeight(const ve::Node& node);
