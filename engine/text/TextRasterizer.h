#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/text/TextLayout.h"

namespace ve {

class Font;

struct TextColor {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

struct TextStyle {
    TextColor color;
    // 0: no outline. The layout must keep the same width free around the text
    // (TextLayoutOptions::outlineWidth), or the ring is cut at the box's edges.
    float outlineWidth = 0;
    TextColor outlineColor{0, 0, 0, 255};
};

// Straight (not premultiplied) RGBA pixels, 4 bytes each, rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    TextColor pixel(int x, int y) const;
};

// Draws a laid-out text into a bitmap of the layout's box: the outline ring first, the fill over
// it. Nothing when the font is null or the box is empty.
std::optional<TextBitmap> rasterizeText(const TextLayout& layout, Font* font,
                                        const TextStyle& style);

}  // namespace ve
