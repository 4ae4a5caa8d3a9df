/*
 * Routes typed text, deletions and submits to the callbacks of the client that took the focus
 * last, switching SDL text input along with it.
 */
#include "engine/ui/TextInput.h"

#include <SDL2/SDL.h>

#include "engine/base/InstanceSlot.h"

namespace ve {

TextInput* TextInput::getInstance() {
    return InstanceSlot<TextInput>::getOrMake([] { return new TextInput(); });
}

void TextInput::resetInstance() {
    InstanceSlot<TextInput>::reset();
}

void TextInput::focus(const void* owner, Client client) {
    owner_ = owner;
    client_ = std::move(client);
    // Without SDL video the focus is still recorded, so the callbacks work all the same.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StartTextInput();
    }
}

void TextInput::release(const void* owner) {
    // After another owner has taken the focus, a late release by the previous one must not drop
    // the new client.
    if (owner_ != owner) {
        return;
    }
    owner_ = nullptr;
    client_ = {};
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        SDL_StopTextInput();
    }
}

void TextInput::insertText(const std::string& utf8) {
    if (owner_ != nullptr && client_.insertText) {
        auto insert = client_.insertText;  // the client may give the focus up while it runs
        insert(utf8);
    }
}

void TextInput::deleteBackward() {
    if (owner_ != nullptr && client_.deleteBackward) {
        // Copied because a release inside the callback empties client_, destroying the function
        // mid-call.
        auto erase = client_.deleteBackward;
        erase();
    }
}

void TextInput::submit() {
    if (owner_ != nullptr && client_.submit) {
        auto submit = client_.submit;
        submit();
    }
}

}  // namespace ve
