/*
 * Paints positioned glyphs into an RGBA bitmap the size of the layout's box. Glyphs are first
 * gathered as plain coverage in two planes, one for the fill and one for the outline ring, and
 * colour comes in only when all of them are drawn. A neighbour's ring therefore cannot cover a
 * fill, and a half-transparent colour is applied once even where glyphs overlap.
 */
#include "engine/text/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"

namespace ve {
namespace {

// One coverage value per pixel of the box. Overlapping glyphs keep the larger value, so the
// joins between neighbours do not darken.
class CoveragePlane {
public:
    CoveragePlane(int width, int height)
        : width_(width), height_(height), values_(static_cast<size_t>(width) * height, 0) {}

    void draw(const GlyphImage& image, int penX, int baseline) {
        const int left = penX + image.left;
        // The image's top counts upwards from the baseline while rows count downwards, hence the
        // subtraction: a baseline of 20 and a top of 15 put the first row at 5.
        const int top = baseline - image.top;
        for (int row = 0; row < image.height; ++row) {
            const int y = top + row;
            // Parts of a glyph outside the box are skipped, so negative positions and text larger
            // than the box do not write outside the plane.
            if (y < 0 || y >= height_) {
                continue;
            }
            for (int column = 0; column < image.width; ++column) {
                const int x = left + column;
                if (x < 0 || x >= width_) {
                    continue;
                }
                uint8_t& value = values_[static_cast<size_t>(y) * width_ + x];
                value = std::max(value,
                                 image.coverage[static_cast<size_t>(row) * image.width + column]);
            }
        }
    }

    float at(size_t index) const { return values_[index] / 255.0f; }

private:
    int width_;
    int height_;
    std::vector<uint8_t> values_;
};

uint8_t toByte(float value) {
    // The clamp comes before the cast, because a value slightly over 1 would otherwise wrap round
    // to a dark byte. The bounds are long to match std::lround, as std::clamp takes a single type.
    return static_cast<uint8_t>(std::clamp(std::lround(value * 255.0f), 0L, 255L));
}

// The fill laid over the outline with the "over" operator, in straight alpha.
void composePixel(uint8_t* pixel, const TextColor& fill, float fillAlpha, const TextColor& ring,
                  float ringAlpha) {
    // The ring shows only through what the fill leaves open. A white fill at 0.5 over an opaque
    // black ring gives an alpha of 0.5 + 1 * 0.5 = 1 and channels of 127.5, rounded to 128.
    const float outAlpha = fillAlpha + ringAlpha * (1 - fillAlpha);
    // This avoids dividing by zero below. The pixel keeps the zeros the bitmap was filled with.
    if (outAlpha <= 0) {
        return;
    }
    const auto channel = [&](uint8_t fillChannel, uint8_t ringChannel) {
        const float value =
            (fillChannel * fillAlpha + ringChannel * ringAlpha * (1 - fillAlpha)) / outAlpha;
        return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    };
    pixel[0] = channel(fill.r, ring.r);
    pixel[1] = channel(fill.g, ring.g);
    pixel[2] = channel(fill.b, ring.b);
    pixel[3] = toByte(outAlpha);
}

}  // namespace

TextColor TextBitmap::pixel(int x, int y) const {
    // x and y must lie inside the bitmap. The cast comes first so that the product is computed as
    // size_t.
    const size_t offset = (static_cast<size_t>(y) * width + x) * 4;
    return TextColor{pixels[offset], pixels[offset + 1], pixels[offset + 2], pixels[offset + 3]};
}

std::optional<TextBitmap> rasterizeText(const TextLayout& layout, Font* font,
                                        const TextStyle& style) {
    // A box of 40.2 becomes 41 pixels, so its last partial column is kept.
    const int width = static_cast<int>(std::ceil(layout.width));
    const int height = static_cast<int>(std::ceil(layout.height));
    if (!font || width <= 0 || height <= 0) {
        return std::nullopt;
    }
    const bool outlined = style.outlineWidth > 0;
    CoveragePlane fill(width, height);
    // Without an outline this plane is empty, so it may be read or drawn to only behind the
    // outlined test.
    CoveragePlane ring(outlined ? width : 0, outlined ? height : 0);
    for (const PlacedGlyph& placed : layout.glyphs) {
        // Glyph images sit on whole pixels. Each position is rounded on its own from the exact
        // pen, so rounding errors do not add up along a line.
        const int penX = static_cast<int>(std::lround(placed.x));
        const int baseline = static_cast<int>(std::lround(placed.baseline));
        fill.draw(font->glyph(placed.codePoint).fill, penX, baseline);
        if (outlined) {
            ring.draw(font->outline(placed.codePoint, style.outlineWidth), penX, baseline);
        }
    }

    TextBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    const float fillOpacity = style.color.a / 255.0f;
    const float ringOpacity = style.outlineColor.a / 255.0f;
    for (size_t index = 0; index < static_cast<size_t>(width) * height; ++index) {
        const float ringAlpha = outlined ? ring.at(index) * ringOpacity : 0;
        composePixel(&bitmap.pixels[index * 4], style.color, fill.at(index) * fillOpacity,
                     style.outlineColor, ringAlpha);
    }
    return bitmap;
}

}  // namespace ve
