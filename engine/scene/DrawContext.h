#pragma once

#include <cstdint>

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"

namespace ve {

// What a node needs to draw itself: its node-to-world transform and the opacity and colour it
// shows after cascading from its ancestors.
struct DrawContext {
    AffineTransform nodeToWorld;
    uint8_t displayedOpacity = 255;
    Color3B displayedColor = Color3B::WHITE;
    // The draw group the node draws in (Node::getDrawGroup).
    int drawGroup = 0;
};

}  // namespace ve
