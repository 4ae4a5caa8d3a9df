#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/GLProgram.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace ve {

// A picture: a rectangle of a texture drawn as one quad with the node's colour and opacity.
// Its content size is the frame's original (untrimmed) size; a trimmed frame's picture sits at
// its offset inside it. The empty sprite has no texture and draws its texture rectangle white
// (a coloured rectangle once it has a size).
class Sprite : public Node {
public:
    static Sprite* create();
    // Null, and a log line naming the file, frame or texture, when it is missing.
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Keeps the texture rectangle unless the sprite had no texture, then takes the whole texture.
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_.get(); }

    // Sets the content size to the rectangle's size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }

    virtual void setSpriteFrame(SpriteFrame* frame);
    // Logs and keeps the current frame when the name is unknown.
    void setSpriteFrame(const std::string& frameName);
    // A frame of the sprite's current texture, rectangle and offset.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Null draws with the engine's own program.
    void setGLProgram(GLProgram* program) { program_ = program; }
    GLProgram* getGLProgram() const { return program_.get(); }

    // The quad in the sprite's own space, white and opaque (colour is applied at draw time).
    const RenderQuad& getQuad() const { return quad_; }

    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    void updateQuad();

    RefPtr<Texture2D> texture_;
    RefPtr<GLProgram> program_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 unflippedOffset_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();
    RenderQuad quad_;
};

// The colour a vertex gets from a node's displayed colour and opacity, premultiplied when the
// texture is.
void colorVertex(RenderVertex& vertex, const Color3B& color, uint8_t opacity, bool premultiplied);

}  // namespace ve
