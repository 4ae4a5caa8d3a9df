#pragma once

#include <vector>

#include "engine/scene/DrawContext.h"

namespace ve {

class Node;

struct DrawItem {
    Node* node;
    DrawContext context;
};

// The visible nodes of the tree under `root` (root included) in draw order: by draw group first
// (Node::getDrawGroup), then global z (stable), then the tree walk (children with negative local
// z before their parent, the others after). A node that is not visible hides its subtree.
std::vector<DrawItem> collectDrawOrder(Node* root);

// Stable: by draw group, then global z; items of equal keys keep their order.
void sortByDrawGroupAndGlobalZ(std::vector<DrawItem>& items);

// Front to back: the reverse of draw order. Touches are hit in this order. With includeInvisible,
// hidden nodes are placed as if they were visible (keyboard delivery).
std::vector<Node*> collectHitOrder(Node* root, bool includeInvisible = false);

}  // namespace ve
