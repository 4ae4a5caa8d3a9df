/*
 * Tries the named frame first; when that yields null, logs the name and returns what the frameless
 * create() gives.
 */
#include "game/gameplay/FrameSprite.h"

#include "engine/base/Log.h"

ve::Sprite* createFrameSprite(const std::string& frameName) {
    if (ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName(frameName)) {
        return sprite;
    }
    ve::Log::warning("gameplay", "sprite frame %s is missing; an empty sprite stands in",
                     frameName.c_str());
    return ve::Sprite::create();
}
