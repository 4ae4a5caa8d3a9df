/*
 * Checks that labels and text widgets take their size from a real font, report a missing one and
 * draw their text as a single textured quad. The fixture skips its tests when the font cannot be
 * loaded. Sizes are compared with one another rather than with fixed pixel values where the font
 * decides them.
 */
#include "engine/nodes/Label.h"

#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/null/NullRenderDevice.h"
#include "engine/text/FontCache.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class LabelTest : public ve::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Loading the font here decides whether the test body runs at all. After a skip, TearDown
        // is still called.
        if (ve::FontCache::getInstance()->getFont(kFont, 20) == nullptr) {
            GTEST_SKIP() << "no test font";
        }
    }
    void TearDown() override {
        // Drops the cached fonts while the engine fixture is still up, so the next test begins
        // with a new cache.
        ve::FontCache::resetInstance();
        EngineTest::TearDown();
    }
};

TEST_F(LabelTest, SizeComesFromTheFontAndFollowsTextOutlineAndDimensions) {
    ve::Label* label = ve::Label::createWithTTF("Velmora", kFont, 20);
    ASSERT_NE(label, nullptr);
    const ve::Size plain = label->getContentSize();
    EXPECT_GT(plain.width, 40);
    EXPECT_GT(plain.height, 15);
    EXPECT_EQ(ve::Label::createWithTTF("Velmora", kFont, 20)->getContentSize(), plain);

    label->enableOutline(ve::Color4B::BLACK, 2);
    // An outline of 2 widens the text on both sides, hence 2 + 2 = 4.
    EXPECT_FLOAT_EQ(label->getContentSize().width, plain.width + 4);

    label->disableOutline();
    label->setString("Velmora\nVelmora");
    EXPECT_EQ(label->getStringNumLines(), 2u);
    EXPECT_GT(label->getContentSize().height, plain.height * 1.5f);

    label->setString("one two three four five six");
    // The width is now fixed at 80 and the text has to wrap to fit it.
    label->setDimensions(80, 0);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 80);
    EXPECT_GT(label->getStringNumLines(), 2u);
}

TEST_F(LabelTest, MissingFontYieldsNoLabelAndNamesTheFont) {
    // Capturing must begin before the label is created, or the message would be missed.
    ve::ScopedLogCapture log;
    EXPECT_EQ(ve::Label::createWithTTF("x", "fonts/absent_font.ttf", 12), nullptr);
    EXPECT_TRUE(log.contains("absent_font.ttf"));
    EXPECT_EQ(ve::ui::Text::create("x", "fonts/absent_font.ttf", 12), nullptr);
}

TEST_F(LabelTest, DrawsOneQuadOfItsBitmapOnlyWhenItHasText) {
    director()->setRenderer(std::make_unique<ve::Renderer>());
    // The cast holds only while a Renderer built without arguments uses the null device, which
    // records draws instead of showing them.
    auto* device = static_cast<ve::NullRenderDevice*>(director()->getRenderer()->getDevice());
    ve::Scene* scene = runScene();
    ve::Label* label = ve::Label::createWithTTF("", kFont, 20);
    scene->addChild(label);
    frames(1);
    EXPECT_TRUE(device->draws().empty());
    label->setString("Score 120");
    frames(1);
    ASSERT_EQ(device->draws().size(), 1u);
    // Four vertices for nine characters: the whole text is one bitmap, not a quad per glyph.
    EXPECT_EQ(device->draws()[0].vertexCount, 4u);
    EXPECT_NE(device->draws()[0].texture, 0u);
}

TEST_F(LabelTest, TextWidgetSizesItselfByItsLabel) {
    ve::ui::Text* text = ve::ui::Text::create("Level 3", kFont, 20);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getContentSize(), text->getVirtualRenderer()->getContentSize());
    text->setFontSize(40);
    EXPECT_GT(text->getContentSize().height,
              text->getVirtualRenderer()->getContentSize().height - 1);
    EXPECT_FLOAT_EQ(text->getVirtualRenderer()->getFontSize(), 40);
    // The widget must pass its draw order on to the inner label, which is checked directly.
    text->setGlobalZOrder(5);
    EXPECT_FLOAT_EQ(text->getVirtualRenderer()->getGlobalZOrder(), 5);
}

}  // namespace
