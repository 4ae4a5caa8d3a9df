/*
 * Builds sprite frames, which tie a rectangle to the texture it lies in. The create functions end
 * in the five-argument createWithTexture, which allocates the frame, fills it through
 * initWithTexture and autoreleases it. A caller that keeps the frame must therefore hold its own
 * reference. Without a texture the result is null.
 */
#include "engine/textures/SpriteFrame.h"

#include "engine/textures/TextureCache.h"

namespace ve {

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // An untrimmed picture: no offset, and the original size is the rectangle's own.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        frame->release();
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                  const Vec2& offset, const Size& originalSize) {
    if (texture == nullptr) {
        return false;
    }
    // The RefPtr keeps the texture alive as long as the frame uses it.
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

}  // namespace ve
