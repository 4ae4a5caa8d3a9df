/*
 * Captures a layer in a texture and shows it through a sprite that starts without an effect
 * program of its own; PostProcessManager::runEffect sets one later. The texture size is fixed at
 * init.
 */
#include "game/gameplay/postprocess/PostProcessLayer.h"

#include "engine/base/Create.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "game/gameplay/postprocess/PostProcessProgram.h"

PostProcessLayer* PostProcessLayer::create() {
    return ve::createAutoreleased<PostProcessLayer>();
}

bool PostProcessLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    const ve::Size pixels = PostProcessProgram::windowPixels();
    texture_ =
        ve::RenderTexture::create(static_cast<int>(pixels.width), static_cast<int>(pixels.height));
    if (!texture_) {
        return false;
    }
    shaderSprite_ = ve::Sprite::createWithTexture(texture_->getSprite()->getTexture());
    if (shaderSprite_ == nullptr) {
        return false;
    }
    shaderSprite_->setAnchorPoint({0, 0});
    shaderSprite_->setPosition(0, 0);
    shaderSprite_->setFlippedY(true);
    addChild(shaderSprite_);
    // The sprite is now a child, and this layer keeps it alive; shaderSprite_ is a plain pointer.
    return true;
}

// Needs a successful init, and does the same work whether or not the layer is active.
void PostProcessLayer::draw(ve::Node* layer) {
    texture_->beginWithClear(0, 0, 0, 0);
    texture_->visit(layer);
    texture_->end();
    shaderSprite_->setTexture(texture_->getSprite()->getTexture());
}
