/*
 * Taps and types into text fields and edit boxes and checks who holds the keyboard, which text
 * results and which events are reported. Taps enter through the director's event dispatcher, and
 * typing through the TextInput singleton, which passes it to the attached field. Each test runs in
 * a scene of its own, and the singletons for input, textures and fonts are reset afterwards.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "TestAssets.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/FontCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TextInput.h"

namespace {

using ve::ui::TextField;

class TextEntryTest : public ve::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // GTEST_SKIP returns from SetUp at once, so scene stays null; the test body is then not
        // run, but TearDown is.
        if (ve::FontCache::findSystemFontPath().empty())
            GTEST_SKIP() << "no system font";
        scene = runScene();
    }
    void TearDown() override {
        ve::TextInput::resetInstance();
        ve::TextureCache::resetInstance();
        ve::FontCache::resetInstance();
        EngineTest::TearDown();
    }
    // Beginning and ending the same touch at one point, with no move between, makes it a tap.
    void tap(const ve::Vec2& at) {
        director()->getEventDispatcher()->dispatchTouchBegan(0, at);
        director()->getEventDispatcher()->dispatchTouchEnded(0, at);
    }
    // The field sits at (100, 100) and is 80 x 20, so a tap at (100, 100) hits it and one at (300,
    // 300) misses.
    TextField* field() {
        TextField* made = TextField::create("name", "", 12);
        made->setTextAreaSize({80, 20});
        made->setPosition(100, 100);
        scene->addChild(made);
        return made;
    }
    ve::TextInput* input() { return ve::TextInput::getInstance(); }
    ve::Scene* scene = nullptr;
};

TEST_F(TextEntryTest, ATapTakesTheKeyboardAndTypedTextArrives) {
    TextField* entry = field();
    EXPECT_EQ(entry->getVirtualRenderer()->getString(), "name");  // the placeholder
    input()->insertText("x");
    // Text that arrives while no field is attached is dropped, not kept: the "x" does not turn up
    // in "Ann" later either.
    EXPECT_EQ(entry->getString(), "");  // not focused yet
    tap({100, 100});
    ASSERT_TRUE(entry->isAttachedWithIME());
    input()->insertText("Ann");
    input()->insertText("é");
    // "é" takes two bytes in UTF-8, so one deletion has to remove both, or a stray byte would
    // follow "Ann".
    input()->deleteBackward();
    EXPECT_EQ(entry->getString(), "Ann");
    EXPECT_EQ(entry->getVirtualRenderer()->getString(), "Ann");
    tap({300, 300});
    EXPECT_FALSE(entry->isAttachedWithIME());
}

TEST_F(TextEntryTest, ADisabledFieldGivesTheKeyboardUpAndTakesNoTyping) {
    TextField* entry = field();
    tap({100, 100});
    ASSERT_TRUE(entry->isAttachedWithIME());
    entry->setEnabled(false);
    EXPECT_FALSE(entry->isAttachedWithIME());
    input()->insertText("7");
    // A disabled field must also not win the keyboard back through a new tap.
    tap({100, 100});
    EXPECT_FALSE(entry->isAttachedWithIME());
    EXPECT_EQ(entry->getString(), "");
}

TEST_F(TextEntryTest, MaxLengthCountsCharactersAndEnterEndsTheEntry) {
    TextField* entry = field();
    entry->setMaxLength(3);
    std::vector<TextField::EventType> events;
    entry->addEventListener([&](ve::Ref*, TextField::EventType type) { events.push_back(type); });
    entry->attachWithIME();
    // Four characters of two bytes each: the limit of 3 keeps six bytes, where a limit in bytes
    // would cut the second character in half.
    input()->insertText("éèêë");
    EXPECT_EQ(entry->getString(), "éèê");
    input()->insertText("\r");
    EXPECT_FALSE(entry->isAttachedWithIME());
    using Event = TextField::EventType;
    // One insertText call makes one event, even when its text is cut short, and the return key
    // adds no INSERT_TEXT of its own.
    EXPECT_EQ(events, (std::vector<Event>{Event::ATTACH_WITH_IME, Event::INSERT_TEXT,
                                          Event::DETACH_WITH_IME}));
}

TEST_F(TextEntryTest, EditBoxStretchesItsBackgroundAndReportsToItsDelegate) {
    velmora_test::TestAssetFolder assets;
    // Has to exist before create, which loads the background by this name.
    assets.writePng("editbox.png", 12, 12);
    // Notes the calls in one list, so that the comparison below covers their order as well as
    // their content.
    struct Recorder : ve::ui::EditBoxDelegate {
        std::vector<std::string> calls;
        void editBoxEditingDidBegin(ve::ui::EditBox*) override { calls.push_back("begin"); }
        void editBoxTextChanged(ve::ui::EditBox*, const std::string& text) override {
            calls.push_back("text " + text);
        }
        void editBoxReturn(ve::ui::EditBox*) override { calls.push_back("return"); }
    } recorder;
    ve::ui::EditBox* box = ve::ui::EditBox::create({50, 25}, "editbox.png");
    ASSERT_NE(box, nullptr);
    box->setDelegate(&recorder);
    box->setPosition(100, 100);
    scene->addChild(box);
    EXPECT_EQ(box->getBackgroundSprite()->getContentSize(), ve::Size(50, 25));
    tap({100, 100});
    input()->insertText("42");
    input()->submit();
    EXPECT_EQ(box->getText(), "42");
    // The two characters arrive in one call and are therefore reported as one change.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "text 42", "return"}));

    box->setEnabled(false);
    tap({100, 100});
    // Disabling the box has to reach the text field inside it, which is what would take the
    // keyboard.
    EXPECT_FALSE(box->getTextField()->isAttachedWithIME());
    // Without its background picture no box is made at all.
    EXPECT_EQ(ve::ui::EditBox::create({50, 25}, "missing_editbox.png"), nullptr);
}

}  // namespace
