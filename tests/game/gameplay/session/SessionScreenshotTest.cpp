// The session's screens drawn in a real window (HD class) through OpenGL, each written to
// build/.../session_<name>.png for a look. Needs a display: CI runs it under xvfb-run; without one
// it is skipped.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/textures/Image.h"
#include "game/data/Events.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/screens/GameOverLayer.h"
#include "tests/game/support/WholeSession.h"

namespace {

using session_test::GameWorld;

class SessionScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ve::DesktopGLView::install();
        ve::GLView* view = ve::GLView::createWithRect("Game", ve::Rect(0, 0, 400, 640));
        // The skip leaves SetUp() before window_ and stack_ are set, and the test body doesn't
        // run, though TearDown() still does.
        if (view->isHeadless()) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        window_ = static_cast<ve::DesktopGLView*>(view);
        ve::Director::getInstance()->setOpenGLView(view);
        // The 400 by 640 window is twice the 200 by 320 design size, which matches the resource
        // factor of 2 set below.
        ve::Director::getInstance()->setDesignResolutionSize(200, 320);
        Settings::resType = "HD";
        Settings::resFactor = 2;
        // Seeded before boot() so that the random draws made while booting repeat from run to run.
        ve::Random::seed(5);
        world_.boot();
        // The stack's main layer is attached to the running scene, so this has to follow boot().
        stack_ = SplashLayersManager::create();
        ve::Director::getInstance()->getRunningScene()->addChild(stack_->getMainLayer());
        for (int step = 0; step < 60 && !plant().isPosing(); ++step) {
            GameWorld::frame();
        }
    }

    // Runs before world_ is destroyed, since fixture members outlive TearDown().
    void TearDown() override { SplashLayersManager::resetInstance(); }

    HeadLayer& layer() const { return world_.layer(); }
    Plant& plant() const { return *world_.layer().getPlant(); }

    static void frames(int count) {
        for (int index = 0; index < count; ++index) {
            GameWorld::frame();
        }
    }

    // One more frame drawn and written to the build folder; false when nothing was drawn.
    bool shoot(const std::string& name) {
        window_->updateViewport();
        GameWorld::frame();
        // Captured before the swap, because OpenGL leaves the back buffer undefined afterwards.
        ve::RefPtr<ve::Image> frame = window_->captureFrame();
        window_->swapBuffers();
        return frame != nullptr &&
               frame->saveToFile(std::string(VELMORA_BINARY_DIR) + "/session_" + name + ".png");
    }

    GameWorld world_;
    ve::DesktopGLView* window_ = nullptr;
    SplashLayersManager* stack_ = nullptr;
};

TEST_F(SessionScreenshotTest, TheBackdropPlayTheBiteTheRevivalAndTheGameOver) {
    EXPECT_TRUE(shoot("backdrop"));

    layer().startNewGameSession(1, false);
    frames(30);
    EXPECT_TRUE(shoot("tip"));
    ASSERT_TRUE(scripted::closeLevelTip());  // level 1's tip holds the new session
    frames(60);
    while (!plant().isIdling()) {
        GameWorld::frame();
    }
    plant().attack();
    // shoot() draws a frame of its own, so the picture shows the seventh frame after the attack
    // began.
    frames(6);
    EXPECT_TRUE(shoot("rise"));

    frames(120);
    // No frames are run in between, so the picture is of the first frame after the flash is asked
    // for.
    layer().drawRedness();
    EXPECT_TRUE(shoot("red_flash"));

    frames(60);
    plant().dieByWasp();
    for (int step = 0; step < 300 && !plant().isDeathPending(); ++step) {
        GameWorld::frame();
    }
    frames(20);
    EXPECT_TRUE(shoot("frozen_revival"));

    // Removing the top pop-up lets the held death go on, and the 300 frames that follow give the
    // game-over screen time to appear.
    stack_->popLastLayer();
    frames(60 * 5);
    ASSERT_TRUE(world_.gameOver().isVisible());
    EXPECT_TRUE(shoot("game_over"));
}

}  // namespace
