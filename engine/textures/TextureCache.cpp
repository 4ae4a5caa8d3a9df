#include "engine/textures/TextureCache.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/Image.h"

namespace ve {

namespace {
std::unique_ptr<TextureCache> instance;
}

TextureCache* TextureCache::getInstance() {
    if (!instance) {
        instance.reset(new TextureCache());
    }
    return instance.get();
}

void TextureCache::resetInstance() {
    instance.reset();
}

std::string TextureCache::keyFor(const std::string& path) const {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return fullPath.empty() ? path : fullPath;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    if (Texture2D* cached = getTextureForKey(key)) {
        return cached;
    }
    RefPtr<Image> image(new Image());
    image->release();  // the RefPtr holds the only reference
    if (!image->initWithImageFile(path)) {
        return nullptr;
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    if (!texture->initWithImage(image.get())) {
        return nullptr;
    }
    texture->setPath(key);
    textures_[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key) {
    if (Texture2D* cached = getTextureForKey(key)) {
        return cached;
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    if (!texture->initWithImage(image)) {
        Log::error("TextureCache", "no texture under %s", key.c_str());
        return nullptr;
    }
    texture->setPath(key);
    textures_[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        found = textures_.find(keyFor(key));
    }
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) {
        textures_.erase(keyFor(key));
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace ve
