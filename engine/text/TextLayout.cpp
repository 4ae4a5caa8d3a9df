/*
 * Turns UTF-8 text into lines and glyph positions inside a box. layoutText decodes the text,
 * splits it into paragraphs, wraps them when the box has a width, and measures the lines to settle
 * the box size. Glyphs are placed last, because alignment needs the final box. Wrapping goes by
 * the sums of LineMeasure while placement adds up kerning and advances itself, so the two must
 * stay in step, or lines would overrun the width they were broken for.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

namespace ve {
namespace {

bool isSpace(char32_t codePoint) {
    return codePoint == U' ' || codePoint == U'\t';
}

// Advance widths along one line, kerning included.
class LineMeasure {
public:
    explicit LineMeasure(Font& font) : font_(font) {}

    // Kerning goes in before the second and each later glyph, as it belongs to a pair. The
    // previous glyph is held by pointer while the next one is fetched, so a reference from Font
    // must stay valid across further glyph calls.
    float width(const std::u32string& line) const {
        float width = 0;
        const Glyph* previous = nullptr;
        for (char32_t codePoint : line) {
            const Glyph& glyph = font_.glyph(codePoint);
            if (previous) {
                width += font_.kerning(*previous, glyph);
            }
            width += glyph.advance;
            previous = &glyph;
        }
        return width;
    }

    // Spaces at the end of a line take no room: "ab  " measures the same as "ab", so they neither
    // force a break nor shift a centred or right-aligned line.
    float widthWithoutTrailingSpaces(const std::u32string& line) const {
        size_t end = line.size();
        while (end > 0 && isSpace(line[end - 1])) {
            --end;
        }
        return width(line.substr(0, end));
    }

private:
    Font& font_;
};

// Starting with one empty paragraph means "a\n" gives two, "a" and an empty one, and blank lines
// keep their height. Dropping "\r" makes "\r\n" a single break, and a tab becomes one space.
std::vector<std::u32string> splitParagraphs(const std::u32string& text) {
    std::vector<std::u32string> paragraphs(1);
    for (char32_t codePoint : text) {
        if (codePoint == U'\n') {
            paragraphs.emplace_back();
        } else if (codePoint != U'\r') {
            paragraphs.back().push_back(codePoint == U'\t' ? U' ' : codePoint);
        }
    }
    return paragraphs;
}

// Words keep the spaces in front of them, so joining them gives the paragraph back.
std::vector<std::u32string> splitWords(const std::u32string& paragraph) {
    // A word is closed at a non-space followed by a space or the end: "a  b " gives "a", "  b" and
    // " ". Spaces left at the end form a last piece of their own, and an empty paragraph gives no
    // words.
    std::vector<std::u32string> words;
    std::u32string current;
    for (size_t index = 0; index < paragraph.size(); ++index) {
        current.push_back(paragraph[index]);
        const bool wordEnds = !isSpace(paragraph[index]) &&
                              (index + 1 == paragraph.size() || isSpace(paragraph[index + 1]));
        if (wordEnds) {
            words.push_back(std::move(current));
            // A moved-from string has unspecified contents, so it is emptied before the next word
            // is collected.
            current.clear();
        }
    }
    if (!current.empty()) {
        words.push_back(std::move(current));
    }
    return words;
}

std::u32string withoutLeadingSpaces(const std::u32string& text) {
    size_t start = 0;
    while (start < text.size() && isSpace(text[start])) {
        ++start;
    }
    return text.substr(start);
}

// Cuts a word that fits on no line into pieces that do, at least one character each.
std::vector<std::u32string> breakLongWord(const std::u32string& word, const LineMeasure& measure,
                                          float maxWidth) {
    // Characters are added until the next one would overflow. With glyphs 10 wide, no kerning and
    // a limit of 25, "abcde" becomes "ab", "cd" and "e". A character is accepted unmeasured into
    // an empty piece, so even a limit of 0 gives one character per piece and no empty pieces.
    std::vector<std::u32string> pieces;
    std::u32string piece;
    for (char32_t codePoint : word) {
        std::u32string longer = piece + codePoint;
        if (!piece.empty() && measure.width(longer) > maxWidth) {
            pieces.push_back(piece);
            piece = std::u32string(1, codePoint);
        } else {
            piece = std::move(longer);
        }
    }
    if (!piece.empty()) {
        pieces.push_back(piece);
    }
    return pieces;
}

std::vector<std::u32string> wrapParagraph(const std::u32string& paragraph,
                                          const LineMeasure& measure, float maxWidth) {
    std::vector<std::u32string> lines;
    std::u32string line;
    for (const std::u32string& word : splitWords(paragraph)) {
        const std::u32string candidate = line + word;
        // An empty line takes a word of any width, and the check further down cuts it if needed.
        // This also keeps the indent of a paragraph whose first word fits.
        if (line.empty() || measure.widthWithoutTrailingSpaces(candidate) <= maxWidth) {
            line = candidate;
        } else {
            lines.push_back(line);
            // The spaces between the two words are used up by the break, so the new line starts
            // flush with its edge.
            line = withoutLeadingSpaces(word);
        }
        if (measure.widthWithoutTrailingSpaces(line) > maxWidth) {
            // The caller keeps maxWidth at 0 or more, so a line that is too wide holds at least
            // one non-space character and there is always a last piece. That piece stays open as
            // the current line for the next word to join, and the earlier ones are finished lines.
            std::vector<std::u32string> pieces =
                breakLongWord(withoutLeadingSpaces(line), measure, maxWidth);
            line = pieces.back();
            pieces.pop_back();
            lines.insert(lines.end(), pieces.begin(), pieces.end());
        }
    }
    // This also runs for an empty paragraph, which becomes one empty line.
    lines.push_back(line);
    return lines;
}

// The share of the free space that goes before the content: with 30 pixels free, CENTER moves a
// line by 15 and RIGHT by 30.
float alignmentShare(TextHAlignment alignment) {
    switch (alignment) {
        case TextHAlignment::LEFT:
            return 0;
        case TextHAlignment::CENTER:
            return 0.5f;
        case TextHAlignment::RIGHT:
            return 1;
    }
    return 0;
}

float alignmentShare(TextVAlignment alignment) {
    switch (alignment) {
        case TextVAlignment::TOP:
            return 0;
        case TextVAlignment::CENTER:
            return 0.5f;
        case TextVAlignment::BOTTOM:
            return 1;
    }
    return 0;
}

}  // namespace

TextLayout layoutText(std::string_view text, Font* font, const TextLayoutOptions& options) {
    TextLayout layout;
    if (!font || text.empty()) {
        layout.width = font ? std::max(options.width, 0.0f) : 0;
        layout.height = font ? std::max(options.height, 0.0f) : 0;
        return layout;
    }
    const LineMeasure measure(*font);
    const float outline = std::max(0.0f, options.outlineWidth);
    // The outline takes room on both sides: a box 100 wide with an outline of 3 leaves 94 for the
    // text. An outline too wide for the box makes this negative, and it is raised to 0 before
    // wrapping.
    const float wrapWidth = options.width - 2 * outline;

    std::vector<std::u32string> lines;
    for (const std::u32string& paragraph : splitParagraphs(decodeUtf8(text))) {
        if (options.width > 0) {
            std::vector<std::u32string> wrapped =
                wrapParagraph(paragraph, measure, std::max(wrapWidth, 0.0f));
            lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        } else {
            lines.push_back(paragraph);
        }
    }

    layout.lineHeight = options.lineHeight > 0 ? options.lineHeight : font->lineHeight();
    float widest = 0;
    std::vector<float> lineWidths;
    for (const std::u32string& line : lines) {
        lineWidths.push_back(measure.widthWithoutTrailingSpaces(line));
        widest = std::max(widest, lineWidths.back());
    }
    const float linesHeight = layout.lineHeight * static_cast<float>(lines.size());
    // The text is rounded up before the outline room is added, so a fraction of a pixel is not cut
    // off: a widest line of 40.3 with an outline of 2 gives 41 + 4 = 45.
    layout.textWidth = std::ceil(widest) + 2 * outline;
    layout.textHeight = std::ceil(linesHeight) + 2 * outline;
    layout.width = options.width > 0 ? options.width : layout.textWidth;
    layout.height = options.height > 0 ? options.height : layout.textHeight;

    const float innerWidth = layout.width - 2 * outline;
    const float innerHeight = layout.height - 2 * outline;
    // Text taller than a fixed box makes the free space negative: centred text then sticks out at
    // both ends and bottom-aligned text at the top. The floor keeps the shift a whole number of
    // pixels.
    const float top =
        outline + std::floor((innerHeight - linesHeight) * alignmentShare(options.vAlignment));
    // A line taller or shorter than the font's own keeps its glyphs centred in it.
    const float baselineInLine =
        std::round((layout.lineHeight - font->lineHeight()) / 2 + font->ascender());

    for (size_t index = 0; index < lines.size(); ++index) {
        TextLine line;
        line.width = lineWidths[index];
        line.x =
            outline + std::floor((innerWidth - line.width) * alignmentShare(options.hAlignment));
        // With a line height of 30, a font height of 20 and an ascender of 15, the baseline lies 5
        // + 15 = 20 below the top of its line. The second line of a top-aligned text without
        // outline then has it at 30 + 20 = 50.
        line.baseline = top + layout.lineHeight * static_cast<float>(index) + baselineInLine;
        // The glyphs of all lines share one array, and each line marks its own stretch by start
        // and count.
        line.firstGlyph = layout.glyphs.size();
        float pen = line.x;
        const Glyph* previous = nullptr;
        for (char32_t codePoint : lines[index]) {
            const Glyph& glyph = font->glyph(codePoint);
            if (previous) {
                pen += font->kerning(*previous, glyph);
            }
            // Spaces are placed like other characters, trailing ones included, so the count
            // matches the characters of the line although its width leaves the trailing spaces
            // out.
            layout.glyphs.push_back(PlacedGlyph{codePoint, pen, line.baseline});
            pen += glyph.advance;
            previous = &glyph;
        }
        line.glyphCount = layout.glyphs.size() - line.firstGlyph;
        layout.lines.push_back(line);
    }
    return layout;
}

}  // namespace ve
