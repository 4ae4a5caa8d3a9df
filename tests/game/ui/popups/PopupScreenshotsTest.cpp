// The pop-ups as a player sees them: each in its main states over the stand-in screen, drawn in
// a real window through OpenGL and written to build/<preset>/screenshots/<Class>-<state>.png
// (the contact page of all screenshots is made by the test after this suite). The checks read the
// frame back: the blackout dims the screen beneath, and the shared return button shows exactly for
// the pop-ups that ask for it. Needs a display: CI runs it under xvfb-run; without one it is
// skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/platform/GLView.h"
#include "engine/platform/desktop/DesktopGLView.h"
#include "engine/render/Renderer.h"
#include "engine/textures/Image.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "game/data/Cache.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/popups/SplashAchievementLayer.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashBuyHandful.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmBuyInsectsLayer.h"
#include "game/ui/popups/SplashConfirmBuyLayer.h"
#include "game/ui/popups/SplashConfirmChangeAccount.h"
#include "game/ui/popups/SplashConfirmExitLayer.h"
#include "game/ui/popups/SplashConfirmLogout.h"
#include "game/ui/popups/SplashConfirmRestartLayer.h"
#include "game/ui/popups/SplashInfoBonusesLayer.h"
#include "game/ui/popups/SplashInfoEnableAchievements.h"
#include "game/ui/popups/SplashInfoEnablePaidBonuses.h"
#include "game/ui/popups/SplashInfoMaxInsectsLevel.h"
#include "game/ui/popups/SplashInsectLayer.h"
#include "game/ui/popups/SplashOfferBuyBonuses.h"
#include "game/ui/popups/SplashOfferEnableBonuses.h"
#include "game/ui/popups/SplashOfferUpgradeInsects.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/SplashTooltipLayer.h"
#include "game/ui/popups/WaterOfferNode.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/PopupPlay.h"
#include "tests/game/support/PopupScene.h"

namespace {

using namespace popup_test;

constexpr int kWidth = 400;  // two pixels a design unit
constexpr int kHeight = 640;
const std::filesystem::path kFolder = std::filesystem::path(VELMORA_BINARY_DIR) / "screenshots";

// Mean of red, green and blue, 0 to 255, at a point in design units. The design origin is at the
// bottom left while image rows run from the top, hence the flip: (32, 23) reads column 64 and row
// 640 - 1 - 46 = 593. The point must lie inside the 200 by 320 design area, since nothing here
// checks the index.
double brightness(const ve::Image& image, float x, float y) {
    const int column = static_cast<int>(x * kWidth / 200);
    const int row = kHeight - 1 - static_cast<int>(y * kHeight / 320);
    // Expects four bytes a pixel and a frame of the window's size, because column and row come
    // from kWidth and kHeight while the stride comes from the image.
    const uint8_t* pixel =
        image.getData().data() + (static_cast<size_t>(row) * image.getWidth() + column) * 4;
    return (pixel[0] + pixel[1] + pixel[2]) / 3.0;
}

// The scene member is constructed before SetUp() opens the window, which is why SetUp() has to
// rebuild the textures and nodes. A test then draws the bare screen once for undimmed_ and passes
// its pop-ups to shootAlone() or shoot().
class PopupScreenshots : public ::testing::Test {
protected:
    // install() comes first so that createWithRect() makes a desktop view, which the static_cast
    // below depends on. The rebuild comes after the director has its view, since the new textures
    // need it.
    void SetUp() override {
        ve::DesktopGLView::install();
        ve::GLView* view = ve::GLView::createWithRect("Game", ve::Rect(0, 0, kWidth, kHeight));
        // A skip leaves window_ null, and GoogleTest still calls TearDown(), which uses that null
        // to pass over the clean-up of a window that was never used.
        if (view->isHeadless()) {
            GTEST_SKIP() << "no display (run under xvfb-run)";
        }
        window_ = static_cast<ve::DesktopGLView*>(view);
        ve::Director* director = ve::Director::getInstance();
        director->setOpenGLView(view);
        // 200 by 320 on a 400 by 640 window gives the two pixels a unit; brightness() has the same
        // design size written into it, so the two must change together.
        director->setDesignResolutionSize(200, 320);
        director->setClearColor(ve::Color4F(0.8671875f, 0.93359375f, 0.9375f, 1.0f));
        rebuildOnTheWindow();
        std::filesystem::create_directories(kFolder);
        // Enough nectar and a reserve that is not full: short nectar would open the nectar packs
        // instead of the confirmation, and full water would make the offers do nothing.
        PopupScene::player().setGameCurrency(250);
        setWater(2);
    }

