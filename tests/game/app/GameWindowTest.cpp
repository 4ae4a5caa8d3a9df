// The game in a real window (Xvfb in CTest, see tests/CMakeLists.txt): the loading screen, the
// root scene after loading, the developer screens and overlays and a full-screen effect, each
// written as a screenshot into the build folder to be looked at. Without a display they skip.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/nodes/ProgressTimer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/FontCache.h"
#include "engine/textures/Image.h"
#include "game/app/LoadingLayer.h"
#include "game/data/Envelope.h"
#include "game/data/Settings.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/debug/DebugInsectsRespawnVariablesLabel.h"
#include "game/gameplay/debug/GameCurrencyWithHistoryWidget.h"
#include "game/gameplay/postprocess/PostProcessManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/screens/DeveloperLayer.h"
#include "game/ui/screens/UIDebugLayer.h"
#include "game/ui/screens/UIHomeLayer.h"
#include "game/ui_base/VelmoraButton.h"
#include "scripted/Taps.h"
#include "tests/game/support/LaunchWorld.h"
#include "tests/game/support/RootScenePlayer.h"

namespace {

using launch_test::LaunchWorld;
using launch_test::RootScenePlayer;

// Launches the game in a desktop window and drives it frame by frame. launchWindow gives the
// world's driver a frame function, shoot asks for a picture by naming it, and the frame it then
// runs takes it, so the pictures come out of the game's own loop.
class GameWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        world_.reset();
        ve::GLView::setFactory(nullptr);
    }

    // The game launched in a window of the given size, after `prepare` (the writable folder's
    // files, say); false (the test skips) without a display.
    bool launchWindow(float width, float height,
                      const std::function<void(LaunchWorld&)>& prepare = {}) {
        world_ = std::make_unique<LaunchWorld>();
        // Runs once the world exists, since its start empties the folder, and before the launch,
        // so that the game finds the files.
        if (prepare) {
            prepare(*world_);
        }
        if (!world_->launchWindow(width, height)) {
            return false;
        }
        view_ = dynamic_cast<ve::DesktopGLView*>(ve::Director::getInstance()->getOpenGLView());
        world_->driver().setFrameFunction([this] {
            view_->updateViewport();
            ve::Director::getInstance()->mainLoop(GameDriver::kFrameTime);
            if (!pendingShot_.empty()) {
                // The picture is taken between drawing and swapping, because after a swap the back
                // buffer's content is no longer defined.
                ve::Image* frame = view_->captureFrame();
                EXPECT_TRUE(frame != nullptr && frame->saveToFile(shotPath(pendingShot_)))
                    << pendingShot_;
                // The RefPtr keeps the image after the frame ends; a failed capture stores null
                // here. Clearing the name below limits the picture to this one frame.
                lastShot_ = frame;
                pendingShot_.clear();
            }
            view_->swapBuffers();
            return true;
        });
        return true;
    }

    static std::string shotPath(const std::string& name) {
        return (std::filesystem::path(VELMORA_BINARY_DIR) / ("game_" + name + ".png")).string();
    }
    // Runs one frame and keeps it as build/game_<name>.png.
    ve::Image* shoot(const std::string& name) {
        // The pointer returned is borrowed from lastShot_ and holds until the next shot replaces
        // it, so a test must finish with one image before it takes another.
        pendingShot_ = name;
        world_->driver().runFrame();
        return lastShot_.get();
    }
    // Null when the running scene is not the loading screen.
    static LoadingLayer* loadingScreen() {
        return dynamic_cast<LoadingLayer*>(ve::Director::getInstance()->getRunningScene());
    }

    std::unique_ptr<LaunchWorld> world_;
    ve::DesktopGLView* view_ = nullptr;
    std::string pendingShot_;
    ve::RefPtr<ve::Image> lastShot_;
};

struct Pixel {
    int r, g, b;
};
// Takes a pixel by shares from 0 to 1 of the width and height. Scaling by the size minus one keeps
// a share of 1 on the last pixel: in a 400 by 640 image 0.5 gives column 199 and row 319. The
// image must hold 4 bytes per pixel, and the fourth is dropped.
Pixel pixelAt(const ve::Image& image, float xShare, float yShareFromTop) {
    const int x = static_cast<int>(xShare * static_cast<float>(image.getWidth() - 1));
    const int y = static_cast<int>(yShareFromTop * static_cast<float>(image.getHeight() - 1));
    const uint8_t* p = image.getData().data() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2]};
}

