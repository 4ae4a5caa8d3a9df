#pragma once

#include <SDL2/SDL_keycode.h>

#include "engine/events/EventKeyboard.h"

namespace ve {

// The engine's key for an SDL key; KEY_NONE for keys the engine does not name. Escape stands for
// the phone's back button.
EventKeyboard::KeyCode keyCodeFor(SDL_Keycode key);

}  // namespace ve
