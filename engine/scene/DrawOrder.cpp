/*
 * Flattens a node tree into a list for drawing or hit-testing. One recursive walk hands the
 * parent's transform, displayed opacity and colour, and draw group down to each child, and the
 * collected items are then sorted by group and global z. Hit order uses the same walk and sort,
 * but it also enters the subtrees of nodes that draw their own, and it is read backwards.
 */
#include "engine/scene/DrawOrder.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace ve {
namespace {

struct Walk {
    bool includeInvisible;
    bool forDrawing;
    std::vector<DrawItem> items;

    void visit(Node* node, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor, bool parentCascadesOpacity, bool parentCascadesColor,
               int parentDrawGroup) {
        if (!node->isVisible() && !includeInvisible) {
            return;
        }
        DrawContext context;
        context.drawGroup = node->hasOwnDrawGroup() ? node->getDrawGroup() : parentDrawGroup;
        context.nodeToWorld = node->getNodeToParentTransform().then(parentToWorld);
        context.displayedOpacity = node->getOpacity();
        // The product is cut down to a whole number: 128 under a parent showing 128 gives 64.25,
        // stored as 64. Node::getDisplayedOpacity rounds the same way, so both report the same
        // value.
        if (parentCascadesOpacity) {
            context.displayedOpacity =
                static_cast<uint8_t>(node->getOpacity() * parentOpacity / 255.0f);
        }
        context.displayedColor = node->getColor();
        if (parentCascadesColor) {
            const Color3B own = node->getColor();
            context.displayedColor = {static_cast<uint8_t>(own.r * parentColor.r / 255.0f),
                                      static_cast<uint8_t>(own.g * parentColor.g / 255.0f),
                                      static_cast<uint8_t>(own.b * parentColor.b / 255.0f)};
        }
        // The node stays in the list because its own draw has to bring up the subtree. Hit order
        // passes forDrawing as false and goes on into the children.
        if (forDrawing && node->drawsOwnSubtree()) {
            items.push_back({node, context});
            return;
        }
        const std::vector<Node*>& children = node->getChildren();
        size_t index = 0;
        // Relies on the children being sorted by local z, as Node::insertChild keeps them: the
        // loop stops at the first z of 0 or more, and the second loop continues from that index.
        for (; index < children.size() && children[index]->getLocalZOrder() < 0; ++index) {
            visitChild(children[index], node, context);
        }
        items.push_back({node, context});
        for (; index < children.size(); ++index) {
            visitChild(children[index], node, context);
        }
    }

    void visitChild(Node* child, Node* parent, const DrawContext& parentContext) {
        visit(child, parentContext.nodeToWorld, parentContext.displayedOpacity,
              parentContext.displayedColor, parent->isCascadeOpacityEnabled(),
              parent->isCascadeColorEnabled(), parentContext.drawGroup);
    }
};

std::vector<DrawItem> collect(Node* root, bool includeInvisible, bool forDrawing) {
    Walk walk{includeInvisible, forDrawing, {}};
    if (root == nullptr) {
        return {};
    }
    // The root's own ancestors count for its transform and cascade.
    const Node* parent = root->getParent();
    // Only the root's parent is asked, since its getters already take in everything above it. The
    // visibility of those ancestors is not checked.
    const AffineTransform parentToWorld =
        parent != nullptr ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY;
    walk.visit(root, parentToWorld, parent != nullptr ? parent->getDisplayedOpacity() : 255,
               parent != nullptr ? parent->getDisplayedColor() : Color3B::WHITE,
               parent != nullptr && parent->isCascadeOpacityEnabled(),
               parent != nullptr && parent->isCascadeColorEnabled(),
               parent != nullptr ? parent->getDrawGroup() : 0);
    sortByDrawGroupAndGlobalZ(walk.items);
    // items is a member of walk, not a local variable, so without the move the return would copy
    // the vector.
    return std::move(walk.items);
}

}  // namespace

void sortByDrawGroupAndGlobalZ(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& first, const DrawItem& second) {
        // The group decides before global z: an item in group 0 with global z 100 still comes
        // before one in group 1 with global z -5.
        if (first.context.drawGroup != second.context.drawGroup) {
            return first.context.drawGroup < second.context.drawGroup;
        }
        return first.node->getGlobalZOrder() < second.node->getGlobalZOrder();
    });
}

std::vector<DrawItem> collectDrawOrder(Node* root) {
    return collect(root, false, true);
}

std::vector<Node*> collectHitOrder(Node* root, bool includeInvisible) {
    const std::vector<DrawItem> items = collect(root, includeInvisible, false);
    std::vector<Node*> nodes;
    nodes.reserve(items.size());
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        nodes.push_back(item->node);
    }
    return nodes;
}

}  // namespace ve
