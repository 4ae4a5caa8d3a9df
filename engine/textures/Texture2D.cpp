/*
 * Owns one texture on the render device along with its size and alpha mode. initWithData creates
 * it and stores name_ together with the generation of the device that made it. Later calls ask
 * Renderer for the device of that generation and skip the device work when there is none or name_
 * is 0. The size is kept either way, so code that only needs dimensions works without a renderer.
 */
#include "engine/textures/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/textures/Image.h"

namespace ve {

Texture2D::~Texture2D() {
    releaseName();
}

// Clearing name_ makes a second call harmless, and initWithData relies on this when it replaces an
// earlier texture.
void Texture2D::releaseName() {
    // A texture made on a device that has since been replaced has nothing left to delete.
    if (RenderDevice* device = Renderer::currentDevice(deviceGeneration_);
        device != nullptr && name_ != 0) {
        device->deleteTexture(name_);
    }
    name_ = 0;
}

bool Texture2D::initWithImage(const Image* image) {
    if (image == nullptr || image->getData().empty()) {
        Log::error("Texture2D", "no image to make a texture of");
        return false;
    }
    return initWithData(image->getData().data(), image->getWidth(), image->getHeight(),
                        image->hasPremultipliedAlpha());
}

bool Texture2D::initWithData(const uint8_t* rgba, int pixelsWide, int pixelsHigh,
                             bool premultiplied) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        Log::error("Texture2D", "texture of %dx%d pixels", pixelsWide, pixelsHigh);
        return false;
    }
    // Released only after the size check, so a refused size leaves the earlier texture intact.
    releaseName();
    // Without a renderer (headless) the texture keeps its size and no GL object.
    if (Renderer* renderer = Renderer::current()) {
        name_ = renderer->getDevice()->createTexture(pixelsWide, pixelsHigh, rgba);
        // Must be stored with name_, since a name means something only on the device that made it.
        deviceGeneration_ = renderer->getDeviceGeneration();
    }
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    premultiplied_ = premultiplied;
    return true;
}

// The alpha mode stays as initWithData set it, so new pixels must be premultiplied or not in the
// same way.
void Texture2D::updateWithData(const uint8_t* rgba, int pixelsWide, int pixelsHigh) {
    if (RenderDevice* device = Renderer::currentDevice(deviceGeneration_);
        device != nullptr && name_ != 0) {
        device->updateTexture(name_, pixelsWide, pixelsHigh, rgba);
    }
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
}

void Texture2D::setAntiAliasTexParameters() {
    if (RenderDevice* device = Renderer::currentDevice(deviceGeneration_);
        device != nullptr && name_ != 0) {
        device->setTextureSmooth(name_, true);
    }
}

void Texture2D::setAliasTexParameters() {
    if (RenderDevice* device = Renderer::currentDevice(deviceGeneration_);
        device != nullptr && name_ != 0) {
        device->setTextureSmooth(name_, false);
    }
}

}  // namespace ve
