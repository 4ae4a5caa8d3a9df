/*
 * Loads an image from the sprite frame cache or the texture cache and puts it on a sprite. On
 * failure the sprite keeps what it showed before.
 */
#include "engine/ui/WidgetImages.h"

#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace ve::ui {

bool loadSpriteImage(Sprite* sprite, const std::string& name, Widget::TextureResType type) {
    if (type == Widget::TextureResType::PLIST) {
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (frame == nullptr) {
            return false;
        }
        sprite->setSpriteFrame(frame);
        return true;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    if (texture == nullptr) {
        return false;
    }
    sprite->setTexture(texture);
    // The sprite may still have the rectangle of an earlier image, so it is set to the whole
    // texture.
    sprite->setTextureRect({Vec2::ZERO, texture->getContentSize()});
    return true;
}

}  // namespace ve::ui
