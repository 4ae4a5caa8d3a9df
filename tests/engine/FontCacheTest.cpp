/*
 * Runs the font cache against real files in a temporary folder. The fixture starts each case with
 * new file and cache singletons and makes that folder the search path, so a relative name such as
 * "fonts/main_font.ttf" resolves to whatever the case has put there. The cases cover sharing by
 * name and size, metrics compared with FreeType's own, failed loads carried on into layout and
 * rasterizing, and the system font lookup.
 */
#include "engine/text/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"
#include "tests/support/TestFolder.h"

namespace {

// Must exist on the machine: copy_file throws when it is missing, so the cases that copy it fail
// instead of being skipped.
constexpr const char* kTestFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontCacheTest : public test_support::FolderTest {
protected:
    void SetUp() override {
        ve::FileUtils::resetInstance();
        ve::FontCache::resetInstance();
        std::filesystem::create_directories(folder_ / "fonts");
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
    }
    void TearDown() override {
        ve::FontCache::resetInstance();
        ve::FileUtils::resetInstance();
    }
    ve::FontCache* cache() { return ve::FontCache::getInstance(); }
};

TEST_F(FontCacheTest, TheGameFontResolvesThroughTheSearchPathsAndIsOpenedOncePerSize) {
    std::filesystem::copy_file(kTestFont, folder_ / "fonts" / "main_font.ttf");
    auto font = cache()->getFont("fonts/main_font.ttf", 16);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->path(), (folder_ / "fonts" / "main_font.ttf").string());
    EXPECT_EQ(cache()->getFont("fonts/main_font.ttf", 16), font);
    EXPECT_NE(cache()->getFont("fonts/main_font.ttf", 32), font);
}

// Linux lists each mapped region of the process on a line that ends with the file's path. The
// space before the path keeps a longer path with the same ending from matching.
size_t mappingsOf(const std::filesystem::path& file) {
    std::ifstream maps("/proc/self/maps");
    size_t count = 0;
    for (std::string line; std::getline(maps, line);) {
        count += line.ends_with(" " + file.string()) ? 1 : 0;
    }
    return count;
}

// The sizes of one file read one mapping of it, and measure as a face opened from the file.
TEST_F(FontCacheTest, EverySizeOfAFileSharesOneMappingAndMeasuresAsTheFileDoes) {
    const std::filesystem::path file = folder_ / "fonts" / "main_font.ttf";
    std::filesystem::copy_file(kTestFont, file);
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    std::vector<std::shared_ptr<ve::Font>> fonts;
    for (const float size : {9.0f, 16.0f, 41.5f}) {
        SCOPED_TRACE(size);
        fonts.push_back(cache()->getFont("fonts/main_font.ttf", size));
        ASSERT_NE(fonts.back(), nullptr);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
        // FreeType takes sizes in 1/64 point, so 41.5 becomes 2656. At 72 dpi a point is one
        // pixel, and the width of 0 means "same as the height". The metrics come back in 1/64
        // pixel, hence the divisions by 64.
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
        EXPECT_EQ(fonts.back()->ascender(), face->size->metrics.ascender / 64.0f);
        EXPECT_EQ(fonts.back()->descender(), face->size->metrics.descender / 64.0f);
        EXPECT_EQ(fonts.back()->lineHeight(), face->size->metrics.height / 64.0f);
        FT_Load_Char(face, U'Ж', FT_LOAD_DEFAULT);
        EXPECT_EQ(fonts.back()->glyph(U'Ж').advance, face->glyph->advance.x / 64.0f);
        // Closed before the mappings are counted, as FreeType may map the file for this reference
        // face too.
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    EXPECT_EQ(mappingsOf(file), 1u);
    // The test's own pointers go first: one still held would keep its font, and with it the
    // mapping, alive after removeAll.
    fonts.clear();
    cache()->removeAll();
    EXPECT_EQ(mappingsOf(file), 0u) << "the mapping goes with the last font of the file";
}

TEST_F(FontCacheTest, MissingOrCorruptFontIsLoggedOnceAndYieldsNothingToDraw) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // first lookup.
    std::ofstream(folder_ / "fonts" / "broken.ttf") << "not a font at all";
    ve::ScopedLogCapture log;
    for (const char* name : {"fonts/missing.ttf", "fonts/broken.ttf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache()->getFont(name, 16), nullptr);
        EXPECT_EQ(cache()->getFont(name, 16), nullptr);
        // Two requests but one message: the second failure has to come back silently.
        EXPECT_EQ(log.count(name), 1u);

        // The font passed here is null, and the layout must still come back empty, with width 0
        // and not the 100 allowed.
        const ve::TextLayout layout =
            ve::layoutText("Hello", cache()->getFont(name, 16).get(), {.width = 100});
        EXPECT_TRUE(layout.empty());
        EXPECT_EQ(layout.width, 0);
        EXPECT_EQ(layout.textHeight, 0);
        EXPECT_FALSE(ve::rasterizeText(layout, nullptr, {}).has_value());
    }
}

TEST_F(FontCacheTest, TheDeveloperLabelsFindASystemFont) {
    EXPECT_FALSE(ve::FontCache::findSystemFontPath().empty());
    auto font = cache()->getSystemFont(12);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->lineHeight(), 12);
}

}  // namespace
