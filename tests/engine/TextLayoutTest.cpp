/*
 * Checks how text is turned into placed glyphs and lines: measured size, line breaks, wrapping,
 * UTF-8 decoding, alignment in a box, line height and room for an outline. Many expected values
 * are taken by laying out a piece of text alone and comparing it with the same piece inside a
 * longer text, so they do not depend on pixel numbers of the font. The fixture opens the font from
 * a freshly reset cache before a test and resets the cache after it, and the alignment cases run
 * on the same fixture with parameters.
 */
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/text/Font.h"
#include "engine/text/FontCache.h"
#include "engine/text/Utf8.h"

namespace {

// An absolute path, so the font must be installed there. If SetUp gets no font, its fatal
// assertion keeps the test body from running.
constexpr const char* kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::FontCache::resetInstance();
        font_ = ve::FontCache::getInstance()->getFont(kTestFont, 20);
        ASSERT_NE(font_, nullptr);
    }
    void TearDown() override { ve::FontCache::resetInstance(); }

    // The layout borrows the font, and font_ stays the owner. Without options no wrapping width is
    // set, which is what lets lineWidth measure a phrase as a single line.
    ve::TextLayout layout(const std::string& text, ve::TextLayoutOptions options = {}) {
        return ve::layoutText(text, font_.get(), options);
    }
    // Only the first line counts, and at() throws when there is none, so the text must not be
    // empty.
    float lineWidth(const std::string& text) { return layout(text).lines.at(0).width; }

    std::shared_ptr<ve::Font> font_;
};

TEST_F(TextLayoutTest, SameTextAndSizeMeasureTheSameEvenWithAFreshCache) {
    const ve::TextLayout first = layout("Score: 1234");
    // font_ holds its own share of the first font, so it can still be asked for its line height
    // below, after the cache it came from is gone.
    ve::FontCache::resetInstance();
    auto reopened = ve::FontCache::getInstance()->getFont(kTestFont, 20);
    const ve::TextLayout second = ve::layoutText("Score: 1234", reopened.get(), {});

    EXPECT_GT(first.textWidth, 50);
    EXPECT_EQ(first.textWidth, second.textWidth);
    EXPECT_EQ(first.textHeight, second.textHeight);
    // The text size is rounded up to whole pixels, while the line height of the font may be a
    // fraction.
    EXPECT_EQ(first.textHeight, std::ceil(font_->lineHeight()));
    EXPECT_EQ(first.width, first.textWidth);

    auto larger = ve::FontCache::getInstance()->getFont(kTestFont, 40);
    // Going from size 20 to 40 about doubles the width. The factor 1.8 instead of 2 leaves room
    // for rounding.
    EXPECT_GT(ve::layoutText("Score: 1234", larger.get(), {}).textWidth, first.textWidth * 1.8f);
}

TEST_F(TextLayoutTest, LineBreaksMakeLinesAndKeepEmptyOnes) {
    const ve::TextLayout lines = layout("first\n\nthird line");
    ASSERT_EQ(lines.lines.size(), 3u);
    // The empty line between the two breaks keeps its own entry, with no glyphs in it.
    EXPECT_EQ(lines.lines[1].glyphCount, 0u);
    // Two line heights between the first and third baseline show that the empty line takes its
    // full height.
    EXPECT_FLOAT_EQ(lines.lines[2].baseline - lines.lines[0].baseline, 2 * lines.lineHeight);
    // The widest line decides the width of the whole text.
    EXPECT_EQ(lines.textWidth, std::ceil(lineWidth("third line")));
    EXPECT_EQ(lines.textHeight, std::ceil(3 * font_->lineHeight()));
}

TEST_F(TextLayoutTest, WrapsBetweenWordsWithinTheWidth) {
    // The extra pixel makes sure that the three words fit on one line, while a fourth word still
    // does not.
    const float width = std::ceil(lineWidth("catch the wasp")) + 1;
    const ve::TextLayout wrapped = layout("catch the wasp now", {.width = width});

    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].width, lineWidth("catch the wasp"));
    EXPECT_EQ(wrapped.lines[1].width, lineWidth("now"));
    // The space at the break belongs to no line.
    EXPECT_EQ(wrapped.glyphs[wrapped.lines[1].firstGlyph].codePoint, U'n');
    // A given width is reported as the box width, although both lines are narrower.
    EXPECT_EQ(wrapped.width, width);
    for (const ve::TextLine& line : wrapped.lines) {
        EXPECT_LE(line.width, width);
    }
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxIsBrokenBetweenCharacters) {
    const float width = std::ceil(lineWidth("abc")) + 1;
    const ve::TextLayout wrapped = layout("abcdefgh", {.width = width});
    // The box holds about three letters and the word has no space, so its eight letters need three
    // lines or more.
    ASSERT_GE(wrapped.lines.size(), 3u);
    size_t glyphs = 0;
    for (const ve::TextLine& line : wrapped.lines) {
        EXPECT_LE(line.width, width);
        EXPECT_GE(line.glyphCount, 1u);
        glyphs += line.glyphCount;
    }
    // The sum shows that no letter is lost or doubled where the word is broken.
    EXPECT_EQ(glyphs, 8u);
}

