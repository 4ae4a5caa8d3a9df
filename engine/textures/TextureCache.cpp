#include "engine/textures/TextureCache.h"

#include <chrono>
#include <memory>
#include <semaphore>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/textures/Image.h"

namespace ve {

namespace {
std::unique_ptr<TextureCache> instance;
constexpr std::ptrdiff_t kMaxDecoders = 4;
}  // namespace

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

TextureCache::~TextureCache() {
    for (auto& [key, decoding] : pending_) {
        if (Image* image = decoding.get()) {
            image->release();
        }
    }
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    if (Texture2D* cached = getTextureForKey(key)) {
        return cached;
    }
    RefPtr<Image> image;
    if (auto prefetched = takePrefetched(key)) {
        image = std::move(*prefetched);
        if (!image) {
            Log::error("TextureCache", "image %s cannot be decoded", path.c_str());
            return nullptr;
        }
    } else if (Renderer::current() == nullptr) {
        return addSizeOnly(path, key);
    } else {
        image = RefPtr<Image>(new Image());
        image->release();  // the RefPtr holds the only reference
        if (!image->initWithImageFile(path)) {
            return nullptr;
        }
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    if (!texture->initWithImage(image.get())) {
        return nullptr;
    }
    return keep(std::move(texture), key);
}

Texture2D* TextureCache::addSizeOnly(const std::string& path, const std::string& key) {
    int width = 0;
    int height = 0;
    if (!Image::readPngSize(key, width, height)) {
        // Not a PNG (or not there): decoding tells which, in its own words.
        RefPtr<Image> image(new Image());
        image->release();
        if (!image->initWithImageFile(path)) {
            return nullptr;
        }
        width = image->getWidth();
        height = image->getHeight();
    }
    RefPtr<Texture2D> texture(new Texture2D());
    texture->release();
    if (!texture->initWithData(nullptr, width, height, true)) {
        return nullptr;
    }
    return keep(std::move(texture), key);
}

Texture2D* TextureCache::keep(RefPtr<Texture2D> texture, const std::string& key) {
    texture->setPath(key);
    textures_[key] = texture;
    return texture.get();
}

void TextureCache::prefetchImages(const std::vector<std::string>& paths) {
    if (Renderer::current() == nullptr) {
        return;
    }
    Image::prepareDecoders();
    for (const std::string& path : paths) {
        const std::string key = keyFor(path);
        if (getTextureForKey(key) != nullptr || pending_.count(key) != 0) {
            continue;
        }
        const auto contents = FileUtils::getInstance()->getContents(key);
        if (!contents) {
            continue;  // addImage logs the missing file
        }
        pending_.emplace(
            key, std::async(std::launch::async, [bytes = *contents]() -> Image* {
                auto* image = new Image();
                if (!image->initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()),
                                              bytes.size())) {
                    image->release();
                    return nullptr;
                }
                return image;
            }));
    }
}

void TextureCache::uploadPrefetched() {
    std::vector<std::string> ready;
    for (auto& [key, decoding] : pending_) {
        if (decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready.push_back(key);
        }
    }
    for (const std::string& key : ready) {
        addImage(key);
    }
}

std::optional<RefPtr<Image>> TextureCache::takePrefetched(const std::string& key) {
    const auto found = pending_.find(key);
    if (found == pending_.end()) {
        return std::nullopt;
    }
    Image* decoded = found->second.get();
    pending_.erase(found);
    RefPtr<Image> image(decoded);
    if (decoded != nullptr) {
        decoded->release();  // the RefPtr holds the only reference
    }
    return image;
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
    return keep(std::move(texture), key);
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