class LoadingScreenShotTest : public GameWindowTest,
                              public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LoadingScreenShotTest, TheLoadingScreenAt5PercentHalfWayAnd95Percent) {
    const auto [width, height] = GetParam();
    if (!launchWindow(static_cast<float>(width), static_cast<float>(height))) {
        GTEST_SKIP() << "no display (run under xvfb-run) or no content pack";
    }
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    ve::Image* first = shoot("loading_5_" + size);
    ASSERT_NE(loadingScreen(), nullptr);
    EXPECT_FLOAT_EQ(loadingScreen()->getProgressBar()->getPercentage(), 5);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getWidth(), width);
    // The first frame shows 5 percent and the later ones run one of 23 stages each. Eleven frames
    // here and the one in shoot make frame 13, with 12 stages done: 1200 / 23, about 52.2.
    for (int frame = 0; frame < 11; ++frame) {
        world_->driver().runFrame();
    }
    shoot("loading_half_" + size);
    EXPECT_NEAR(loadingScreen()->getProgressBar()->getPercentage(), 1200.0 / 23, 1e-3);
    // Nine more and the shot reach frame 23, with 22 stages done: about 95.7 percent, the last
    // value the bar shows before the root scene takes over.
    for (int frame = 0; frame < 9; ++frame) {
        world_->driver().runFrame();
    }
    ve::Image* last = shoot("loading_95_" + size);
    ASSERT_NE(loadingScreen(), nullptr);
    EXPECT_NEAR(loadingScreen()->getProgressBar()->getPercentage(), 2200.0 / 23, 1e-3);
    ASSERT_NE(last, nullptr);
    // The loading picture covers the middle of the screen: not the plain clear colour.
    const Pixel middle = pixelAt(*last, 0.5f, 0.5f);
    // These bytes are the clear colour; its red of 0.8671875 times 255 gives 221. Finding them
    // here would mean that no picture was drawn in the middle.
    EXPECT_FALSE(middle.r == 221 && middle.g == 238 && middle.b == 239);

    ASSERT_TRUE(world_->driver().runToRootScene());
    world_->driver().runFrames(30);
    shoot("root_scene_" + size);
    EXPECT_EQ(GameDriver::screenName(), std::string("Home"));
}

// The 400 by 640 window has the proportions of the 200 by 320 design, while 400 by 800 is taller
// and shows 40 more design units above and below.
INSTANTIATE_TEST_SUITE_P(Frames, LoadingScreenShotTest,
                         ::testing::Values(std::make_pair(400, 640), std::make_pair(400, 800)));

// The map as the player finds it after a player file whose levels had no current one (read
// otherwise than written): the level after the newest won one open to play.
struct MapAfterRow {
    // Names both the test and the screenshot, so it may hold letters, digits and underscores.
    const char* name;
    std::string playerFile;  // written as it is
    unsigned current;
};

class MapAfterOddPlayerFileTest : public GameWindowTest,
                                  public ::testing::WithParamInterface<MapAfterRow> {};

TEST_P(MapAfterOddPlayerFileTest, TheMapOffersTheCurrentLevel) {
    const MapAfterRow row = GetParam();
    const bool launched = launchWindow(400, 640, [&row](LaunchWorld& world) {
        ve::FileUtils::getInstance()->setWritablePath(world.writable(""));
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the launch.
        std::ofstream(world.writable("PlayerData.data"), std::ios::binary) << row.playerFile;
    });
    if (!launched) {
        GTEST_SKIP() << "no display (run under xvfb-run) or no content pack";
    }
    ASSERT_TRUE(world_->driver().runToRootScene());
    EXPECT_EQ(PlayerDataManager::getInstance()->getCurrentLevel(), row.current);
    // With a level past the first current, home's play button opens the map.
    auto* home = RootScenePlayer::screen<UIHomeLayer>();
    ASSERT_NE(home, nullptr);
    world_->driver().runFrames(120);
    scripted::tapOn(*home->getPlayButton());
    world_->driver().runFrames(120);
    EXPECT_EQ(GameDriver::screenName(), std::string("Map"));
    EXPECT_NE(shoot(std::string("map_after_") + row.name), nullptr);
}

// Levels 1 and 2 have state 2 and level 3 has state 1, with none of them current, and the game is
// to take 3. GoogleTest evaluates these values when it is initialised, after static objects exist,
// so Settings::version can be read here.
INSTANTIATE_TEST_SUITE_P(
    Files, MapAfterOddPlayerFileTest,
    ::testing::Values(MapAfterRow{"no_current_level",
                                  envelope::seal(R"({"Version": ")" + Settings::version +
                                                 R"(", "LevelsProgress": [{"Level": 1, "State": 2},
                                   {"Level": 2, "State": 2}, {"Level": 3, "State": 1}]})"),
                                  3}),
    [](const ::testing::TestParamInfo<MapAfterRow>& info) { return std::string(info.param.name); });

