#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/render/RenderTypes.h"

namespace ve {

class Image;

// An image uploaded to the renderer's back end. The headless back end keeps the size and no GL
// object (the name is 0), so everything measured from textures is the same in both.
class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    bool initWithImage(const Image* image);
    // RGBA8 rows, the top row first; null pixels leave the texture's content undefined
    // (render targets).
    bool initWithData(const uint8_t* rgba, int pixelsWide, int pixelsHigh, bool premultiplied);
    // Replaces the pixels; the size may change.
    void updateWithData(const uint8_t* rgba, int pixelsWide, int pixelsHigh);

    TextureHandle getName() const { return name_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // In points; the engine draws one point per texture pixel.
    Size getContentSize() const {
        return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)};
    }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    // The name it is cached under (set by the texture cache).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

private:
    void releaseName();

    TextureHandle name_ = 0;
    uint64_t deviceGeneration_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool premultiplied_ = true;
    std::string path_;
};

}  // namespace ve
