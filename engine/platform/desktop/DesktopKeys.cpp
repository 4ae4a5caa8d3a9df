/*
 * Translates SDL key codes to the engine's keys in one stateless function: letters, digits and F1
 * to F12 by their offset within a run, the rest by a switch.
 */
#include "engine/platform/desktop/DesktopKeys.h"

namespace ve {

EventKeyboard::KeyCode keyCodeFor(SDL_Keycode key) {
    using KeyCode = EventKeyboard::KeyCode;
    // SDL gives letters their lower-case ASCII codes whether or not Shift is held, so SDLK_c is
    // SDLK_a + 2 and becomes KEY_A + 2. KEY_A to KEY_Z must stay consecutive and in order.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (key - SDLK_0));
    }
    // SDLK_F1 to SDLK_F12 are consecutive too, though far above the character codes; F13 and up
    // end as KEY_NONE.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_ESCAPE:
            return KeyCode::KEY_BACK;
        case SDLK_AC_BACK:
            return KeyCode::KEY_BACK;
        case SDLK_BACKSPACE:
            return KeyCode::KEY_BACKSPACE;
        case SDLK_TAB:
            return KeyCode::KEY_TAB;
        case SDLK_RETURN:
            return KeyCode::KEY_ENTER;
        case SDLK_SPACE:
            return KeyCode::KEY_SPACE;
        case SDLK_LEFT:
            return KeyCode::KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return KeyCode::KEY_RIGHT_ARROW;
        case SDLK_UP:
            return KeyCode::KEY_UP_ARROW;
        case SDLK_DOWN:
            return KeyCode::KEY_DOWN_ARROW;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return KeyCode::KEY_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return KeyCode::KEY_CTRL;
        case SDLK_LALT:
        case SDLK_RALT:
            return KeyCode::KEY_ALT;
        case SDLK_MENU:
            return KeyCode::KEY_MENU;
        case SDLK_DELETE:
            return KeyCode::KEY_DELETE;
        default:
            return KeyCode::KEY_NONE;
    }
}

}  // namespace ve
