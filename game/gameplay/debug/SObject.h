#pragma once

#include <string>

#include "engine/math/Vec2.h"

namespace ve {
class Node;
class Sprite;
}  // namespace ve

// A sprite of a sprite frame added to a layer, scaled by the size factor (or placed and scaled as
// given); the first form also outlines its box in yellow at 70 % opacity. Nothing creates one.
class SObject {
public:
    SObject(ve::Node* layer, const std::string& frameName);
    SObject(ve::Node* layer, const std::string& frameName, const ve::Vec2& position, float scale);

    ve::Sprite* getSprite() const { return sprite_; }
    ve::Vec2 getPosition() const;
    ve::Vec2 getSize() const;
    float getWidth() const;
    float getHeight() const;

private:
    ve::Sprite* sprite_;
};
