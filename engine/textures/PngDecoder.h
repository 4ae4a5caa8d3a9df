#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ve {

// PNG files of every colour type and bit depth decoded by libpng straight into RGBA8 rows (the
// top row first) with premultiplied alpha: one buffer of pixels, each row premultiplied as soon as
// it is read. Colours are taken as stored (no gamma correction).
class PngDecoder {
public:
    static bool isPng(const uint8_t* data, size_t length);
    // False, with the reason in `error` and no pixels, when the file is not a whole, valid PNG
    // or is larger than any texture can be (kMaxSide pixels a side).
    static bool decode(const uint8_t* data, size_t length, std::vector<uint8_t>& rgba, int& width,
                       int& height, std::string& error);

    static constexpr int kMaxSide = 16384;
};

}  // namespace ve
