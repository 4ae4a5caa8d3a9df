#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/textures/PngDecoder.h"

namespace ve {

// Decoded pixels: RGBA8 rows, the top row first. PNG (through libpng, see PngDecoder) and JPEG
// (through SDL2_image), from a file or from memory; the colour channels are premultiplied by alpha
// on load. The size is read from the header before any pixel is allocated: a picture whose header
// gives no size, or a side over the limit, is refused.
class Image : public Ref {
public:
    Image() = default;

    // Asset names resolve through the search paths. False (and a log line naming the image) when
    // the file is missing or not an image.
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const uint8_t* data, size_t length, int maxSide = PngDecoder::kMaxSide);
    // Takes the pixels as they are (width * height * 4 bytes).
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    const std::vector<uint8_t>& getData() const { return pixels_; }
    bool hasPremultipliedAlpha() const { return premultiplied_; }
    const std::string& getFilePath() const { return filePath_; }

    // The size a PNG file's header gives, without decoding it; false when the file is missing or
    // does not begin like a PNG. `fullPath` is used as it is.
    static bool readPngSize(const std::string& fullPath, int& width, int& height);
    // Prepares the decoders so that images can then be decoded on several threads at once.
    static void prepareDecoders();

    // Writes a PNG of the pixels as they are. False on failure.
    bool saveToFile(const std::string& path) const;

private:
    bool decode(const uint8_t* data, size_t length, const std::string& name, int maxSide);

    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    std::string filePath_;
};

}  // namespace ve
