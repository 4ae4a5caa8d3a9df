/*
 * Checks the game's text and button classes on a running scene with a real font and the headless
 * sound engine. A tap is sent through the director's event dispatcher to the button, which plays
 * its click sound and then runs its callback; the cases read the result from a counter and from
 * the ids the sound engine holds. The name of the click sound travels from a settings file through
 * Cache to the button, so files, search path and cache have to be ready before a button is made.
 * The singletons are reset around each case.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/engine/support/SoundFiles.h"
#include "tests/support/TestFolder.h"

namespace {

// The font is copied from the system into the test folder under the game's own path, so the code
// under test finds it through the search path. On a machine without this font the copy throws and
// the case fails in SetUp.
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFont = "fonts/main_font.ttf";

// A running scene over a folder with the game's font, the click sound named by the other
// settings and the button's picture in the sprite-frame cache.
class UiPrimitivesTest : public test_support::FolderTest {
protected:
    // The order matters. Files are written before the search path is set, the path is set before
    // Cache reads the settings, and the settings are read before the sounds are preloaded, since
    // they name the click sound.
    void SetUp() override {
        ve::Director::resetInstance();
        ve::FileUtils::resetInstance();
        ve::AudioEngine::resetInstance();
        ve::SpriteFrameCache::resetInstance();
        Cache::reset();
        for (const char* sub : {"fonts", "Sounds", "Settings"}) {
            std::filesystem::create_directories(folder_ / sub);
        }
        std::filesystem::copy_file(kSystemFont, folder_ / kFont);
        ASSERT_TRUE(velmora_test::writeTone((folder_ / "Sounds" / "click.wav").string(), 0.2));
        // The settings go through envelope::seal, the form in which Cache reads them, rather than
        // being written as bare JSON.
        put("Settings/OtherSettings.data", envelope::seal(R"({"ButtonsSoundFile": "click.wav"})"));
        ve::FileUtils::getInstance()->setSearchPaths({folder_.string()});
        Cache::updateOtherSettings();
        Cache::preloadSounds();

        texture_ = new ve::Texture2D();
        // A new object starts with one reference and texture_ adds its own. Releasing the first
        // leaves texture_ as the owner, so clearing it in TearDown lets the texture go.
        texture_->release();
        texture_->initWithData(nullptr, 64, 64, true);
        // The frame is a 40 x 20 part of the 64 x 64 texture, and it is this size that the button
        // takes. The texture has no pixel data, as the cases check sizes and events and not
        // colours.
        ve::SpriteFrameCache::getInstance()->addSpriteFrame(
            ve::SpriteFrame::createWithTexture(texture_.get(), ve::Rect(0, 0, 40, 20)), "play.png");

        scene_ = ve::Scene::create();
        ve::Director::getInstance()->runWithScene(scene_);
        // One pass of the loop, with no time passing, lets the director take up the scene before a
        // case adds nodes and sends touches.
        ve::Director::getInstance()->mainLoop(0);
    }
    // The director goes first, as it holds the scene and its nodes. The pool then drops what was
    // only autoreleased, and after that the frame cache and the texture can go with nothing on
    // screen using them.
    void TearDown() override {
        ve::Director::resetInstance();
        ve::AutoreleasePool::getInstance()->clear();
        ve::SpriteFrameCache::resetInstance();
        texture_ = nullptr;
        Cache::reset();
        ve::AudioEngine::resetInstance();
        ve::FileUtils::resetInstance();
    }

    // A button of 40 x 20 units (before its scale) centred at (100, 100), counting its callbacks.
    VelmoraButton* button() {
        VelmoraButton* made =
            VelmoraButton::create("play.png", "", "", ve::ui::Widget::TextureResType::PLIST);
        // This replaces the scale set by create, so scene units equal picture units and the button
        // covers x from 80 to 120 and y from 90 to 110.
        made->setScale(1);
        made->setPosition({100, 100});
        made->addOnTouchBeganEventListener([this] { ++clicks_; });
        scene_->addChild(made);
        return made;
    }
    // Sends a press and a release of the same touch with no move between them, so the button
    // judges the release by its end point.
    void drag(const ve::Vec2& from, const ve::Vec2& to) {
        ve::EventDispatcher* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(0, from);
        dispatcher->dispatchTouchEnded(0, to);
    }
    // Counts the sounds the engine still holds an id for. No case here advances the sound device,
    // so a click stays in the count after it was started.
    static size_t soundsPlayed() { return ve::AudioEngine::getAudioIds().size(); }

    ve::RefPtr<ve::Texture2D> texture_;
    ve::Scene* scene_ = nullptr;
    int clicks_ = 0;
};

// The font size is stored four times as large and the node scaled to a quarter: 12 becomes 48,
// shown as 48 * 0.25 = 12. Outlines follow the same rule, so a width of 1 is 4 on the renderer.
TEST_F(UiPrimitivesTest, RTextDrawsAtFourTimesItsSizeScaledToAQuarter) {
    RText* text = RText::create("Play", 12, kFont);
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(text->getFontSize(), 48.0f);
    EXPECT_FLOAT_EQ(text->getScaleX(), 0.25f);
    EXPECT_FLOAT_EQ(text->getScaleY(), 0.25f);
    EXPECT_EQ(text->getFontName(), kFont);
    text->setFontSize(10);
    EXPECT_FLOAT_EQ(text->getFontSize(), 40.0f);
    text->enableOutline(ve::Color4B(0, 0, 0, 255), 1);
    EXPECT_EQ(text->getVirtualRenderer()->getOutlineSize(), 4);
    // The fraction is cut off and not rounded, so 2.7 gives 2. Both z orders are passed on to the
    // inner renderer as well, which is the node that draws the letters.
    text->setZOrder(2.7f);
    EXPECT_EQ(text->getLocalZOrder(), 2);
    EXPECT_EQ(text->getVirtualRenderer()->getLocalZOrder(), 2);
    text->setGlobalZOrder(13);
    EXPECT_EQ(text->getGlobalZOrder(), 13.0f);
    EXPECT_EQ(text->getVirtualRenderer()->getGlobalZOrder(), 13.0f);
}

// A fitted text keeps inside its room at 6 units or more: smaller on its line while that holds,
// else broken onto lines; a single word keeps 6 units; a later shorter text is whole again.
TEST_F(UiPrimitivesTest, AFittedTextKeepsToItsRoomAndToSixUnits) {
    const struct {
        const char* text;
        float size;
        float room;
        float shownSize;  // 0: below the text's own size, at least 6
        int lines;
    } table[] = {
        {"Play", 10, 60, 10, 1},
        {"Champion of the meadow", 10, 90, 0, 1},
        {"Champion of the whole meadow", 10, 60, 0, 2},
        {"Supercalifragilistic", 10, 20, 6, 1},
    };
    // One text serves all the rows, so the size, scale and line breaks left by one fit must not
    // carry over into the next. The size and the string are set before the fit because it measures
    // them.
    RText* text = RText::create("", 10, kFont);
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        text->setFontSize(row.size);
        text->setString(row.text);
        text->fitToWidth(row.room);
        // The size a player sees is the stored font size times the scale, whichever of the two the
        // fit has changed.
        const float shown = text->getFontSize() * text->getScaleX();
        const float lineHeight = RText::create("Play", row.size, kFont)->getContentSize().height;
        // The height of a fresh one-line text serves as the unit. Adding 0.5 before the cut rounds
        // to the nearest count: a ratio of 1.8 becomes 2.3 and so 2 lines.
        const int lines = static_cast<int>(text->getContentSize().height / lineHeight + 0.5f);
        EXPECT_EQ(lines, row.lines);
        if (row.shownSize > 0) {
            EXPECT_NEAR(shown, row.shownSize, 1e-3f);
        } else {
            EXPECT_LT(shown, row.size);
            EXPECT_GE(shown, RText::kMinFittedSize - 1e-3f);
            // The width is checked in this branch alone. A single long word held at 6 units has no
            // place to break and may be wider than its room.
            EXPECT_LE(text->getContentSize().width * text->getScaleX(), row.room + 1e-3f);
        }
    }
}

TEST_F(UiPrimitivesTest, RTextWithoutItsFontIsLoggedAndEmpty) {
    ve::ScopedLogCapture log;
    RText* text = RText::create("Play", 12, "fonts/missing.ttf");
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(log.contains("fonts/missing.ttf"));
    // Creation succeeds without the font, so callers get an object they can go on using. These
    // calls must work on a text that has nothing to draw.
    text->setZOrder(1);
    text->setGlobalZOrder(1);
}

TEST_F(UiPrimitivesTest, AButtonTakesTheSpriteScaleAndTheStoresClickSound) {
    VelmoraButton* made =
        VelmoraButton::create("play.png", "", "", ve::ui::Widget::TextureResType::PLIST);
    EXPECT_FLOAT_EQ(made->getScaleX(), Settings::SizeChange * Settings::resFactor);
    EXPECT_TRUE(made->isTouchEnabled());
    // The settings hold the bare name click.wav, and the folder is put in front of it on the way
    // to the button.
    EXPECT_EQ(made->getSoundFileName(), "Sounds/click.wav");
}

TEST_F(UiPrimitivesTest, OnlyAReleaseInsideAnEnabledButtonSoundsAndCalls) {
    VelmoraButton* made = button();
    // The release has moved by (5, 2) but is still inside the 40 x 20 button around (100, 100), so
    // it counts as a tap.
    drag({100, 100}, {105, 102});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(soundsPlayed(), 1u);

    drag({100, 100}, {190, 190});  // released outside: cancelled
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(soundsPlayed(), 1u);

    // The tap at the centre would otherwise count, so unchanged counters show that disabling
    // blocks both the sound and the callback.
    made->setEnabled(false);
    drag({100, 100}, {100, 100});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(soundsPlayed(), 1u);

    made->setEnabled(true);
    int replaced = 0;
    made->addOnTouchBeganEventListener([&replaced] { ++replaced; });
    drag({100, 100}, {100, 100});
    EXPECT_EQ(clicks_, 1);  // the first callback was replaced
    EXPECT_EQ(replaced, 1);
}

TEST_F(UiPrimitivesTest, TheClickSoundPlaysOnceAtFullVolumeBeforeTheCallback) {
    VelmoraButton* made = button();
    size_t soundsAtCallback = 0;
    // This replaces the fixture's counting callback and notes the number of sounds at the moment
    // it runs. It reads 1 only when the sound started before the callback; the other order would
    // leave 0.
    made->addOnTouchBeganEventListener([&soundsAtCallback] { soundsAtCallback = soundsPlayed(); });
    drag({100, 100}, {100, 100});
    EXPECT_EQ(soundsAtCallback, 1u);
    const std::vector<int> ids = ve::AudioEngine::getAudioIds();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_FALSE(ve::AudioEngine::isLoop(ids[0]));
    EXPECT_FLOAT_EQ(ve::AudioEngine::getVolume(ids[0]), 1.0f);
    EXPECT_NEAR(ve::AudioEngine::getDuration(ids[0]), 0.2f, 1e-3f);  // "Sounds/click.wav"
}

TEST_F(UiPrimitivesTest, AButtonWithoutACallbackPlaysNoSound) {
    // Made by hand because button() would attach a callback. Place and scale are the same, so the
    // tap does land on it.
    VelmoraButton* made =
        VelmoraButton::create("play.png", "", "", ve::ui::Widget::TextureResType::PLIST);
    made->setScale(1);
    made->setPosition({100, 100});
    scene_->addChild(made);
    drag({100, 100}, {100, 100});
    EXPECT_EQ(soundsPlayed(), 0u);
}

TEST_F(UiPrimitivesTest, AButtonsGlobalZOrderGoesToItsPicturesAndTitle) {
    VelmoraButton* made = button();
    made->setTitleFontName(kFont);
    made->setTitleText("Go");
    // The title is given before the z order, so its renderer is there to receive the value. The
    // button's own global order stays 0, so code that asks the button itself does not see the 13.
    made->setGlobalZOrder(13);
    EXPECT_EQ(made->getRendererNormal()->getGlobalZOrder(), 13.0f);
    ASSERT_NE(made->getTitleRenderer(), nullptr);
    EXPECT_EQ(made->getTitleRenderer()->getGlobalZOrder(), 13.0f);
    EXPECT_EQ(made->getGlobalZOrder(), 0.0f);
}

TEST_F(UiPrimitivesTest, AButtonWithAMissingPictureIsLoggedAndHearsNoTaps) {
    ve::ScopedLogCapture log;
    VelmoraButton* made =
        VelmoraButton::create("gone.png", "", "", ve::ui::Widget::TextureResType::PLIST);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(log.contains("gone.png"));
    // Without a picture the button has no size from it, so it gets the usual 40 x 20 by hand. The
    // tap is then within its bounds, and the zero count comes from the missing picture and not
    // from a missed target.
    made->setContentSize({40, 20});
    made->setPosition({100, 100});
    made->addOnTouchBeganEventListener([this] { ++clicks_; });
    scene_->addChild(made);
    drag({100, 100}, {100, 100});
    EXPECT_EQ(clicks_, 0);
}

}  // namespace
