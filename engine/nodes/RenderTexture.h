#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace ve {

// Draws nodes into a texture: begin (or beginWithClear), visit the nodes, end. Its sprite shows
// the texture (flipped vertically, as frame buffers are stored bottom row first) and is drawn as
// the render texture's child. One world unit is one pixel of the texture. Without a renderer
// (headless) the texture keeps its size and nothing is drawn.
class RenderTexture : public Node {
public:
    // Null when the size is not positive.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithWidthAndHeight(int width, int height);

    void begin();
    // Components in [0, 1].
    void beginWithClear(float r, float g, float b, float a);
    // Draws `node` and its subtree with their transforms as they stand.
    void visit(Node* node);
    void end();
    // Clears the texture now (outside begin/end).
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite_.get(); }
    Texture2D* getTexture() const { return texture_.get(); }

    // The pixels drawn so far (top row first), or null when nothing is drawn (headless).
    // Autoreleased.
    Image* newImage() const;
    // Writes a PNG of newImage(). False when there is nothing to write.
    bool saveToFile(const std::string& path) const;

private:
    RefPtr<Texture2D> texture_;
    RefPtr<Sprite> sprite_;
    FramebufferHandle framebuffer_ = 0;
    uint64_t deviceGeneration_ = 0;
    Renderer* drawingRenderer_ = nullptr;
};

}  // namespace ve
