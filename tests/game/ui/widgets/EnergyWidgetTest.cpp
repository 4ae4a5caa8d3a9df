/*
 * Checks the water display: its timer text, which drop it shows, where it can be tapped and when
 * it listens. The widget follows the player's energy frame by frame, so the tests change the
 * player, run two frames and then look at the widget or tap it. A tap that is taken opens the
 * water popup, and one that is not reaches the screen beneath, where it is counted. Tests that
 * depend on time replace the wall clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/player/WallClock.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui_base/RText.h"
#include "tests/game/support/PopupScene.h"

namespace {

using popup_test::PopupScene;

TEST(EnergyWidgetTimer, ReadsMinutesAndSecondsWithTwoDigitsEach) {
    // Minutes are not carried into hours, so 6000 s reads 100:00 with three digits. 599 and 600
    // lie on either side of the change from a padded to a full minute number.
    EXPECT_EQ(EnergyWidget::timerText(65), "01:05");
    EXPECT_EQ(EnergyWidget::timerText(754), "12:34");
    EXPECT_EQ(EnergyWidget::timerText(0), "00:00");
    EXPECT_EQ(EnergyWidget::timerText(599), "09:59");
    EXPECT_EQ(EnergyWidget::timerText(600), "10:00");
    EXPECT_EQ(EnergyWidget::timerText(6000), "100:00");
}

class EnergyWidgetTest : public ::testing::Test {
protected:
    // A test's clock reads a local variable of that test, so it must not stay installed for the
    // next one.
    ~EnergyWidgetTest() override { WallClock::resetSource(); }

    EnergyWidget& widget() const { return *world.screen().energyWidget; }

    // A point of the widget's hit area: the label and the drop beside it, in world space.
    ve::Vec2 onWidget(float x = 0, float y = 0) const {
        return widget().convertToWorldSpace({x, y});
    }

    float hitHalfWidth() const {
        const RText& label = *widget().getEnergyLabel();
        const ve::Sprite& drop = *widget().getDrop();
        // Adds the drawn widths, content size times scale, of the label and the drop. The area is
        // centred on the widget's origin, so half the sum is its reach to either side.
        return (label.getContentSize().width * label.getScaleX() +
                drop.getContentSize().width * drop.getScaleX()) /
               2;
    }

    PopupScene world;
};

TEST_F(EnergyWidgetTest, FullWaterShowsThePlainDropNoTimerAndIgnoresTaps) {
    PopupScene::frames(2);
    EXPECT_TRUE(widget().getDrop()->isVisible());
    EXPECT_FALSE(widget().getRisingDrop()->isVisible());
    EXPECT_FALSE(widget().getTimerLabel()->isVisible());
    EXPECT_EQ(widget().getEnergyLabel()->getString(), "5/5");
    PopupScene::tap(onWidget());
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 0u);
    EXPECT_EQ(world.screen().screenTaps, 1);  // it reaches the screen beneath
}

TEST_F(EnergyWidgetTest, BelowTheCapItRisesShowsTheTimerAndOpensTheWaterPopup) {
    int64_t now = 2'000'000;
    WallClock::setSource([&now] { return now; });
    PopupScene::player().spendEnergy();
    // This update starts the refill clock at the present time. It has to come before the 65 s are
    // added, or the wait would be counted from the later moment.
    PopupScene::player().update(0);
    now += 65;
    PopupScene::frames(2);
    EXPECT_FALSE(widget().getDrop()->isVisible());
    EXPECT_TRUE(widget().getRisingDrop()->isVisible());
    EXPECT_TRUE(widget().getTimerLabel()->isVisible());
    EXPECT_EQ(widget().getEnergyLabel()->getString(), "4/5");
    // The expected text is taken from the player's own remaining time, so the test does not depend
    // on how long a refill lasts.
    EXPECT_EQ(widget().getTimerLabel()->getString(),
              EnergyWidget::timerText(PopupScene::player().getEnergyRemainingTime()));

    PopupScene::tap(onWidget());
    ASSERT_EQ(PopupScene::stack().getAmountSplashScreens(), 1u);
    EXPECT_NE(dynamic_cast<SplashBuyEnergyLayer*>(PopupScene::stack().getLastLayer()), nullptr);
    // The widget keeps the tap it uses; the screen beneath must not hear it as well.
    EXPECT_EQ(world.screen().screenTaps, 0);
}

TEST_F(EnergyWidgetTest, ItsHitAreaIsTheLabelAndTheDropAsShown) {
    PopupScene::player().spendEnergy();
    PopupScene::frames(2);
    const float half = hitHalfWidth();
    // The drop's shown width counts the resolution factor: the area reaches past the label.
    EXPECT_GT(half, widget().getEnergyLabel()->getContentSize().width *
                            widget().getEnergyLabel()->getScaleX() / 2 +
                        2);
    // The miss, 1 unit outside, is tried before the hit, 0.5 inside, because the hit opens a popup
    // that would lie over the screen.
    PopupScene::tap(onWidget(half + 1, 0));
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 0u);
    EXPECT_EQ(world.screen().screenTaps, 1);
    PopupScene::tap(onWidget(half - 0.5f, 0));
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 1u);
}

TEST_F(EnergyWidgetTest, AScreensOwnSwitchHoldsUntilTheWaterChangesSides) {
    PopupScene::player().spendEnergy();
    PopupScene::frames(2);
    widget().setTouchEnabled(false);
    // Energy stays below the cap during these frames, so the widget has no reason to turn its
    // touch back on.
    PopupScene::frames(2);
    PopupScene::tap(onWidget());
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 0u);
    // Energy goes back to the cap and then below it again, with frames after each change. Without
    // the frames in between, the widget would see 4 of 5 before and after and notice no crossing.
    PopupScene::player().addEnergy(1);
    PopupScene::frames(2);
    PopupScene::player().spendEnergy();
    PopupScene::frames(2);
    EXPECT_TRUE(widget().isTouchEnabled());
}

TEST_F(EnergyWidgetTest, AHiddenScreensWidgetIgnoresTaps) {
    PopupScene::player().spendEnergy();
    PopupScene::frames(2);
    // The parent screen is hidden, not the widget itself. Energy is below the cap, so the tap
    // would open the popup if the widget looked only at its own visibility.
    world.screen().setVisible(false);
    PopupScene::tap(onWidget());
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 0u);
}

}  // namespace
