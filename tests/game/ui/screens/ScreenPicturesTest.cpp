// The pause, shop, collection, achievements and settings screens drawn in a real window through
// OpenGL, each at the vertical offsets 0 and 40, written into build/<preset>/screens/ and tiled
// into screens.png for a look. Needs a display: it runs under xvfb-run and skips itself without
// one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/textures/Image.h"
#include "engine/ui/PageView.h"
#include "game/data/Cache.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/screens/CollectionLayer.h"
#include "game/ui/screens/SettingsLayer.h"
#include "game/ui/screens/ShopLayer.h"
#include "game/ui/screens/UIAchievementsLayer.h"
#include "game/ui/screens/UIPauseLayer.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::ScreenWorld;

constexpr int kScale = 2;  // window pixels per design unit (the "HD" class)

// Holds a counted reference to the captured frame, which keeps its pixels alive until tileShots
// reads them at the end of the test.
struct Shot {
    std::string name;
    ve::RefPtr<ve::Image> image;
};

// Only builds the path; shoot creates the folder before its first save.
std::filesystem::path screensFolder() {
    return std::filesystem::path(VELMORA_BINARY_DIR) / "screens";
}

// The parameter is the vertical offset in design units, added both above and below the 320 units
// of height.
class ScreenPictures : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        offsetY_ = GetParam();
        ve::DesktopGLView::install();
        width_ = 200 * kScale;
        // Offset 0 gives a window of 400 x 640 pixels, offset 40 one of 400 x 800.
        height_ = (320 + 2 * offsetY_) * kScale;
        ve::GLView* view = ve::GLView::createWithRect(
            "Game", ve::Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)));
        // The skip returns from SetUp before the boot, and the test body does not run, so nothing
        // later meets a null window_.
        if (view == nullptr || view->isHeadless()) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        // The cast is unchecked: it relies on install() having run before the view was created.
        window_ = static_cast<ve::DesktopGLView*>(view);
        ve::Director::getInstance()->setOpenGLView(view);
        // Grows with the window, so a design unit stays two pixels both ways: 400 / 200 and, at
        // offset 40, 800 / 400.
        ve::Director::getInstance()->setDesignResolutionSize(200, 320 + 2.0f * offsetY_);
        // Before the boot: the pop-up stack places its widgets when it is made.
        Settings::offsetY = static_cast<float>(offsetY_);
        world_.boot();
        // A fixed seed makes the engine's random draws repeat from run to run, so pictures can be
        // compared.
        ve::Random::seed(7);
    }

    // One frame drawn and read back.
    void shoot(const std::string& name) {
        ScreenWorld::frame();
        window_->updateViewport();
        ScreenWorld::frame();
        // Read back before the swap, because OpenGL leaves the back buffer's content undefined
        // after it.
        ve::Image* frame = window_->captureFrame();
        window_->swapBuffers();
        // A failed assertion leaves only this helper; the test goes on to its next shot.
        ASSERT_NE(frame, nullptr);
        std::filesystem::create_directories(screensFolder());
        // The offset in the name, as in shop_offset40.png, keeps the two runs from overwriting
        // each other's pictures.
        const std::string file = name + "_offset" + std::to_string(offsetY_) + ".png";
        frame->saveToFile((screensFolder() / file).string());
        shots_.push_back({file, frame});
    }

    // Serves the screens whose setVisible takes just a flag; the pause layer needs its three
    // values too and is shown directly.
    template <typename Screen>
    Screen* shown(Screen* screen) {
        world_.show(screen);
        screen->setVisible(true);
        return screen;
    }
    void hide(ve::Node* screen) { screen->setVisible(false); }

    // Every shot side by side, in rows of five.
    void tileShots() const {
        const int columns = 5;
        // Rounds up: 11 shots give (11 + 4) / 5 = 3 rows, and the four cells left over stay zero,
        // that is transparent.
        const int rows = static_cast<int>((shots_.size() + columns - 1) / columns);
        std::vector<uint8_t> pixels(static_cast<size_t>(width_ * columns * height_ * rows) * 4, 0);
        for (size_t index = 0; index < shots_.size(); ++index) {
            const ve::Image& shot = *shots_[index].image;
            // At offset 0 the shot with index 7 goes to column 2, row 1: left 800, top 640.
            const int left = static_cast<int>(index % columns) * width_;
            const int top = static_cast<int>(index / columns) * height_;
            for (int y = 0; y < shot.getHeight() && y < height_; ++y) {
                // The source steps by the shot's own width and the target by the whole sheet's.
                // Both loops are clamped to the cell, so a larger frame is cropped instead of
                // running into its neighbour.
                const uint8_t* from =
                    shot.getData().data() + static_cast<size_t>(y * shot.getWidth()) * 4;
                uint8_t* to =
                    pixels.data() + (static_cast<size_t>(top + y) * width_ * columns + left) * 4;
                std::copy(from, from + static_cast<size_t>(std::min(shot.getWidth(), width_)) * 4,
                          to);
            }
        }
        ve::RefPtr<ve::Image> sheet = new ve::Image();
        // Gives back the reference held since `new`, leaving the RefPtr as the only owner.
        sheet->release();
        ASSERT_TRUE(sheet->initWithRawData(pixels.data(), width_ * columns, height_ * rows, false));
        sheet->saveToFile(
            (screensFolder() / ("screens_offset" + std::to_string(offsetY_) + ".png")).string());
    }

    ScreenWorld world_{"HD", 2};
    ve::DesktopGLView* window_ = nullptr;
    int offsetY_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<Shot> shots_;
};

