#pragma once

#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/ui/Widget.h"

namespace ve::ui {

// Puts the image named by a file (LOCAL) or a sprite frame (PLIST) on the sprite; false when it
// cannot be loaded (the cache logs the name).
bool loadSpriteImage(Sprite* sprite, const std::string& name, Widget::TextureResType type);

}  // namespace ve::ui