    // The pop-ups go while the renderer is still set, then the renderer. The view factory is reset
    // even after a skip, because SetUp() installs it before it finds out whether there is a
    // display.
    void TearDown() override {
        if (window_ != nullptr) {
            while (stackSize() > 0) {
                PopupScene::stack().popLastLayer();
            }
            ve::Director::getInstance()->setRenderer(nullptr);
        }
        ve::GLView::setFactory(nullptr);
    }

    // The scene was built before the window: its textures have no GL objects. The sheets are
    // read again and the stand-in screen and the stack are made anew on them.
    void rebuildOnTheWindow() {
        // The order matters: both caches are dropped before the atlases are read, and the nodes
        // are created last so that they pick up the new textures.
        ve::SpriteFrameCache::resetInstance();
        ve::TextureCache::resetInstance();
        Cache::updateAtlases();
        scene.screen().setVisible(false);
        scene.container().addChild(StandInScreen::create(), -1);
        // Has to precede the next line, which takes the main layer of whichever stack
        // PopupScene::stack() returns by then.
        SplashLayersManager::create();
        scene.container().addChild(PopupScene::stack().getMainLayer());
    }

    // Runs a frame on either side of the viewport update and captures before swapBuffers(), since
    // OpenGL leaves the back buffer undefined after a swap. The result can be null, so callers
    // check it.
    ve::RefPtr<ve::Image> draw() {
        PopupScene::frame();
        window_->updateViewport();
        PopupScene::frame();
        ve::RefPtr<ve::Image> frame(window_->captureFrame());
        window_->swapBuffers();
        return frame;
    }

    // Draws the stack as it stands, writes it and checks the dimming and the return button.
    void shoot(const std::string& name) {
        SCOPED_TRACE(name);
        ve::RefPtr<ve::Image> frame = draw();
        // A failed ASSERT leaves this helper but not the test, so the caller still pops its pop-up
        // and the remaining pictures are still taken.
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->saveToFile((kFolder / (name + ".png")).string()));
        const bool returnShown = PopupScene::stack().getPauseButton()->isVisible();
        // With more than one pop-up the button may have been left visible by a lower one, so its
        // state says nothing about the flag of the top one.
        if (stackSize() == 1) {
            EXPECT_EQ(returnShown, topPopup()->isShowReturnButton());
            // The return button's corner of the screen is lit only where it is drawn (the
            // first-case offer has an exit button of its own there).
            const bool ownExit = dynamic_cast<SplashBuyHandful*>(topPopup()) != nullptr;
            // Compares the button's spot with a point 37 units above it. The absolute value
            // accepts a button lighter or darker than its surroundings, and comparing with == also
            // fails when the spot is lit though no button should show.
            EXPECT_EQ(std::abs(brightness(*frame, 32, 23) - brightness(*frame, 32, 60)) > 20,
                      returnShown || ownExit);
        }
        // A corner of the screen far from any content is dimmed below the clear colour.
        EXPECT_LT(brightness(*frame, 196, 110), undimmed_ - 40);
    }

    // Checks for null before the push, so a pop-up that cannot be created is reported by name and
    // the stack stays as it was.
    void shootAlone(SplashLayer* popup, const std::string& name) {
        ASSERT_NE(popup, nullptr) << name;
        PopupScene::stack().pushLayer(popup);
        shoot(name);
        PopupScene::stack().popLastLayer();
    }

    PopupScene scene;
    ve::DesktopGLView* window_ = nullptr;
    // Set by the test from a frame without pop-ups before the first shoot(). Left at 0, the limit
    // in shoot() would be -40 and no frame could pass.
    double undimmed_ = 0;
};

