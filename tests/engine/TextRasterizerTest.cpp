/*
 * Checks the step after layout: rasterizeText draws the glyphs that layoutText has placed into a
 * bitmap, and the tests read its pixels back. A test lays out a single letter with the fixture's
 * font, draws it with that same font, then counts or scans pixels by colour and alpha. The checks
 * cover position, the ring of an outline around the fill, and the alpha of a translucent colour.
 */
#include "engine/text/TextRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/text/Font.h"
#include "engine/text/FontCache.h"

namespace {

constexpr const char* kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The two colours are 165 apart in red, so fill and outline can be told apart by the red channel
// alone.
const ve::TextColor kYellow{255, 220, 0, 255};
const ve::TextColor kBrown{90, 40, 10, 255};

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::FontCache::resetInstance();
        font_ = ve::FontCache::getInstance()->getFont(kTestFont, 24);
        ASSERT_NE(font_, nullptr);
    }
    void TearDown() override { ve::FontCache::resetInstance(); }

    // Pixels whose colour is near `color` and nearly opaque.
    static int countPixels(const ve::TextBitmap& bitmap, const ve::TextColor& color) {
        int count = 0;
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const ve::TextColor pixel = bitmap.pixel(x, y);
                // Pixels at soft edges are left out by the alpha limit. With a tolerance below 8
                // no pixel can count as both yellow and brown.
                if (pixel.a > 240 && std::abs(pixel.r - color.r) < 8 &&
                    std::abs(pixel.g - color.g) < 8 && std::abs(pixel.b - color.b) < 8) {
                    ++count;
                }
            }
        }
        return count;
    }

    std::shared_ptr<ve::Font> font_;
};

TEST_F(TextRasterizerTest, DrawsTheGlyphsInTheirColourWhereTheLayoutPutsThem) {
    // An "H" at the right edge of a wide box: every inked pixel lies in the right part.
    const ve::TextLayout layout =
        ve::layoutText("H", font_.get(), {.width = 120, .hAlignment = ve::TextHAlignment::RIGHT});
    const auto bitmap = ve::rasterizeText(layout, font_.get(), {.color = kYellow});
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(bitmap->width, 120);
    EXPECT_EQ(bitmap->height, static_cast<int>(layout.height));
    // Without some ink the check below would also pass on a blank bitmap.
    EXPECT_GT(countPixels(*bitmap, kYellow), 20);
    for (int y = 0; y < bitmap->height; ++y) {
        for (int x = 0; x < static_cast<int>(layout.lines[0].x); ++x) {
            // A fatal assertion stops at the first stray pixel instead of reporting every one of
            // them.
            ASSERT_EQ(bitmap->pixel(x, y).a, 0) << x << "," << y;
        }
    }
}

TEST_F(TextRasterizerTest, AnOutlineRingsTheFillInItsOwnColour) {
    const ve::TextLayout plainLayout = ve::layoutText("O", font_.get(), {});
    // The outline width is given twice: here it makes the layout leave room, and in the draw
    // options below it makes the ring.
    const ve::TextLayout outlinedLayout = ve::layoutText("O", font_.get(), {.outlineWidth = 3});
    const auto plain = ve::rasterizeText(plainLayout, font_.get(), {.color = kYellow});
    const auto outlined = ve::rasterizeText(
        outlinedLayout, font_.get(), {.color = kYellow, .outlineWidth = 3, .outlineColor = kBrown});
    ASSERT_TRUE(plain && outlined);

    EXPECT_EQ(countPixels(*plain, kBrown), 0);
    EXPECT_GT(countPixels(*outlined, kBrown), 60);
    // The fill keeps its pixels: the ring lies outside it.
    EXPECT_NEAR(countPixels(*outlined, kYellow), countPixels(*plain, kYellow),
                countPixels(*plain, kYellow) * 0.1);
    // Along the middle row, from the left: transparent, ring, then fill.
    const int row = static_cast<int>(outlinedLayout.lines[0].baseline - font_->ascender() / 2);
    // -1 means not found yet, and it also keeps the scan from overwriting the first hit.
    int firstRing = -1;
    int firstFill = -1;
    for (int x = 0; x < outlined->width; ++x) {
        const ve::TextColor pixel = outlined->pixel(x, row);
        // Brown has red 90 and yellow 255, so a blend of the two between 120 and 240 counts as
        // neither.
        if (firstRing < 0 && pixel.a > 240 && pixel.r < 120) {
            firstRing = x;
        }
        if (firstFill < 0 && pixel.a > 240 && pixel.r > 240) {
            firstFill = x;
        }
    }
    ASSERT_GE(firstRing, 0);
    // The ring must be at least two pixels wide here. If no fill was found, firstFill is still -1
    // and this fails too.
    EXPECT_GT(firstFill, firstRing + 1);
}

TEST_F(TextRasterizerTest, TranslucentColourKeepsItsAlpha) {
    const ve::TextLayout layout = ve::layoutText("I", font_.get(), {});
    const auto bitmap = ve::rasterizeText(layout, font_.get(), {.color = {255, 255, 255, 128}});
    ASSERT_TRUE(bitmap.has_value());
    // Edge pixels are only partly covered and have less alpha, so the strongest pixel is compared:
    // it must reach exactly the 128 of the colour.
    int maxAlpha = 0;
    for (int y = 0; y < bitmap->height; ++y) {
        for (int x = 0; x < bitmap->width; ++x) {
            maxAlpha = std::max<int>(maxAlpha, bitmap->pixel(x, y).a);
        }
    }
    EXPECT_EQ(maxAlpha, 128);
}

}  // namespace