TEST_F(TextLayoutTest, RussianTextIsDecodedAndWrapped) {
    const std::string text = "Поймай осу";
    // Six letters, a space and three letters. Each Cyrillic letter takes two bytes, so counting
    // bytes would give 19 instead of 10.
    ASSERT_EQ(ve::decodeUtf8(text).size(), 10u);
    const ve::TextLayout single = layout(text);
    ASSERT_EQ(single.glyphs.size(), 10u);
    for (const ve::PlacedGlyph& glyph : single.glyphs) {
        // Index 0 is the missing-glyph box of a TrueType font, so any other index means the font
        // really has the character.
        EXPECT_NE(font_->glyph(glyph.codePoint).index, 0u) << static_cast<int>(glyph.codePoint);
    }
    const ve::TextLayout wrapped = layout(text, {.width = std::ceil(lineWidth("Поймай")) + 1});
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.glyphs[wrapped.lines[1].firstGlyph].codePoint, U'о');
}

TEST_F(TextLayoutTest, MalformedUtf8BecomesReplacementMarks) {
    // The literal is split because b is a hex digit: written in one piece, the escape would
    // swallow it.
    EXPECT_EQ(ve::decodeUtf8("a\xFF"
                             "b"),
              U"a\uFFFDb");
    EXPECT_EQ(ve::decodeUtf8("\xD0"), U"\uFFFD");            // cut short
    // Each bad byte gets its own mark: 0xC0 can start no valid sequence, and 0xAF is then a
    // continuation byte without a start.
    EXPECT_EQ(ve::decodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");  // overlong
    EXPECT_EQ(ve::decodeUtf8("\xF0\x9F\x90\x9D"), U"\U0001F41D");
}

// A share is the part of the free space that lies before the text: 0 puts it at the left or top,
// 0.5 in the middle, 1 at the right or bottom.
struct AlignmentCase {
    ve::TextHAlignment horizontal;
    ve::TextVAlignment vertical;
    float horizontalShare;
    float verticalShare;
};

class TextAlignmentTest : public TextLayoutTest,
                          public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignmentTest, PlacesTheLinesInTheBox) {
    const AlignmentCase& alignment = GetParam();
    const ve::TextLayout aligned = layout("wide line\nab", {.width = 200,
                                                            .height = 100,
                                                            .hAlignment = alignment.horizontal,
                                                            .vAlignment = alignment.vertical});
    ASSERT_EQ(aligned.lines.size(), 2u);
    EXPECT_EQ(aligned.width, 200);
    EXPECT_EQ(aligned.height, 100);
    for (const ve::TextLine& line : aligned.lines) {
        EXPECT_EQ(line.x, std::floor((200 - line.width) * alignment.horizontalShare));
        EXPECT_EQ(aligned.glyphs[line.firstGlyph].x, line.x);
    }
    const float linesHeight = 2 * aligned.lineHeight;
    const float top = std::floor((100 - linesHeight) * alignment.verticalShare);
    // The first baseline lies one ascender below the top of the block of lines. One pixel of
    // difference is allowed for rounding.
    EXPECT_NEAR(aligned.lines[0].baseline, top + font_->ascender(), 1.0f);
}

// The last case mixes right with top, so an axis that took its share from the other one would be
// noticed.
INSTANTIATE_TEST_SUITE_P(
    AllAlignments, TextAlignmentTest,
    ::testing::Values(AlignmentCase{ve::TextHAlignment::LEFT, ve::TextVAlignment::TOP, 0, 0},
                      AlignmentCase{ve::TextHAlignment::CENTER, ve::TextVAlignment::CENTER, 0.5f,
                                    0.5f},
                      AlignmentCase{ve::TextHAlignment::RIGHT, ve::TextVAlignment::BOTTOM, 1, 1},
                      AlignmentCase{ve::TextHAlignment::RIGHT, ve::TextVAlignment::TOP, 1, 0}));

TEST_F(TextLayoutTest, LineHeightAndOutlineRoomChangeTheMeasuredSize) {
    const ve::TextLayout spaced = layout("a\nb\nc", {.lineHeight = 30});
    // Three lines of 30 give 90 whatever the font's own line height is.
    EXPECT_EQ(spaced.textHeight, 90);
    EXPECT_FLOAT_EQ(spaced.lines[1].baseline - spaced.lines[0].baseline, 30);

    const ve::TextLayout plain = layout("Nectar");
    const ve::TextLayout outlined = layout("Nectar", {.outlineWidth = 2});
    // An outline of 2 needs room on both sides, so each dimension grows by 2 + 2 = 4 and the line
    // starts at x = 2.
    EXPECT_EQ(outlined.textWidth, plain.textWidth + 4);
    EXPECT_EQ(outlined.textHeight, plain.textHeight + 4);
    EXPECT_EQ(outlined.lines[0].x, 2);
}

TEST_F(TextLayoutTest, EmptyTextHasNoLinesAndTheGivenBox) {
    // Only the width is given, so it stays 50 while the height falls back to that of the text,
    // which is 0.
    const ve::TextLayout empty = layout("", {.width = 50});
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.width, 50);
    EXPECT_EQ(empty.height, 0);
    EXPECT_EQ(empty.textWidth, 0);
}

}  // namespace
