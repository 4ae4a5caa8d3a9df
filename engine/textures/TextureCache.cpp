/*
 * Answers each request for an image from one map of shared textures: the path is resolved to a
 * key, then the map is tried, then a decode already under way, and last the file is decoded on the
 * calling thread. Every new texture enters the map through keep, and the map holds a reference, so
 * the returned pointers are borrowed and a caller that stores one must retain it. Background
 * workers yield decoded images only; these become textures when uploadPrefetched runs, on the
 * thread that calls it.
 */
#include "engine/textures/TextureCache.h"

#include <memory>

#include "engine/base/InstanceSlot.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/textures/Image.h"

namespace ve {

TextureCache* TextureCache::getInstance() {
    return InstanceSlot<TextureCache>::getOrMake([] { return new TextureCache(); });
}

void TextureCache::resetInstance() {
    InstanceSlot<TextureCache>::reset();
}

// Two spellings that resolve to the same file share one entry. A name that resolves to nothing is
// its own key, which also lets textures be kept under made-up keys.
std::string TextureCache::keyFor(const std::string& path) const {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    return fullPath.empty() ? path : fullPath;
}

TextureCache::~TextureCache() = default;

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    if (Texture2D* cached = getTextureForKey(key)) {
        return cached;
    }
    if (decoder_ && decoder_->isPending(key)) {
        if (Texture2D* prefetched = waitForPrefetched(key)) {
            return prefetched;
        }
        // Decoding it again here logs why it failed.
    }
    if (Renderer::current() == nullptr) {
        return addSizeOnly(path, key);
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

// The stored path equals the map key. The raw pointer outlives the local reference because the map
// has taken its own.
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
    if (!decoder_) {
        decoder_ = std::make_unique<BackgroundDecoder>(BackgroundDecoder::defaultWorkerCount());
    }
    for (const std::string& path : paths) {
        const std::string key = keyFor(path);
        if (getTextureForKey(key) != nullptr || decoder_->isPending(key)) {
            continue;
        }
        // The file is read here, on the calling thread; only the decoding goes to a worker.
        if (auto contents = FileUtils::getInstance()->getContents(key)) {
            decoder_->add(key, std::move(*contents));
        }  // else addImage logs the missing file
    }
}

size_t TextureCache::getPendingImageCount() const {
    return decoder_ ? decoder_->getPendingCount() : 0;
}

void TextureCache::uploadPrefetched() {
    if (!decoder_) {
        return;
    }
    for (auto& [key, image] : decoder_->takeFinished()) {
        // An image that failed to decode is null. One whose key gained a texture in the meantime
        // is dropped, so pointers already handed out stay valid.
        if (image && getTextureForKey(key) == nullptr) {
            addImage(image.get(), key);
        }
        image = nullptr;  // its pixels go before the next upload
    }
}

// Needs decoder_ to exist, which the caller checks. Uploading comes before the test because the
// image may already be finished; the loop goes on because a wait can end with some other image.
Texture2D* TextureCache::waitForPrefetched(const std::string& key) {
    while (true) {
        uploadPrefetched();
        if (!decoder_->isPending(key)) {
            return getTextureForKey(key);
        }
        decoder_->waitForFinished();
    }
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

// The key is tried as given first, so a full path or made-up key that is present costs no file
// lookup.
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
            // The erased iterator can't be advanced, so the search ends at the first match.
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key) == 0) {
        textures_.erase(keyFor(key));
    }
}

// The decoder is left alone: an image still being decoded gets its texture at a later upload.
void TextureCache::removeAllTextures() {
    textures_.clear();
}

// A count of 1 is the map's own reference; a texture also held by one sprite has 2 and stays. One
// just returned by addImage and not yet retained is dropped.
void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace ve
