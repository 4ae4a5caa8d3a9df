#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace ve {
class DrawNode;
class Node;
}  // namespace ve

// A solid rectangle between two corners in a colour, anchored in its middle, added to a layer.
class SRectangle {
public:
    SRectangle(ve::Node* layer, const ve::Vec2& from, const ve::Vec2& to, const ve::Color4F& color);
    ve::DrawNode* getNode() const { return node_; }

private:
    ve::DrawNode* node_;
};
