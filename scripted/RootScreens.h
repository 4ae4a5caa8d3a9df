#pragma once

#include "engine/ui/Widget.h"
#include "game/app/GameDriver.h"
#include "game/gameplay/GameScene.h"
#include "scripted/Taps.h"

namespace scripted {

// The root scene's screen of that class; null when it has none.
template <class Screen>
Screen* rootScreen() {
    GameScene* root = GameDriver::rootScene();
    if (root == nullptr) {
        return nullptr;
    }
    for (ve::Node* child : root->getScreensLayer()->getChildren()) {
        if (auto* found = dynamic_cast<Screen*>(child)) {
            return found;
        }
    }
    return nullptr;
}

// Whether a tap on the middle of the widget reaches it (shown, grown to its size by its
// animation, touch on).
inline bool tappable(const ve::ui::Widget* widget) {
    return widget != nullptr && widget->canTouchBeginAt(centreOf(*widget));
}

}  // namespace scripted
