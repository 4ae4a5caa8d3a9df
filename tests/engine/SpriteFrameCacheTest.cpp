/*
 * Loads small texture-packer sheets from a temporary folder and checks the frames that the cache
 * makes of them, how they are looked up and removed, and how faulty sheets are turned down. The
 * sheet texts are put together by sheetText and format2Frame, then read back through the cache,
 * which brings in the texture they name. Broken sheets run as parameters through one test body
 * that expects no frames and a telling log entry. The caches are singletons, so they are reset
 * after each test.
 */
#include "engine/textures/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "TestAssets.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/textures/TextureCache.h"

namespace {

using ve::SpriteFrameCache;
using velmora_test::format2Frame;
using velmora_test::sheetText;
using velmora_test::TestAssetFolder;

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheet names its texture as plain "sheet.png", so the image has to lie beside the
        // plist in Textures/HD.
        assets.writePng("Textures/HD/sheet.png", 64, 32);
        assets.writeText("Textures/HD/sheet.plist",
                         sheetText(2, "sheet.png",
                                   format2Frame("leaf.png", "{{2,3},{20,10}}", "{1,-2}", false,
                                                "{{6,4},{20,10}}", "{30,14}") +
                                       format2Frame("stem.png", "{{30,0},{8,16}}", "{0,0}", true,
                                                    "{{0,0},{8,16}}", "{8,16}")));
    }
    void TearDown() override {
        SpriteFrameCache::resetInstance();
        ve::TextureCache::resetInstance();
        // No test here runs a frame loop, so the pool is emptied by hand, or autoreleased frames
        // and textures would reach into the next test.
        ve::AutoreleasePool::getInstance()->clear();
    }
    TestAssetFolder assets;
    // Fetched anew for each test: GoogleTest builds a new fixture every time, and TearDown resets
    // the instance this points to.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, FramesKeepRectangleOffsetAndOriginalSize) {
    ASSERT_TRUE(cache->addSpriteFramesWithFile("Textures/HD/sheet.plist"));
    ve::SpriteFrame* leaf = cache->getSpriteFrameByName("leaf.png");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->getRect(), ve::Rect(2, 3, 20, 10));
    EXPECT_EQ(leaf->getOffset(), ve::Vec2(1, -2));
    EXPECT_EQ(leaf->getOriginalSize(), ve::Size(30, 14));
    EXPECT_FALSE(leaf->isRotated());
    EXPECT_EQ(leaf->getTexture()->getContentSize(), ve::Size(64, 32));

    ve::SpriteFrame* stem = cache->getSpriteFrameByName("stem.png");
    ASSERT_NE(stem, nullptr);
    EXPECT_TRUE(stem->isRotated());
    // The size stays that of the upright picture, 8 x 16, though the frame covers 16 x 8 pixels of
    // the sheet.
    EXPECT_EQ(stem->getRect().size, ve::Size(8, 16));
    EXPECT_EQ(stem->getTexture(), leaf->getTexture());
}

TEST_F(SpriteFrameCacheTest, FormatThreeSheetsReadTheirOwnKeysAndAliases) {
    // This plist lies at the root of the folder, not beside the image, so it gives the texture's
    // path from the search root. Format 3 uses other key names than format 2, such as textureRect
    // for frame and spriteSourceSize for sourceSize.
    assets.writeText("v3.plist",
                     sheetText(3, "Textures/HD/sheet.png",
                               "<key>bug.png</key><dict>"
                               "<key>aliases</key><array><string>bug_alias.png</string></array>"
                               "<key>spriteOffset</key><string>{2,1}</string>"
                               "<key>spriteSize</key><string>{12,6}</string>"
                               "<key>spriteSourceSize</key><string>{16,10}</string>"
                               "<key>textureRect</key><string>{{4,4},{12,6}}</string>"
                               "<key>textureRotated</key><true/></dict>"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("v3.plist"));
    ve::SpriteFrame* bug = cache->getSpriteFrameByName("bug.png");
    ASSERT_NE(bug, nullptr);
    EXPECT_EQ(bug->getRect(), ve::Rect(4, 4, 12, 6));
    EXPECT_EQ(bug->getOffset(), ve::Vec2(2, 1));
    EXPECT_EQ(bug->getOriginalSize(), ve::Size(16, 10));
    EXPECT_TRUE(bug->isRotated());
    // An alias leads to the very same frame object, not to a copy with equal values.
    EXPECT_EQ(cache->getSpriteFrameByName("bug_alias.png"), bug);
}

TEST_F(SpriteFrameCacheTest, UnknownFrameIsNullAndLogged) {
    ve::ScopedLogCapture log;
    cache->addSpriteFramesWithFile("Textures/HD/sheet.plist");
    EXPECT_EQ(cache->getSpriteFrameByName("missing.png"), nullptr);
    EXPECT_TRUE(log.contains("missing.png"));
}

// One sheet that must be refused. The members are bare pointers, so longer texts are kept in the
// namespace-scope strings below, which outlive the parameters.
struct BadSheet {
    const char* name;
    const char* text;  // null: the file is not written
    const char* logged;
};

// The inherited SetUp has already written a valid sheet.png into Textures/HD, so a sheet placed
// there cannot fail for want of its texture.
class BadSheetTest : public SpriteFrameCacheTest, public ::testing::WithParamInterface<BadSheet> {};

TEST_P(BadSheetTest, LoadsNoFramesAndLogsTheName) {
    const BadSheet& sheet = GetParam();
    if (sheet.text != nullptr) {
        assets.writeText(sheet.name, sheet.text);
    }
    ve::ScopedLogCapture log;
    EXPECT_FALSE(cache->addSpriteFramesWithFile(sheet.name));
    // A refused sheet must leave nothing behind, not even the frames read before the fault was
    // found.
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_TRUE(log.contains(sheet.logged)) << sheet.name;
}

// Well formed apart from the texture's name, so the lookup of the image is the step that fails.
const std::string kMissingTextureSheet =
    sheetText(2, "nowhere.png",
              format2Frame("a.png", "{{0,0},{4,4}}", "{0,0}", false, "{{0,0},{4,4}}", "{4,4}"));

// Builds a valid sheet and swaps only its format element, so nothing else can cause the refusal.
// The search text must match what sheetText writes for format 2: if it were not found, replace
// would get npos and throw std::out_of_range.
std::string withFormat(const std::string& formatElement) {
    std::string text =
        sheetText(2, "sheet.png",
                  format2Frame("a.png", "{{0,0},{4,4}}", "{0,0}", false, "{{0,0},{4,4}}", "{4,4}"));
    const size_t start = text.find("<integer>2</integer>");
    return text.replace(start, std::strlen("<integer>2</integer>"), formatElement);
}

// 1e999 is beyond the range of a double and reads as infinity, which the expected log line quotes
// as "inf".
const std::string kInfiniteFormatSheet = withFormat("<real>1e999</real>");
// A whole number, but above 2147483647, the largest 32-bit int.
const std::string kHugeFormatSheet = withFormat("<integer>99999999999</integer>");
// NaN makes every ordered comparison false, so a check that only rejects values too small or too
// large would let it pass.
const std::string kNaNFormatSheet = withFormat("<real>nan</real>");
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int time = 0; time < times; ++time) {
        result += text;
    }
    return result;
}

