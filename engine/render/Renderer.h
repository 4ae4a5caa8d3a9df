#pragma once

#include "engine/math/Color.h"

namespace ve {

// Where a frame is drawn. The director calls beginFrame, then each node's draw in draw order,
// then endFrame. Without a renderer nothing is drawn (headless runs).
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Color4F& clearColor) = 0;
    virtual void endFrame() = 0;
};

}  // namespace ve
