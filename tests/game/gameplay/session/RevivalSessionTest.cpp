// The revival bought through the plant's own offer during a session: a wasp's bite opens the
// revival pop-up, buying revives the plant at the next price of the ladder, and declining lets
// the death go on to the game over.
#include <gtest/gtest.h>

#include "game/data/Events.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/gameplay/session/SessionPopups.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/PopupPlay.h"
#include "tests/game/support/PopupScene.h"

namespace {

using namespace popup_test;

class RevivalSession : public ::testing::Test {
protected:
    RevivalSession() {
        head_ = HeadLayer::create();
        scene.container().addChild(head_.get(), -1);  // under the pop-ups
        SessionPopups popups;
        popups.pushTooltip = [](unsigned) { return false; };
        popups.pushReviveOffer = [](unsigned revivals) {
            SplashLayersManager::getInstance()->pushLayer(SplashReviveLayer::create(revivals));
        };
        popups.getAmountSplashScreens = [] { return static_cast<unsigned>(stackSize()); };
        head_->setSessionPopups(popups);
        for (int step = 0; step < 60 && !head_->getPlant()->isPosing(); ++step) {
            PopupScene::frame();
        }
        scene.record({Events::GAME_OVER});
        head_->startNewGameSession(1, false);
        PopupScene::frames(2);
    }

    // A wasp's bite, then the frames until the revival is offered.
    SplashReviveLayer* biteAndWait() {
        head_->getPlant()->dieByWasp();
        for (int step = 0; step < 600 && stackSize() == 0; ++step) {
            PopupScene::frame();
        }
        return dynamic_cast<SplashReviveLayer*>(topPopup());
    }

    PopupScene scene;
    ve::RefPtr<HeadLayer> head_;
};

TEST_F(RevivalSession, EachBoughtRevivalCostsTheNextPriceAndTheDeclinedOneEndsTheGame) {
    PopupScene::player().setGameCurrency(200);
    int spent = 0;
    for (const uint32_t price : {10u, 15u, 23u, 34u}) {
        SCOPED_TRACE(price);
        SplashReviveLayer* revival = biteAndWait();
        ASSERT_NE(revival, nullptr);
        EXPECT_EQ(revival->getPrice(), price);
        PopupScene::tap(*revival->getReviveButton());
        spent += static_cast<int>(price);
        EXPECT_EQ(stackSize(), 0u);
        EXPECT_FALSE(head_->getPlant()->isDie());
        EXPECT_TRUE(scene.events.empty());
        EXPECT_EQ(fileNumber(scene.playerFile(), "NumberGameCurrency"), 200 - spent);
    }
    EXPECT_EQ(head_->getPlant()->getRevivalsNumber(), 4u);

    SplashReviveLayer* last = biteAndWait();
    ASSERT_NE(last, nullptr);
    PopupScene::tap(*PopupScene::stack().getPauseButton());
    for (int step = 0; step < 300 && scene.events.empty(); ++step) {
        PopupScene::frame();
    }
    EXPECT_TRUE(head_->getPlant()->isDie());
    EXPECT_EQ(scene.events, std::vector<std::string>{Events::GAME_OVER});
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), 200 - spent);
}

}  // namespace