TEST_F(PopupScreenshots, EveryPopupInItsMainStates) {
    // Drawn while the stack is empty; the dimming check of each later picture is measured against
    // this frame.
    ve::RefPtr<ve::Image> bare = draw();
    ASSERT_NE(bare, nullptr);
    undimmed_ = brightness(*bare, 196, 110);

    auto* water = SplashBuyEnergyLayer::create(false);
    shootAlone(water, "SplashBuyEnergyLayer-main");
    PopupScene::stack().pushLayer(SplashBuyEnergyLayer::create(true));
    // The tap pushes the confirmation over the water pop-up. One pop brings the water pop-up back
    // for the next offer, and after the second picture two pops are needed to empty the stack.
    PopupScene::tap(*static_cast<SplashBuyEnergyLayer*>(topPopup())->getFillUpOffer()->getButton());
    shoot("SplashConfirmBuyLayer-fill-up-over-water");
    PopupScene::stack().popLastLayer();
    PopupScene::tap(*static_cast<SplashBuyEnergyLayer*>(topPopup())->getSmallOffer()->getButton());
    shoot("SplashConfirmBuyLayer-small-over-water");
    PopupScene::stack().popLastLayer();
    PopupScene::stack().popLastLayer();

    shootAlone(SplashBuyNectar::create(false), "SplashBuyNectar-main");
    shootAlone(SplashBuyBonuses::create(true), "SplashBuyBonuses-with-ad");
    shootAlone(SplashBuyBonuses::create(false), "SplashBuyBonuses-main");
    shootAlone(SplashReviveLayer::create(0), "SplashReviveLayer-first");
    // The argument counts the revivals already bought, so 3 shows the fourth price.
    shootAlone(SplashReviveLayer::create(3), "SplashReviveLayer-fourth");

    // The owned bonuses are set before the offer is created, so that the two pictures differ in
    // what the player has.
    PopupScene::player().setAvailablePaidBonuses({});
    shootAlone(SplashOfferBuyBonuses::create(), "SplashOfferBuyBonuses-none-owned");
    PopupScene::player().setAvailablePaidBonuses({{"Bee", 2}});
    shootAlone(SplashOfferBuyBonuses::create(), "SplashOfferBuyBonuses-some-owned");
    shootAlone(SplashOfferEnableBonuses::create(), "SplashOfferEnableBonuses-main");
    shootAlone(SplashOfferUpgradeInsects::create(), "SplashOfferUpgradeInsects-main");
    shootAlone(SplashConfirmRestartLayer::create(), "SplashConfirmRestartLayer-main");
    shootAlone(SplashConfirmExitLayer::create(), "SplashConfirmExitLayer-main");
    shootAlone(SplashConfirmChangeAccount::create("Ann Example"),
               "SplashConfirmChangeAccount-main");
    shootAlone(SplashConfirmLogout::create(), "SplashConfirmLogout-main");
    // Takes the first text of the content as a sample; begin() is dereferenced, so the content
    // must hold at least one.
    shootAlone(SplashTooltipLayer::create(Cache::getPopupsData()->getPopups().begin()->first),
               "SplashTooltipLayer-text");
    shootAlone(SplashInfoBonusesLayer::create(), "SplashInfoBonusesLayer-main");
    shootAlone(SplashInfoEnablePaidBonuses::create(), "SplashInfoEnablePaidBonuses-main");
    shootAlone(SplashInfoEnableAchievements::create(), "SplashInfoEnableAchievements-main");
    shootAlone(SplashInfoMaxInsectsLevel::create(), "SplashInfoMaxInsectsLevel-main");

    // The state serves the file name alone. Ladybug appears twice, so pictures named after the
    // insect would overwrite each other.
    struct Card {
        const char* name;
        bool withoutAmount;
        unsigned owned;
        const char* state;
    };
    for (const Card& card :
         {Card{"Fly", true, 0, "usual"}, Card{"Wasp", true, 0, "wasp"},
          Card{"Ladybug", false, 4, "bonus-owned"}, Card{"Ladybug", false, 0, "bonus-none"},
          Card{"Bee", false, 1, "bee"}}) {
        PopupScene::player().setAvailablePaidBonuses({{card.name, card.owned}});
        SplashInsectLayer* layer = SplashInsectLayer::create(card.name, card.withoutAmount);
        // Asserted here rather than left to shootAlone(), because updateData() is called on the
        // layer first.
        ASSERT_NE(layer, nullptr);
        layer->updateData();
        shootAlone(layer, std::string("SplashInsectLayer-") + card.state);
    }

    shootAlone(SplashBuyHandful::create(), "SplashBuyHandful-main");
    const InsectsCaseData& box = Cache::getCasesSettings()->getBox();
    shootAlone(
        SplashConfirmBuyInsectsLayer::create(CaseWidget::create(box, false, true, false), box),
        "SplashConfirmBuyInsectsLayer-box");
    // The break ends the loop after the first achievement, one card standing for the rest. An
    // empty list takes no picture and fails nothing.
    for (const auto& achievement : AchievementsManager::getInstance()->getAchievementsConst()) {
        SplashAchievementLayer* card = SplashAchievementLayer::create(achievement.get());
        ASSERT_NE(card, nullptr);
        card->updateData();
        shootAlone(card, "SplashAchievementLayer-" + achievement->getName());
        break;
    }

    // At two pop-ups shoot() checks the dimming but not the return button.
    PopupScene::stack().pushLayer(SplashReviveLayer::create(1));
    PopupScene::stack().pushLayer(SplashInfoBonusesLayer::create());
    shoot("TwoStacked-info-over-revival");
    PopupScene::stack().popLastLayer();
    PopupScene::stack().popLastLayer();
}

}  // namespace
