#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/textures/BackgroundDecoder.h"
#include "engine/textures/Image.h"
#include "engine/textures/Texture2D.h"

namespace ve {

// The textures of the game by path or by key. A texture is loaded once and shared.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void resetInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image file (asset name or path), loaded on first use. Null, and a log
    // line naming the file, when it is missing or not an image. Without a renderer a PNG's header
    // gives the texture its size and the picture is not decoded (nothing would be drawn).
    Texture2D* addImage(const std::string& path);
    // Starts decoding the image files on worker threads (with a renderer only); addImage of one
    // of them then waits for its pixels instead of decoding it. Each decoded image is uploaded
    // by the next addImage or uploadPrefetched on this thread, and its pixels are freed at once.
    void prefetchImages(const std::vector<std::string>& paths);
    // Uploads the prefetched images already decoded and frees their pixels; waits for none.
    void uploadPrefetched();
    size_t getPendingImageCount() const;
    // A texture of the image kept under the key; an existing texture under the key is returned
    // as it is.
    Texture2D* addImage(const Image* image, const std::string& key);
    // By the path or key it was added under; null when there is none.
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures nothing else holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;
    // Uploads what the workers finished until the key's texture exists; null when its decoding
    // failed.
    Texture2D* waitForPrefetched(const std::string& key);
    Texture2D* addSizeOnly(const std::string& path, const std::string& key);
    Texture2D* keep(RefPtr<Texture2D> texture, const std::string& key);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    std::unique_ptr<BackgroundDecoder> decoder_;
};

}  // namespace ve
