#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace ve {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG or JPEG picture's header gives, read without decoding (libjpeg reads a JPEG's
// markers up to its frame header). Nothing for other formats or a header that does not read.
std::optional<PictureSize> readPictureSize(const uint8_t* data, size_t length);

}  // namespace ve
