#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/textures/Texture2D.h"

namespace ve {

class Image;

// The textures of the game by path or by key. A texture is loaded once and shared.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void resetInstance();

    // The texture of an image file (asset name or path), loaded on first use. Null, and a log
    // line naming the file, when it is missing or not an image.
    Texture2D* addImage(const std::string& path);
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

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace ve
