/*
 * Loads pictures into one RGBA8 buffer and writes such a buffer out as PNG. Files and memory
 * blocks both go through decode(), which reads the size from the header first, then sends PNG to
 * PngDecoder and JPEG to SDL2_image. Both routes end with premultiplied pixels, whereas raw pixels
 * are copied with the alpha state the caller declares. Failures are reported by a false result,
 * with a log line except in readPngSize().
 */
#include "engine/textures/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <array>
#include <cstring>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/textures/PictureHeader.h"
#include "engine/textures/PngDecoder.h"
#include "engine/textures/PremultipliedAlpha.h"

namespace ve {

namespace {

constexpr const char* kTag = "Image";

}  // namespace

bool Image::initWithImageFile(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    const auto contents =
        fullPath.empty() ? std::nullopt : FileUtils::getInstance()->getContents(fullPath);
    if (!contents) {
        Log::error(kTag, "image %s not found", path.c_str());
        return false;
    }
    filePath_ = fullPath;
    // The log lines use the name the caller asked for, while filePath_ keeps the resolved one.
    return decode(reinterpret_cast<const uint8_t*>(contents->data()), contents->size(), path,
                  PngDecoder::kMaxSide);
}

bool Image::readPngSize(const std::string& fullPath, int& width, int& height) {
    // The signature, then the IHDR chunk: its length, its type, the width and the height.
    std::array<uint8_t, 24> header{};
    std::ifstream file(fullPath, std::ios::binary);
    // Only these 24 bytes are read, and a shorter file fails here. The width and height of the
    // caller are written on success only.
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        !PngDecoder::isPng(header.data(), header.size())) {
        return false;
    }
    const std::optional<PictureSize> size = readPictureSize(header.data(), header.size());
    if (!size) {
        return false;
    }
    width = size->width;
    height = size->height;
    return true;
}

void Image::prepareDecoders() {
    IMG_Init(IMG_INIT_PNG);
}

bool Image::initWithImageData(const uint8_t* data, size_t length, int maxSide) {
    return decode(data, length, "(image in memory)", maxSide);
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied) {
    // Refused input leaves the pixels and size held before untouched.
    if (rgba == nullptr || width <= 0 || height <= 0) {
        Log::error(kTag, "raw image of %dx%d: no pixels", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    // The cast comes first so that the whole product is computed as size_t: 30000 x 30000 x 4 is
    // 3,600,000,000, too much for a 32-bit int.
    pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    premultiplied_ = premultiplied;
    return true;
}

bool Image::decode(const uint8_t* data, size_t length, const std::string& name, int maxSide) {
    if (data == nullptr || length == 0) {
        Log::error(kTag, "image %s is empty", name.c_str());
        return false;
    }
    const std::optional<PictureSize> size = readPictureSize(data, length);
    // A limit below PngDecoder::kMaxSide is enforced only here, since PngDecoder is not given
    // maxSide. A PNG whose size could not be read passes on, and PngDecoder supplies the reason
    // for the log.
    if (size && (size->width > maxSide || size->height > maxSide)) {
        Log::error(kTag, "image %s is %dx%d, more than %d pixels a side", name.c_str(), size->width,
                   size->height, maxSide);
        return false;
    }
    if (PngDecoder::isPng(data, length)) {
        std::string error;
        if (!PngDecoder::decode(data, length, pixels_, width_, height_, error)) {
            Log::error(kTag, "image %s cannot be decoded: %s", name.c_str(), error.c_str());
            return false;
        }
        premultiplied_ = true;
        return true;
    }
    // Past this point the data is a JPEG with a known size within the limit; other formats that
    // SDL2_image could open stop here.
    if (!size) {
        Log::error(kTag, "image %s is neither a PNG nor a JPEG whose header gives its size",
                   name.c_str());
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(length));
    // The stream reads the caller's bytes in place, so they must last until the load returns. The
    // argument 1 makes SDL2_image close the stream, on failure too.
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (decoded == nullptr) {
        Log::error(kTag, "image %s cannot be decoded: %s", name.c_str(), IMG_GetError());
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any processor. The conversion makes a
    // new surface, so the decoded one can be freed before the result is checked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (rgba == nullptr) {
        Log::error(kTag, "image %s cannot be converted: %s", name.c_str(), SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface's pitch may include padding after width * 4
    // bytes, while pixels_ has none.
    for (int row = 0; row < height_; ++row) {
        std::memcpy(
            pixels_.data() + static_cast<size_t>(row) * width_ * 4,
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch,
            static_cast<size_t>(width_) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    // A JPEG has no alpha and converts to 255 throughout, which leaves its colours as they were:
    // 200 * 255 / 255 is 200.
    premultiplyAlpha(pixels_.data(), static_cast<size_t>(width_) * height_);
    premultiplied_ = true;
    return true;
}

bool Image::saveToFile(const std::string& path) const {
    if (pixels_.empty()) {
        Log::error(kTag, "no pixels to save to %s", path.c_str());
        return false;
    }
    // The surface borrows pixels_ without copying, and freeing it does not free them. SDL asks for
    // a non-const pointer, though saving only reads.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels_.data()), width_, height_,
                                           32, width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::error(kTag, "cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) {
        Log::error(kTag, "cannot save %s: %s", path.c_str(), IMG_GetError());
    }
    return saved;
}

}  // namespace ve