// Puts the developer panel, the debug menu and two overlays on the root scene in turn, with a
// picture of each, then runs a grey effect over the same scene. The panel and the menu are put
// away before the next picture, so that they do not cover it.
TEST_F(GameWindowTest, TheDeveloperScreensOverlaysAndAnEffect) {
    if (!launchWindow(400, 640)) {
        GTEST_SKIP() << "no display (run under xvfb-run) or no content pack";
    }
    ASSERT_TRUE(world_->driver().runToRootScene());
    GameScene* root = GameDriver::rootScene();

    auto* panel = DeveloperLayer::create();
    ASSERT_NE(panel, nullptr);
    root->getScreensLayer()->addChild(panel);
    panel->setVisible(true);
    world_->driver().runFrame();
    shoot("developer_panel");
    panel->setVisible(false);

    auto* menu = UIDebugLayer::create();
    ASSERT_NE(menu, nullptr);
    root->getScreensLayer()->addChild(menu);
    menu->appear(false);
    world_->driver().runFrame();
    shoot("debug_menu");
    menu->disappear();

    auto* nectar = GameCurrencyWithHistoryWidget::create();
    auto* variables = DebugInsectsRespawnVariablesLabel::create();
    root->getScreensLayer()->addChild(nectar, 20);
    root->getScreensLayer()->addChild(variables, 20);
    variables->setPosition(0, 40);
    variables->updateVariables({{"GameTime", 12.5f}, {"Level", 3}, {"Wasps", 1}});
    world_->driver().runFrames(2);
    shoot("overlays");
    EXPECT_NE(nectar->getText(), "0");

    const std::filesystem::path shaders =
        std::filesystem::temp_directory_path() / "velmora-shaders";
    std::filesystem::create_directories(shaders);
    std::ofstream(shaders / "effect.vsh")
        << "attribute vec4 a_position; attribute vec2 a_texCoord;\n"
           "attribute vec4 a_color; uniform mat4 u_projection;\n"
           "varying vec2 v_tex; varying vec4 v_color;\n"
           "void main() { gl_Position = u_projection * a_position;\n"
           "v_tex = a_texCoord; v_color = a_color; }\n";
    // The weights add up to 1, so white stays white, and the same value goes to red, green and
    // blue, which is what the pixel check below relies on.
    std::ofstream(shaders / "effect.fsh") << "varying vec2 v_tex; varying vec4 v_color;\n"
                                             "uniform sampler2D u_texture;\n"
                                             "void main() { vec4 c = texture2D(u_texture, v_tex);\n"
                                             "float grey = dot(c.rgb, vec3(0.3, 0.59, 0.11));\n"
                                             "gl_FragColor = vec4(grey, grey, grey, c.a); }\n";
    PostProcessManager* effects = PostProcessManager::create();
    ASSERT_NE(effects, nullptr);
    // A missing shader must be refused without leaving the layer active, and the manager must
    // still accept a good pair afterwards.
    EXPECT_FALSE(effects->runEffect("missing.vsh", "missing.fsh"));
    EXPECT_FALSE(effects->getLayer()->isActive());
    ASSERT_TRUE(
        effects->runEffect((shaders / "effect.vsh").string(), (shaders / "effect.fsh").string()));
    EXPECT_TRUE(effects->getLayer()->isActive());
    root->addChild(effects->getLayer(), 100);
    root->getScreensLayer()->setVisible(false);
    // Draws the screens once hidden and once shown; they are made visible again before the second
    // call and stay so for the picture.
    effects->getLayer()->draw(root->getScreensLayer());
    root->getScreensLayer()->setVisible(true);
    effects->getLayer()->draw(root->getScreensLayer());
    ve::Image* grey = shoot("post_processing");
    ASSERT_NE(grey, nullptr);
    const Pixel centre = pixelAt(*grey, 0.5f, 0.5f);
    // Nearly equal channels are what the grey shader gives; 2 levels of slack allow for rounding.
    EXPECT_NEAR(centre.r, centre.g, 2);
    EXPECT_NEAR(centre.g, centre.b, 2);
    // The manager has a shared instance, so it is reset here to keep the effect out of later
    // tests.
    PostProcessManager::resetInstance();
    std::filesystem::remove_all(shaders);
}

}  // namespace