// The order of the steps matters: all shots share one player, so the fresh and signed-out pictures
// must come before levels, currency and the account are added. Each screen is hidden after its
// shots to keep it out of the next ones.
TEST_P(ScreenPictures, EveryScreenAsAPlayerSeesIt) {
    // A fresh player.
    Cache::setCurrentLevel(1);
    UIPauseLayer* pause = world_.show(UIPauseLayer::create());
    pause->setVisible(true, 0, 0, 0);
    shoot("pause_fresh");
    pause->setVisible(false, 0, 0, 0);

    CollectionLayer* collection = shown(CollectionLayer::create());
    shoot("collection_new");
    hide(collection);

    SettingsLayer* settings = shown(SettingsLayer::create());
    shoot("settings_signed_out");
    hide(settings);

    // Mid-game: twelve levels won, paid bonuses on, a signed-in player.
    ScreenWorld::completeLevelsUpTo(12);
    ScreenWorld::player().addPaidBonus("Bee", 4);
    ScreenWorld::player().enableBonuses();
    ScreenWorld::player().addGameCurrency(500);
    Cache::setCurrentLevel(8);
    pause->setVisible(true, 240, 37, 1250);
    shoot("pause_stars_bonuses");
    pause->setVisible(false, 0, 0, 0);

    shown(collection);
    shoot("collection_mid_game");
    hide(collection);

    const auto& achievements = AchievementsManager::getInstance()->getAchievementsConst();
    // Every second achievement is brought to its first goal, so the pages show a mix. One without
    // goals is passed over, as goals[0] would not exist.
    for (size_t i = 0; i < achievements.size(); i += 2) {
        const auto& goals = achievements[i]->getGoals();
        if (!goals.empty()) {
            achievements[i]->setProgress(static_cast<float>(goals[0].goal), false);
        }
    }
    UIAchievementsLayer* achievementsScreen = shown(UIAchievementsLayer::create());
    shoot("achievements_page1");
    achievementsScreen->getPageView()->setCurrentPageIndex(1);
    shoot("achievements_page2");
    hide(achievementsScreen);

    world_.connectBackend("player-1");
    settings->setVisible(true);
    shoot("settings_signed_in");
    hide(settings);

    ShopLayer* shop = shown(ShopLayer::create());
    shoot("shop");
    ScreenWorld::tapOn(*shop->getCaseTiles()[1]);
    shoot("shop_confirmation");
    // The confirmation's own tile buys; the reveal runs to its exit button.
    CaseWidget* tile = nullptr;
    // Looks only at the direct children of the pop-up's body and keeps the last case tile found;
    // with no pop-up or no tile it stays null and the assertion below ends the test.
    if (SplashLayer* top = ScreenWorld::stack().getLastLayer()) {
        for (ve::Node* child : top->getBody()->getChildren()) {
            if (auto* found = dynamic_cast<CaseWidget*>(child)) {
                tile = found;
            }
        }
    }
    ASSERT_NE(tile, nullptr);
    ScreenWorld::tapOn(*tile);
    ScreenWorld::seconds(6);
    shoot("shop_reveal");
    // Comes last because it tiles whatever has been collected; a fatal failure in the test body
    // before this point leaves no sheet.
    tileShots();
}

// Names the runs offset0 and offset40; GoogleTest accepts only letters, digits and underscores in
// such a suffix.
INSTANTIATE_TEST_SUITE_P(Offsets, ScreenPictures, ::testing::Values(0, 40),
                         [](const auto& info) { return "offset" + std::to_string(info.param); });

}  // namespace
