/*
 * Draws one translucent rectangle next to a label in its parent, then reuses it. Later calls only
 * switch its visibility and keep the first size and place.
 */
#include "game/gameplay/debug/DebugBackdrop.h"

void DebugBackdrop::showBehind(ve::Node& label) {
    if (node_ != nullptr) {
        node_->setVisible(true);
        return;
    }
    ve::Node* parent = label.getParent();
    if (parent == nullptr) {
        return;
    }
    const ve::Size size = label.getContentSize();
    const ve::Vec2 anchor = label.getAnchorPoint();
    // Bottom-left corner of the label: at x 100, width 40 and anchor 1, it is 60.
    const ve::Vec2 origin{label.getPositionX() - size.width * anchor.x,
                          label.getPositionY() - size.height * anchor.y};
    node_ = ve::DrawNode::create();
    node_->drawSolidRect(origin, origin + ve::Vec2{size.width, size.height},
                         ve::Color4F(0, 0, 0, 0.3f));
    parent->addChild(node_, kZOrder);
}

void DebugBackdrop::hide() {
    if (node_ != nullptr) {
        node_->setVisible(false);
    }
}
