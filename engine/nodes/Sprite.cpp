/*
 * Keeps the shown part of a texture as a ready quad of four vertices. The creation functions end
 * in an initialiser that sets the anchor, texture and rectangle; later changes to this state
 * finish in updateQuad, which derives positions and texture coordinates from the texture,
 * rectangle, rotation, offset, content size and flips. Code that changes one of these must do the
 * same, or the old quad is drawn. The tint is not stored: draw copies the quad and colours the
 * copy.
 */
#include "engine/nodes/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace ve {

namespace {

// Holds the shared ending of the creation functions: a failed init releases the half-made sprite,
// and a good one is returned autoreleased, so a caller that keeps it has to retain it.
template <typename Init>
Sprite* createSprite(Init init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

// Premultiplied colour is scaled by the opacity to match such textures: 200 at opacity 128 becomes
// 25600 / 255 = 100. Straight colour stays 200, and alpha is 128 either way.
void colorVertex(RenderVertex& vertex, const Color3B& color, uint8_t opacity, bool premultiplied) {
    const unsigned alpha = opacity;
    if (premultiplied) {
        vertex.r = static_cast<uint8_t>(color.r * alpha / 255);
        vertex.g = static_cast<uint8_t>(color.g * alpha / 255);
        vertex.b = static_cast<uint8_t>(color.b * alpha / 255);
    } else {
        vertex.r = color.r;
        vertex.g = color.g;
        vertex.b = color.b;
    }
    vertex.a = opacity;
}

Sprite* Sprite::create() {
    return createSprite([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return createSprite([&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture != nullptr ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createSprite([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return createSprite([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createSprite([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame != nullptr ? createWithSpriteFrame(frame) : nullptr;
}

bool Sprite::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // With an empty rectangle draw shows nothing until a texture or a rectangle is set.
    setTextureRect(Rect::ZERO);
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    if (filename.empty()) {
        Log::error("Sprite", "no file name");
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    return texture != nullptr && initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // Checked here as well as in the longer overload, because the content size is read before that
    // call.
    if (texture == nullptr) {
        Log::error("Sprite", "no texture");
        return false;
    }
    return initWithTexture(texture, {Vec2::ZERO, texture->getContentSize()}, false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr) {
        Log::error("Sprite", "no texture");
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        Log::error("Sprite", "no sprite frame");
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    // Read before the assignment: a first texture sets the rectangle to its whole area, while a
    // replacement keeps rectangle and size, and just the texture coordinates are worked out again
    // for its pixel size.
    const bool hadTexture = static_cast<bool>(texture_);
    texture_ = texture;
    if (!hadTexture && texture != nullptr) {
        setTextureRect({Vec2::ZERO, texture->getContentSize()});
    } else {
        updateQuad();
    }
}

void Sprite::setTexture(const std::string& filename) {
    if (Texture2D* texture = TextureCache::getInstance()->addImage(filename)) {
        setTexture(texture);
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // The rectangle's size is that of the upright picture even when it is rotated in the sheet. An
    // earlier frame's offset is dropped, and the untrimmed size becomes the content size.
    rect_ = rect;
    rectRotated_ = rotated;
    unflippedOffset_ = Vec2::ZERO;
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        Log::warning("Sprite", "null sprite frame ignored");
        return;
    }
    // Fields are set directly because setTextureRect would reset the offset; updateQuad comes
    // last, when size and offset are both in place.
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rectRotated_ = frame->isRotated();
    unflippedOffset_ = frame->getOffset();
    setContentSize(frame->getOriginalSize());
    updateQuad();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) {
        setSpriteFrame(frame);
    }
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) {
        return nullptr;
    }
    // Built from the present state, so it need not be the frame object that was set;
    // isFrameDisplayed therefore compares what frames describe, not their addresses.
    return SpriteFrame::createWithTexture(texture_.get(), rect_, rectRotated_, unflippedOffset_,
                                          getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame != nullptr && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->getOffset() == unflippedOffset_;
}

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ != flipped) {
        flippedX_ = flipped;
        updateQuad();
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ != flipped) {
        flippedY_ = flipped;
        updateQuad();
    }
}

void Sprite::updateQuad() {
    const Size& content = getContentSize();
    // A flip mirrors the picture within the content box, so the offset changes sign with it.
    const Vec2 offset{flippedX_ ? -unflippedOffset_.x : unflippedOffset_.x,
                      flippedY_ ? -unflippedOffset_.y : unflippedOffset_.y};
    // The trimmed picture sits centred in the original size, moved by the frame's offset.
    const float x0 = offset.x + (content.width - rect_.size.width) / 2;
    // With content 100 by 80, a rectangle of 60 by 40 and offset (5, -10), x runs from 5 + 20 = 25
    // to 85 and y from -10 + 20 = 10 to 50. Flipped in x, it runs from 15 to 75, the mirror image
    // about 50.
    const float y0 = offset.y + (content.height - rect_.size.height) / 2;
    const float x1 = x0 + rect_.size.width;
    const float y1 = y0 + rect_.size.height;
    // Corner order: bottom left, bottom right, top left, top right. ProgressTimer interpolates by
    // this order.
    quad_[0].x = x0, quad_[0].y = y0;
    quad_[1].x = x1, quad_[1].y = y0;
    quad_[2].x = x0, quad_[2].y = y1;
    quad_[3].x = x1, quad_[3].y = y1;

    const float wide = texture_ ? static_cast<float>(texture_->getPixelsWide()) : 1;
    const float high = texture_ ? static_cast<float>(texture_->getPixelsHigh()) : 1;
    if (!texture_) {
        for (RenderVertex& vertex : quad_) {
            vertex.u = vertex.v = 0;
        }
        return;
    }
    // Texture v grows downwards (the image's first row is at v = 0).
    if (rectRotated_) {
        // The picture lies turned a quarter clockwise in the sheet: its width runs down the sheet.
        float left = rect_.origin.x / wide;
        // Width and height change places: a 60 by 40 picture at (10, 20) takes pixels 10 to 50
        // across and 20 to 80 down.
        float right = (rect_.origin.x + rect_.size.height) / wide;
        float top = rect_.origin.y / high;
        float bottom = (rect_.origin.y + rect_.size.width) / high;
        // The picture's x axis runs along the sheet's v here, so a horizontal flip swaps top and
        // bottom.
        if (flippedX_) {
            std::swap(top, bottom);
        }
        if (flippedY_) {
            std::swap(left, right);
        }
        // The upright picture's bottom left corner lies at the top left of the turned area.
        quad_[0].u = left, quad_[0].v = top;
        quad_[1].u = left, quad_[1].v = bottom;
        quad_[2].u = right, quad_[2].v = top;
        quad_[3].u = right, quad_[3].v = bottom;
    } else {
        float left = rect_.origin.x / wide;
        float right = (rect_.origin.x + rect_.size.width) / wide;
        float top = rect_.origin.y / high;
        float bottom = (rect_.origin.y + rect_.size.height) / high;
        if (flippedX_) {
            std::swap(left, right);
        }
        if (flippedY_) {
            std::swap(top, bottom);
        }
        quad_[0].u = left, quad_[0].v = bottom;
        quad_[1].u = right, quad_[1].v = bottom;
        quad_[2].u = left, quad_[2].v = top;
        quad_[3].u = right, quad_[3].v = top;
    }
}

void Sprite::draw(Renderer& renderer, const DrawContext& context) {
    if (rect_.size.width <= 0 || rect_.size.height <= 0) {
        return;
    }
    QuadCommand command;
    command.texture = texture_ ? texture_->getName() : 0;
    command.program = program_ ? program_->getProgram() : 0;
    command.blend = blend_;
    command.transform = context.nodeToWorld;
    // The copy is coloured below, so quad_ stays free of a tint that can differ at each draw.
    command.quad = quad_;
    const bool premultiplied = !texture_ || texture_->hasPremultipliedAlpha();
    for (RenderVertex& vertex : command.quad) {
        colorVertex(vertex, context.displayedColor, context.displayedOpacity, premultiplied);
    }
    renderer.addCommand(std::move(command));
}

}  // namespace ve