// 50000 nested arrays against a limit of 256: a reader that recursed without a limit could run out
// of stack here.
const std::string kDeepSheet = "<plist><dict><key>frames</key>" + repeated("<array>", 50000) +
                               repeated("</array>", 50000) + "</dict></plist>";

// The three sheets with an odd format lie beside sheet.png so that their texture can be found. The
// rows for the missing texture and the bad formats expect the log to give the cause, not just the
// sheet's name.
INSTANTIATE_TEST_SUITE_P(
    Sheets, BadSheetTest,
    ::testing::Values(
        BadSheet{"absent.plist", nullptr, "absent.plist"},
        BadSheet{"corrupt.plist", "<plist><dict><key>frames", "corrupt.plist"},
        BadSheet{"noframes.plist", "<plist><dict></dict></plist>", "noframes.plist"},
        BadSheet{"texture.plist", kMissingTextureSheet.c_str(), "nowhere.png"},
        BadSheet{"Textures/HD/infinite.plist", kInfiniteFormatSheet.c_str(),
                 "format \"inf\" is not a whole number"},
        BadSheet{"Textures/HD/huge.plist", kHugeFormatSheet.c_str(), "is not a whole number"},
        BadSheet{"Textures/HD/nan.plist", kNaNFormatSheet.c_str(), "is not a whole number"},
        BadSheet{"deep.plist", kDeepSheet.c_str(), "nested deeper than 256"}));

// "good.png" fills the texture exactly, so touching the edge is allowed. "empty.png" has no width,
// "beyond.png" reaches x = 40 + 30 = 70 of 64, and "tall.png" turned covers 8 x 48 where only 32
// rows exist. "broken.png" has a string where a dictionary belongs.
TEST_F(SpriteFrameCacheTest, FramesThatDoNotLieInTheTextureAreSkippedByName) {
    // The texture is 64 x 32; "tall.png" fits only as drawn, not turned as its flag says.
    assets.writeText("Textures/HD/odd.plist",
                     sheetText(2, "sheet.png",
                               format2Frame("good.png", "{{0,0},{64,32}}", "{0,0}", false,
                                            "{{0,0},{64,32}}", "{64,32}") +
                                   format2Frame("empty.png", "{{0,0},{0,10}}", "{0,0}", false,
                                                "{{0,0},{0,10}}", "{0,10}") +
                                   format2Frame("beyond.png", "{{40,20},{30,10}}", "{0,0}", false,
                                                "{{0,0},{30,10}}", "{30,10}") +
                                   format2Frame("tall.png", "{{0,0},{48,8}}", "{0,0}", true,
                                                "{{0,0},{48,8}}", "{48,8}") +
                                   "<key>broken.png</key><string>{{0,0},{4,4}}</string>"));
    ve::ScopedLogCapture log;
    // Skipped entries do not make the load fail as long as a usable frame remains, as "good.png"
    // does here.
    EXPECT_TRUE(cache->addSpriteFramesWithFile("Textures/HD/odd.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_TRUE(cache->hasSpriteFrame("good.png"));
    for (const char* skipped : {"empty.png", "beyond.png", "tall.png", "broken.png"}) {
        EXPECT_FALSE(cache->hasSpriteFrame(skipped));
        EXPECT_TRUE(log.contains(std::string("frame ") + skipped)) << skipped;
    }
}

TEST_F(SpriteFrameCacheTest, RemovingASheetDropsItsFramesOnly) {
    cache->addSpriteFramesWithFile("Textures/HD/sheet.plist");
    ve::Texture2D* texture = ve::TextureCache::getInstance()->addImage("Textures/HD/sheet.png");
    // This frame uses the sheet's own image but was added by hand, so the test shows that removal
    // goes by the sheet a frame came from, not by its texture.
    cache->addSpriteFrame(ve::SpriteFrame::createWithTexture(texture, {0, 0, 4, 4}), "own.png");
    cache->removeSpriteFramesFromFile("Textures/HD/sheet.plist");
    EXPECT_FALSE(cache->hasSpriteFrame("leaf.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("own.png"));
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("Textures/HD/sheet.plist"));
}

}  // namespace
