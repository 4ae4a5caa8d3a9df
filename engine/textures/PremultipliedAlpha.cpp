#include "engine/textures/PremultipliedAlpha.h"

#include <bit>
#include <cstring>

namespace ve {

static_assert(std::endian::native == std::endian::little,
              "a pixel read as one word has red in its low byte");

void premultiplyAlpha(uint8_t* rgba, size_t pixelCount) {
    // Each pixel as one word: red and blue are multiplied together in its two 16-bit lanes, green
    // alone; (t + (t >> 8)) >> 8 with t = x + 128 divides by 255 with rounding for every product
    // of two bytes. Without divisions or branches the loop vectorises.
    for (size_t pixel = 0; pixel < pixelCount; ++pixel) {
        uint32_t word = 0;
        std::memcpy(&word, rgba + pixel * 4, 4);
        const uint32_t alpha = word >> 24;
        uint32_t redBlue = (word & 0x00ff00ffu) * alpha + 0x00800080u;
        redBlue = ((redBlue + ((redBlue >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        uint32_t green = ((word >> 8) & 0xffu) * alpha + 0x80u;
        green = ((green + (green >> 8)) >> 8) & 0xffu;
        word = redBlue | green << 8 | alpha << 24;
        std::memcpy(rgba + pixel * 4, &word, 4);
    }
}

}  // namespace ve
