#pragma once

#include "engine/scene/Node.h"

namespace ve {

// A full-screen grouping node: content size is the visible size, its position is its
// bottom-left corner, and it scales and turns about its centre.
class Layer : public Node {
public:
    VE_CREATE_FUNC(Layer)
    bool init() override;
};

}  // namespace ve
