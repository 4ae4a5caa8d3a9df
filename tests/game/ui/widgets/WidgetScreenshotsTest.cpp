// The shared widgets, the energy widget and layer, a dialog, a notice and the stack's shared
// widgets drawn through OpenGL over the stand-in screen, written to
// build/<preset>/screenshots/<Class>-<state>.png. Runs under xvfb-run (the CTest entry
// game_screenshots_under_xvfb); without a display every case skips itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/LayerColor.h"
#include "game/ui/dialogs/DialogChoice.h"
#include "game/ui/dialogs/DialogConfirm.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/screens/EnergyLayer.h"
#include "game/ui/widgets/AchievementsLayer.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/Counter.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/NectarCounter.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/PopupScene.h"
#include "tests/game/support/TestPopup.h"

namespace {

using popup_test::PopupScene;
using Window = test_support::ScreenshotWindow;

// GoogleTest builds a new fixture object for each case, so each case gets its own PopupScene and
// window. A skip raised in SetUp keeps the body from running, so the cases use the window without
// testing for it again.
class WidgetScreenshots : public ::testing::Test {
protected:
    void SetUp() override {
        if (!world.window().isOpen()) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        // A light meadow behind the stand-in screen, so that dimming shows.
        world.screen().addChild(ve::LayerColor::create({150, 200, 120, 255}, 200, 320), -10);
    }

    // Three frames run before the picture is taken, so what a case has just added or changed is
    // laid out and drawn. The result is null when no picture could be made, so callers assert on
    // it before reading pixels.
    ve::RefPtr<ve::Image> shoot(const std::string& name) {
        PopupScene::frames(3);
        return world.window().shoot(name);
    }

    PopupScene world{PopupScene::InWindow};
};

TEST_F(WidgetScreenshots, TheScreenAloneWithItsWidgets) {
    world.screen().shopButton->setVisible(true);
    ASSERT_TRUE(shoot("ShopButton-locked"));
    PopupScene::player().openLevels(3, true);
    ASSERT_TRUE(shoot("ShopButton-open"));
}

TEST_F(WidgetScreenshots, TheAdButtonWithAndWithoutCharges) {
    AdsButton* ads = AdsButton::create();
    ads->setDefaultPosition({100, 160});
    world.container().addChild(ads);
    ASSERT_TRUE(shoot("AdsButton-full"));
    // Spends one charge per pass until the player has none left, so the case does not depend on
    // how many charges a new player starts with.
    while (PopupScene::player().isCanViewAds()) {
        PopupScene::player().spendAds();
    }
    PopupScene::player().update(0);
    ASSERT_TRUE(shoot("AdsButton-empty"));
}

TEST_F(WidgetScreenshots, TheEnergyWidgetFullAndRefilling) {
    ASSERT_TRUE(shoot("EnergyWidget-full"));
    PopupScene::player().spendEnergy();
    PopupScene::player().update(0);
    ASSERT_TRUE(shoot("EnergyWidget-refilling"));
}

TEST_F(WidgetScreenshots, TheEnergyLayer) {
    PopupScene::player().spendEnergy();
    PopupScene::player().spendEnergy();
    world.container().addChild(EnergyLayer::create());
    ASSERT_TRUE(shoot("EnergyLayer-two-missing"));
}

TEST_F(WidgetScreenshots, TheStacksBlackoutDimsAndItsWidgetsShowWhenAsked) {
    // Taken before the first push, this picture is the undimmed reference for the brightness
    // checks below.
    const ve::RefPtr<ve::Image> plain = shoot("SplashLayersManager-empty");
    ASSERT_TRUE(plain);
    PopupScene::stack().pushLayer(
        popup_test::TestPopup::create({.nectar = true, .returnButton = true, .ads = true}));
    const ve::RefPtr<ve::Image> all = shoot("SplashLayersManager-all-widgets");
    // The second pop-up asks for no widgets and lies over one that asks for three of them. Both
    // are popped afterwards, so the last picture shows a pop-up without widgets alone on the
    // stack.
    PopupScene::stack().pushLayer(popup_test::TestPopup::create({}));
    const ve::RefPtr<ve::Image> twoDeep = shoot("SplashLayersManager-none-over-all");
    PopupScene::stack().popLastLayer();
    PopupScene::stack().popLastLayer();
    PopupScene::stack().pushLayer(popup_test::TestPopup::create({}));
    const ve::RefPtr<ve::Image> none = shoot("SplashLayersManager-no-widgets");
    // The checks below dereference these pictures, so a failed one has to end the case here.
    ASSERT_TRUE(all && twoDeep && none);

    // A free spot of the meadow grows darker under each blackout.
    const auto meadow = [](const ve::Image& image) { return Window::at(image, 180, 120); };
    EXPECT_LT(meadow(*all).brightness(), meadow(*plain).brightness() - 60);
    // Measured against the one-deep picture and not the plain one, so it shows that a second
    // pop-up darkens the screen further.
    EXPECT_LT(meadow(*twoDeep).brightness(), meadow(*all).brightness() - 20);
    // The return button's spot shows it only when asked.
    const auto returnSpot = [](const ve::Image& image) { return Window::at(image, 32, 23); };
    // Both samples come from the same picture and so share its dimming. A difference between them
    // comes from the button and not from the blackout.
    EXPECT_NE(returnSpot(*all).brightness(), meadow(*all).brightness());
    EXPECT_NEAR(returnSpot(*none).brightness(), meadow(*none).brightness(), 30);
}

TEST_F(WidgetScreenshots, ADialogOverTheScreenAndUndimmed) {
    DialogChoice* choice = PopupScene::dialogs().popupDialogChoice("Play on?", "", "", {140, 90});
    choice->drawArrow(true, 0.3f);
    const ve::RefPtr<ve::Image> dimmed = shoot("DialogChoice-arrow-up");
    PopupScene::dialogs().closeDialog();
    // The blackout is set to 0 after the first dialog is closed and before the second opens, so
    // the second picture has a dialog but no dimming.
    PopupScene::dialogs().setBlackout(0);
    PopupScene::dialogs().popupDialogConfirm("Water is full", "", {140, 90});
    const ve::RefPtr<ve::Image> undimmed = shoot("DialogConfirm-undimmed");
    ASSERT_TRUE(dimmed && undimmed);
    const auto corner = [](const ve::Image& image) { return Window::at(image, 10, 10); };
    // The corner at (10, 10) is read in both pictures, so the dialogs' own pixels stay out of the
    // comparison.
    EXPECT_LT(corner(*dimmed).brightness(), corner(*undimmed).brightness() - 60);
}

TEST_F(WidgetScreenshots, AnAchievementNoticeAndACounter) {
    AchievementsLayer* notices = AchievementsLayer::create();
    world.container().addChild(notices);
    notices->popUpAchievement({"Sweet tooth", "Eat 100 insects"});
    Counter* counter = Counter::create();
    counter->setPosition(100, 200);
    world.container().addChild(counter);
    counter->count(0, 120, 2, nullptr);
    // With the three frames inside shoot, 63 frames pass before the picture, time for the notice
    // to come in and the counter to move on from 0. Both are in the one picture, though its name
    // mentions just the notice.
    PopupScene::frames(60);
    ASSERT_TRUE(shoot("AchievementPopUpWidget-shown"));
}

}  // namespace
