/*
 * Keeps a trail as child squares, one per point, and fades them with one action each. The end is
 * announced once per fadeOut call, and removing the group is left to the listener.
 */
#include "game/gameplay/debug/PointsGroup.h"

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/DrawNode.h"

PointsGroup* PointsGroup::create() {
    return ve::createAutoreleased<PointsGroup>();
}

void PointsGroup::addPoint(const ve::Vec2& point) {
    auto* square = ve::DrawNode::create();
    // The point is the square's lower corner: {10, 20} is drawn to {11, 21}. A later setColor4F
    // leaves it unchanged.
    square->drawSolidRect(point, point + ve::Vec2{1, 1}, color_);
    addChild(square);
}

void PointsGroup::fadeOut(float seconds) {
    const auto points = getChildren();
    // With no child to carry the callback, the event is sent before fadeOut returns.
    if (points.empty()) {
        getEventDispatcher()->dispatchCustomEvent(kFadeOutIsEnded, this);
        return;
    }
    for (size_t index = 0; index < points.size(); ++index) {
        ve::Node* point = points[index];
        // All fades last equally long, so only the last square carries the callback: of three,
        // squares 0 and 1 just fade.
        if (index + 1 < points.size()) {
            point->runAction(ve::FadeOut::create(seconds));
            continue;
        }
        point->runAction(ve::Sequence::create(
            ve::FadeOut::create(seconds), ve::CallFunc::create([this] {
                getEventDispatcher()->dispatchCustomEvent(kFadeOutIsEnded, this);
            }),
            nullptr));
    }
}
