/*
 * Draws a rectangle through SRectangle and hands its removal to an action sequence on the node.
 * The node pointer is a plain one, so getNode() is for use only until the fade ends.
 */
#include "game/gameplay/debug/DisAppearRectangle.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/DrawNode.h"

DisAppearRectangle::DisAppearRectangle(ve::Node* layer, const ve::Vec2& from, const ve::Vec2& to,
                                       const ve::Color4F& color, float seconds)
    : rectangle_(layer, from, to, color) {
    // DisAppearDone: the faded rectangle leaves its layer.
    rectangle_.getNode()->runAction(
        ve::Sequence::create(ve::FadeOut::create(seconds), ve::RemoveSelf::create(), nullptr));
}
