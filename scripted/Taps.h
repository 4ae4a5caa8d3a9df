#pragma once

#include "engine/events/EventDispatcher.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

// Taps as a player's finger gives them: a touch's start and end at one world point, through the
// engine's touch dispatch.
namespace scripted {

inline void tapAt(const ve::Vec2& worldPoint) {
    ve::EventDispatcher* dispatcher = ve::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, worldPoint);
    dispatcher->dispatchTouchEnded(0, worldPoint);
}

inline ve::Vec2 centreOf(const ve::Node& node) {
    const ve::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// A tap on the middle of a node's box.
inline void tapOn(const ve::Node& node) {
    tapAt(centreOf(node));
}

}  // namespace scripted
