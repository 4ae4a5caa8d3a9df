/*
 * Checks the debug tools from typed text to visible result: number parsing, labels, the nectar
 * menu, the developer panel and the effect manager. The parsing test needs no scene; the others
 * share a fixture that boots a player world, runs a scene and steps the main loop by hand. Changes
 * go through the shared PlayerDataManager or straight into a widget, and are read back from label
 * text, the player's total, the saved file or the captured log.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "game/gameplay/debug/DebugInsectInfoLabel.h"
#include "game/gameplay/debug/DebugInsectsRespawnVariablesLabel.h"
#include "game/gameplay/debug/DebugNumberText.h"
#include "game/gameplay/debug/GameCurrencyWithHistoryWidget.h"
#include "game/gameplay/postprocess/PostProcessManager.h"
#include "game/ui/screens/DeveloperLayer.h"
#include "game/ui/screens/UIDebugLayer.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

// One typed text and what each parser should return, with nullopt for a refusal. The ranges
// differ: 70000 does not fit a 16-bit score but is a valid nectar total.
struct NumberRow {
    const char* text;
    std::optional<uint16_t> score;
    std::optional<unsigned> nectar;
};

TEST(DebugNumberTextTest, OnlyNumbersInRangeAreTaken) {
    const NumberRow rows[] = {
        {"NULL", std::nullopt, std::nullopt},  {"abc", std::nullopt, std::nullopt},
        {"-5", std::nullopt, std::nullopt},    {"70000", std::nullopt, 70000},
        {"", std::nullopt, std::nullopt},      {"12", 12, 12},
        {"150.7", std::nullopt, 150},          {"65535", 65535, 65535},
        {"1e12", std::nullopt, std::nullopt},  {"nan", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt}, {"3000000000", std::nullopt, std::nullopt},
    };
    for (const NumberRow& row : rows) {
        // A new capture for each row keeps the counts apart. Each refusal logs once: "abc" gives 1
        // + 1 = 2, "70000" gives 1 + 0 = 1 and "12" gives 0.
        ve::ScopedLogCapture log;
        EXPECT_EQ(DebugNumberText::score(row.text), row.score) << row.text;
        EXPECT_EQ(DebugNumberText::nectar(row.text), row.nectar) << row.text;
        EXPECT_EQ(log.count("field"), (row.score ? 0u : 1u) + (row.nectar ? 0u : 1u)) << row.text;
    }
    EXPECT_EQ(DebugNumberText::satiety("-2.5"), -2.5f);
    EXPECT_EQ(DebugNumberText::satiety("NULL"), std::nullopt);
}

class DeveloperToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip returns from SetUp at once but TearDown still runs, so TearDown must cope with a
        // scene_ that was never set.
        if (!world_.useBuiltContent()) {
            GTEST_SKIP() << "the content pack is not built";
        }
        world_.boot();
        scene_ = ve::Scene::create();
        ve::Director::getInstance()->runWithScene(scene_.get());
        ve::Director::getInstance()->mainLoop(1.0f / 60);
    }
    void TearDown() override {
        scene_ = nullptr;
        // A created manager becomes the shared instance, so it is reset here to keep it out of the
        // next test.
        PostProcessManager::resetInstance();
    }
    static void frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            ve::Director::getInstance()->mainLoop(1.0f / 60);
        }
    }

    player_test::PlayerWorld world_;
    ve::RefPtr<ve::Scene> scene_;
};

// The change is the difference from the last total shown: 0 to 100 reads +100, then 100 to 95
// reads -5. Frames without a change keep the last text instead of replacing it with a zero change.
TEST_F(DeveloperToolsTest, TheNectarLabelShowsEachChangeAndNothingWhileTheTotalStays) {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    auto* label = GameCurrencyWithHistoryWidget::create();
    scene_->addChild(label);
    player->setGameCurrency(100);
    frames(1);
    EXPECT_EQ(label->getText(), "100GC +100");
    frames(3);
    EXPECT_EQ(label->getText(), "100GC +100");
    player->setGameCurrency(95);
    frames(1);
    EXPECT_EQ(label->getText(), "95GC -5");
}

TEST_F(DeveloperToolsTest, TheInsectLabelShowsNothingWithoutAnInsect) {
    auto* label = DebugInsectInfoLabel::create();
    scene_->addChild(label);
    frames(2);
    EXPECT_EQ(label->getText(), "");
    label->setInsect(nullptr);
    EXPECT_EQ(label->getText(), "");
}

TEST_F(DeveloperToolsTest, TheSpawningLabelWritesOneLinePerVariableInNameOrder) {
    auto* label = DebugInsectsRespawnVariablesLabel::create();
    scene_->addChild(label);
    // The names are passed out of order, so the expected text proves the sorting. It also fixes
    // the number format (2, not 2.000000) and the line break after the last line.
    label->updateVariables({{"Wasps", 2}, {"GameTime", 1.5f}});
    EXPECT_EQ(label->getText(), "GameTime: 1.5\nWasps: 2\n");
}

TEST_F(DeveloperToolsTest, ClosingTheDebugMenuSetsTheWholeNectarTypedAndNothingElse) {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    auto* menu = UIDebugLayer::create();
    ASSERT_NE(menu, nullptr);
    scene_->addChild(menu);
    EXPECT_FALSE(menu->isVisible());
    struct Row {
        const char* typed;
        int total;
    };
    // The total carries over from row to row. It goes from 40 to 150 with the first text, and each
    // refused text must then leave that 150 alone until 70000 replaces it.
    player->setGameCurrency(40);
    for (const Row& row : {Row{"150.7", 150}, Row{"", 150}, Row{"NULL", 150}, Row{"-5", 150},
                           Row{"abc", 150}, Row{"70000", 70000}}) {
        menu->appear(false);
        EXPECT_TRUE(menu->isVisible());
        menu->getNectarBox()->setText(row.typed);
        menu->disappear();
        EXPECT_EQ(player->getGameCurrency(true), row.total) << row.typed;
    }
}

TEST_F(DeveloperToolsTest, TheDeveloperPanelReactsToNoTap) {
    auto* panel = DeveloperLayer::create();
    ASSERT_NE(panel, nullptr);
    scene_->addChild(panel);
    panel->setVisible(true);
    frames(1);
    const std::string before = ve::FileUtils::getInstance()->getStringFromFile(world_.playerFile());
    int events = 0;
    auto* any = world_.dispatcher().addCustomEventListener(
        Events::RETURN_BUTTON_PRESSED, [&events](ve::EventCustom*) { ++events; });
    // Taps a grid of 20 by 32 points, 10 apart, so that a control wider than the step cannot slip
    // between them.
    for (float x = 5; x < 200; x += 10) {
        for (float y = 5; y < 320; y += 10) {
            world_.dispatcher().dispatchTouchBegan(0, {x, y});
            world_.dispatcher().dispatchTouchEnded(0, {x, y});
        }
    }
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    world_.dispatcher().removeEventListener(any);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(ve::FileUtils::getInstance()->getStringFromFile(world_.playerFile()), before);
    ASSERT_NE(panel->getLastOpenedLevelBox(), nullptr);
    EXPECT_EQ(panel->getLastOpenedLevelBox()->getText(),
              std::to_string(PlayerDataManager::getInstance()->getLastOpenedLevel()));
}

TEST_F(DeveloperToolsTest, AnEffectWhoseShaderDoesNotBuildKeepsTheCurrentProgramAndFlag) {
    PostProcessManager* effects = PostProcessManager::create();
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(PostProcessManager::getInstance(), effects);
    ASSERT_NE(effects->getLayer(), nullptr);
    ve::GLProgram* before = effects->getGLProgram();
    ve::ScopedLogCapture log;
    EXPECT_FALSE(effects->runEffect("no/such.vsh", "no/such.fsh"));
    EXPECT_TRUE(log.contains("no/such.vsh"));
    EXPECT_EQ(effects->getGLProgram(), before);
    EXPECT_FALSE(effects->getLayer()->isActive());
}

}  // namespace
