/*
 * Collects the draw items first and then draws them in list order, each node with the context
 * stored beside it.
 */
#include "engine/nodes/SubtreeDrawing.h"

#include "engine/scene/DrawOrder.h"
#include "engine/scene/Node.h"

namespace ve {

void drawSubtree(Renderer& renderer, Node* root) {
    for (const DrawItem& item : collectDrawOrder(root)) {
        item.node->draw(renderer, item.context);
    }
}

void drawChildren(Renderer& renderer, const Node* parent) {
    std::vector<DrawItem> items;
    for (Node* child : parent->getChildren()) {
        std::vector<DrawItem> childItems = collectDrawOrder(child);
        items.insert(items.end(), childItems.begin(), childItems.end());
    }
    // The lists were joined child by child, so this sort is what lets draw group and global z
    // order nodes across different children.
    sortByDrawGroupAndGlobalZ(items);
    for (const DrawItem& item : items) {
        item.node->draw(renderer, item.context);
    }
}

}  // namespace ve
