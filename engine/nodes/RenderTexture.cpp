/*
 * Redirects drawing into an owned texture and shows that texture through a child sprite. Each
 * begin that finds a renderer pushes this texture's frame buffer as its target and needs a
 * matching end to pop it; visit draws between the two. The renderer found at begin is remembered
 * until end, so one session uses one renderer and a visit outside a session does nothing.
 */
#include "engine/nodes/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/nodes/SubtreeDrawing.h"
#include "engine/render/Renderer.h"

namespace ve {

namespace {
constexpr const char* kTag = "RenderTexture";
}

RenderTexture* RenderTexture::create(int width, int height) {
    auto* texture = new RenderTexture();
    if (!texture->initWithWidthAndHeight(width, height)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

RenderTexture::~RenderTexture() {
    // The handle belongs to the device it was made on, so the stored generation is used to look
    // that device up; with none, the handle is just dropped.
    if (RenderDevice* device = Renderer::currentDevice(deviceGeneration_);
        device != nullptr && framebuffer_ != 0) {
        device->deleteFramebuffer(framebuffer_);
    }
}

bool RenderTexture::initWithWidthAndHeight(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error(kTag, "render texture of %dx%d pixels", width, height);
        return false;
    }
    texture_ = new Texture2D();
    texture_->release();
    if (!texture_->initWithData(nullptr, width, height, true)) {
        return false;
    }
    if (Renderer* renderer = Renderer::current(); renderer != nullptr && texture_->getName() != 0) {
        framebuffer_ = renderer->getDevice()->createFramebuffer(texture_->getName(), width, height);
        deviceGeneration_ = renderer->getDeviceGeneration();
        // A missing frame buffer does not fail the set-up: the handle stays 0, the texture keeps
        // its size and newImage returns null.
        if (framebuffer_ == 0 && !renderer->isHeadless()) {
            Log::error(kTag, "no frame buffer for a render texture of %dx%d", width, height);
        }
    }
    sprite_ = Sprite::createWithTexture(texture_.get());
    sprite_->setFlippedY(true);
    // Anchored at its corner, the sprite covers this node's box from the origin.
    sprite_->setAnchorPoint(Vec2::ZERO);
    addChild(sprite_.get());
    setContentSize(texture_->getContentSize());
    return true;
}

void RenderTexture::begin() {
    drawingRenderer_ = Renderer::current();
    if (drawingRenderer_ != nullptr) {
        drawingRenderer_->pushRenderTarget(framebuffer_, texture_->getPixelsWide(),
                                           texture_->getPixelsHigh());
    }
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    if (drawingRenderer_ != nullptr) {
        // Cleared after begin, so the clear lands on this target and not on the one bound before.
        drawingRenderer_->getDevice()->clear({r, g, b, a}, true, true);
    }
}

void RenderTexture::visit(Node* node) {
    if (drawingRenderer_ == nullptr || node == nullptr) {
        return;
    }
    drawSubtree(*drawingRenderer_, node);
}

void RenderTexture::end() {
    if (drawingRenderer_ != nullptr) {
        drawingRenderer_->popRenderTarget();
    }
    drawingRenderer_ = nullptr;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

Image* RenderTexture::newImage() const {
    Renderer* renderer = Renderer::current();
    if (renderer == nullptr || framebuffer_ == 0) {
        return nullptr;
    }
    const int width = texture_->getPixelsWide();
    const int height = texture_->getPixelsHigh();
    // Reading takes the pixels of the current target, so this one is pushed for the call and
    // popped before the result is checked, which keeps the stack even when reading fails.
    renderer->pushRenderTarget(framebuffer_, width, height);
    const std::vector<uint8_t> pixels = renderer->getDevice()->readPixels(0, 0, width, height);
    renderer->popRenderTarget();
    if (pixels.empty()) {
        return nullptr;
    }
    auto* image = new Image();
    image->initWithRawData(pixels.data(), width, height, true);
    image->autorelease();
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) const {
    Image* image = newImage();
    return image != nullptr && image->saveToFile(path);
}

}  // namespace ve
