/*
 * Sizes a new scene to the director's window and centres its anchor point.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace ve {

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace ve
