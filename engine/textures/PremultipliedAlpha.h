#pragma once

#include <cstddef>
#include <cstdint>

namespace ve {

// Multiplies the colour channels of RGBA8 pixels by their alpha, rounded to the nearest value
// ((colour * alpha + 127) / 255), in place.
void premultiplyAlpha(uint8_t* rgba, size_t pixelCount);

}  // namespace ve
