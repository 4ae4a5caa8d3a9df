/*
 * Makes the default sprite picture by looking up the frame name.
 */
#include "engine/gaf/GafSprite.h"

#include "engine/nodes/Sprite.h"

namespace ve {

Node* createGafSprite(const std::string& frameName) {
    return Sprite::createWithSpriteFrameName(frameName);
}

}  // namespace ve
