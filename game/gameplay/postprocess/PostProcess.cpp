/*
 * Renders a given layer off screen and shows the picture through a shader. init prepares the
 * program, the texture and the sprite in that order and stops at the first failure. draw then
 * refreshes the picture, and needs a successful init because it checks neither texture nor sprite.
 */
#include "game/gameplay/postprocess/PostProcess.h"

#include "engine/base/Create.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "game/gameplay/postprocess/PostProcessProgram.h"

PostProcess* PostProcess::create(const std::string& vertexFile, const std::string& fragmentFile) {
    return ve::createAutoreleased<PostProcess>(vertexFile, fragmentFile);
}

bool PostProcess::init(const std::string& vertexFile, const std::string& fragmentFile) {
    if (!ve::Layer::init()) {
        return false;
    }
    program_ = PostProcessProgram::build(vertexFile, fragmentFile);
    if (!program_) {
        return false;
    }
    const ve::Size size = PostProcessProgram::windowPixels();
    texture_ =
        ve::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!texture_) {
        return false;
    }
    sprite_ = ve::Sprite::createWithTexture(texture_->getSprite()->getTexture());
    if (sprite_ == nullptr) {
        return false;
    }
    sprite_->setTextureRect({0, 0, size.width, size.height});
    sprite_->setAnchorPoint({0, 0});
    sprite_->setPosition(0, 0);
    // OpenGL texture rows run from the bottom up, so without the flip the picture would be upside
    // down.
    sprite_->setFlippedY(true);
    sprite_->setGLProgram(program_.get());
    addChild(sprite_);
    return true;
}

void PostProcess::draw(ve::Node* layer) {
    // Clearing first keeps the previous picture from showing through. The visit must lie between
    // begin and end to land in the texture, not on the screen.
    texture_->beginWithClear(0, 0, 0, 0);
    texture_->visit(layer);
    texture_->end();
    sprite_->setTexture(texture_->getSprite()->getTexture());
}
