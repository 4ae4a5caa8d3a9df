/*
 * Puts a sprite into a layer and measures it by its own scale. The short constructor runs the long
 * one first, then reads back the sprite's size and position to draw a box.
 */
#include "game/gameplay/debug/SObject.h"

#include "engine/nodes/Sprite.h"
#include "game/data/Settings.h"
#include "game/gameplay/debug/SRectangle.h"

SObject::SObject(ve::Node* layer, const std::string& frameName)
    : SObject(layer, frameName, {}, Settings::SizeChange * Settings::resFactor) {
    const ve::Vec2 half = getSize() * 0.5f;
    const ve::Vec2 centre = getPosition();
    // The temporary may end here because the layer has the drawn node. At position {0, 0}, a 40 x
    // 20 sprite gets corners {-20, -10} and {20, 10}.
    SRectangle(layer, centre - half, centre + half, ve::Color4F(1, 1, 0, 0.7f));
}

SObject::SObject(ve::Node* layer, const std::string& frameName, const ve::Vec2& position,
                 float scale)
    : sprite_(ve::Sprite::createWithSpriteFrameName(frameName)) {
    // An empty sprite replaces a missing frame, so the getters have a sprite to read.
    if (sprite_ == nullptr) {
        sprite_ = ve::Sprite::create();
    }
    sprite_->setScale(scale);
    sprite_->setPosition(position);
    layer->addChild(sprite_);
}

ve::Vec2 SObject::getPosition() const {
    return sprite_->getPosition();
}

ve::Vec2 SObject::getSize() const {
    return {getWidth(), getHeight()};
}

float SObject::getWidth() const {
    // Only the sprite's own scale counts, not its parents': content 100 wide at scale 0.5 gives
    // 50.
    return sprite_->getContentSize().width * sprite_->getScaleX();
}

float SObject::getHeight() const {
    return sprite_->getContentSize().height * sprite_->getScaleY();
}
