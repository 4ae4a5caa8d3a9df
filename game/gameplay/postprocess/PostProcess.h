#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/GLProgram.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"

// A full-screen effect with its own program: a layer is drawn into a render texture of the view's
// size, and the flipped sprite of that texture is drawn with the program. Nothing in the game
// creates one. (The design area's 200 x 320 camera step has nothing to act on: the engine has no
// cameras.)
class PostProcess : public ve::Layer {
public:
    // Null when the program does not build (logged).
    static PostProcess* create(const std::string& vertexFile, const std::string& fragmentFile);
    bool init(const std::string& vertexFile, const std::string& fragmentFile);

    using ve::Layer::draw;
    void draw(ve::Node* layer);
    ve::GLProgram* getGLProgram() const { return program_.get(); }
    ve::Sprite* getSprite() const { return sprite_; }

private:
    ve::RefPtr<ve::GLProgram> program_;
    ve::RefPtr<ve::RenderTexture> texture_;
    ve::Sprite* sprite_ = nullptr;
};
