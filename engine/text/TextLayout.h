#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ve {

class Font;

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextLayoutOptions {
    // The box the text is laid out in, pixels. A width of 0 means no wrapping and a box as wide as
    // the longest line; a height of 0 means a box as tall as the lines.
    float width = 0;
    float height = 0;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    // Distance between baselines; 0 means the font's own.
    float lineHeight = 0;
    // Room kept free on every side of the text for an outline of this width.
    float outlineWidth = 0;
};

// A character at its place: the pen position on the baseline, in box pixels from the top left.
struct PlacedGlyph {
    char32_t codePoint = 0;
    float x = 0;
    float baseline = 0;
};

struct TextLine {
    float x = 0;  // left edge of the line in the box
    float baseline = 0;
    float width = 0;  // advance width, trailing spaces left out
    size_t firstGlyph = 0;
    size_t glyphCount = 0;
};

struct TextLayout {
    // The box: the bitmap's size.
    float width = 0;
    float height = 0;
    // The text's own size: the widest line and all lines, plus the outline room on both sides.
    float textWidth = 0;
    float textHeight = 0;
    float lineHeight = 0;
    std::vector<TextLine> lines;
    std::vector<PlacedGlyph> glyphs;

    bool empty() const { return lines.empty(); }
};

// Breaks a UTF-8 text into lines at "\n" and, when the box has a width, between words (a word too
// long for a line is broken between characters), then aligns the lines in the box. An empty text
// has no lines and the box alone; a null font (one that failed to load) gives an empty 0 × 0
// layout.
TextLayout layoutText(std::string_view text, Font* font, const TextLayoutOptions& options);

}  // namespace ve
