/*
 * Checks that fonts are found through the search paths, shared per path and size, and fail
 * quietly. The cache resolves names through FileUtils, so the fixture resets both singletons and
 * points the search path at the test's folder. A font that can't be loaded is a null pointer,
 * which the layout accepts and turns into an empty result.
 */
#include "engine/text/FontCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRasterizer.h"
#include "tests/support/TestFolder.h"

namespace {

// This font must be installed on the machine: copying it throws, and so fails the test, when it is
// absent.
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
    // The same name and size give back the same object, while size 32 gets one of its own.
    EXPECT_EQ(cache()->getFont("fonts/main_font.ttf", 16), font);
    EXPECT_NE(cache()->getFont("fonts/main_font.ttf", 32), font);
}

TEST_F(FontCacheTest, MissingOrCorruptFontIsLoggedOnceAndYieldsNothingToDraw) {
    std::ofstream(folder_ / "fonts" / "broken.ttf") << "not a font at all";
    ve::ScopedLogCapture log;
    for (const char* name : {"fonts/missing.ttf", "fonts/broken.ttf"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache()->getFont(name, 16), nullptr);
        // The failure is remembered as well: the second request is null again and adds no second
        // log line.
        EXPECT_EQ(cache()->getFont(name, 16), nullptr);
        EXPECT_EQ(log.count(name), 1u);

        // The null font goes straight into the layout, as it would for a caller that doesn't
        // check, and text without a font takes no space and gives no image.
        const ve::TextLayout layout =
            ve::layoutText("Hello", cache()->getFont(name, 16).get(), {.width = 100});
        EXPECT_TRUE(layout.empty());
        EXPECT_EQ(layout.width, 0);
        EXPECT_EQ(layout.textHeight, 0);
        EXPECT_FALSE(ve::rasterizeText(layout, nullptr, {}).has_value());
    }
}

// Depends on the machine having a system font that the search can find.
TEST_F(FontCacheTest, TheDeveloperLabelsFindASystemFont) {
    EXPECT_FALSE(ve::FontCache::findSystemFontPath().empty());
    auto font = cache()->getSystemFont(12);
    ASSERT_NE(font, nullptr);
    EXPECT_GT(font->lineHeight(), 12);
}

}  // namespace
