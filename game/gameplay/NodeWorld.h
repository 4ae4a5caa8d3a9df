/*
 * Lets code place and shift nodes under different parents in one shared coordinate system; a node
 * without a parent has its own position taken as the world one.
 */
#pragma once

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

// A node's position in world coordinates and back, through its parent.
inline ve::Vec2 worldPositionOf(const ve::Node* node) {
    const ve::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

inline void setWorldPositionOf(ve::Node* node, const ve::Vec2& world) {
    const ve::Node* parent = node->getParent();
    node->setPosition(parent != nullptr ? parent->convertToNodeSpace(world) : world);
}

// The delta is in world units, whatever the parent's scale.
inline void moveByWorld(ve::Node* node, const ve::Vec2& delta) {
    setWorldPositionOf(node, worldPositionOf(node) + delta);
}
