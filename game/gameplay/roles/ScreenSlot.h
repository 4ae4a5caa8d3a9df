#pragma once

#include <functional>

namespace ve {
class Node;
}

// One screen of the root scene: the layer the scene graph holds, and the same object seen
// through its role. Both are null when the role has no screen.
template <class Role>
struct ScreenSlot {
    ve::Node* node = nullptr;
    Role* role = nullptr;

    explicit operator bool() const { return node != nullptr; }
};

// Builds the screen of a role once; an empty factory means the role has no screen.
template <class Role>
using ScreenFactory = std::function<ScreenSlot<Role>()>;

// The factory of a screen class with a static `create()` that yields null on failure.
template <class Role, class Screen>
ScreenFactory<Role> screenFactory() {
    return [] {
        Screen* screen = Screen::create();
        return screen == nullptr ? ScreenSlot<Role>{} : ScreenSlot<Role>{screen, screen};
    };
}
