#pragma once

#include "engine/scene/Node.h"

namespace ve {

// The root of what the director runs. Its content size is the visible size; its position is
// its bottom-left corner.
class Scene : public Node {
public:
    VE_CREATE_FUNC(Scene)
    bool init() override;
};

}  // namespace ve
