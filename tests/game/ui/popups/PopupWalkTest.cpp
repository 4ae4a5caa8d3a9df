// One walk through the pop-ups on one player file, as a player would take it: water bought twice,
// a revival, the bonus offers, a nectar pack, the confirmations; the file read back at the end by
// the data tool.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "game/data/Events.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmBuyLayer.h"
#include "game/ui/popups/SplashConfirmExitLayer.h"
#include "game/ui/popups/SplashConfirmRestartLayer.h"
#include "game/ui/popups/SplashOfferEnableBonuses.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/WaterOfferNode.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/PopupPlay.h"
#include "tests/game/support/PopupScene.h"
#include "tools/support/VelmoraDataRun.h"

namespace {

using namespace popup_test;

void tapConfirmationOffer() {
    auto* confirmation = dynamic_cast<SplashConfirmBuyLayer*>(topPopup());
    ASSERT_NE(confirmation, nullptr);
    PopupScene::tap(*static_cast<WaterOfferNode*>(confirmation->getOffer())->getButton());
}

TEST(PopupWalk, PurchasesAndAnswersOnOnePlayerFile) {
    PopupScene scene;
    scene.record({"on_play_after", Events::BOUGHT_WATER, Events::BOUGHT_REVIVAl,
                  "CONFIRMED_RESTART", Events::EXIT_TO_MAP_BUTTON_PRESSED});
    PlayerDataManager& player = PopupScene::player();
    player.setGameCurrency(100);
    setWater(1);  // of 5; water costs 10 a unit, the small offer gives 2

    // Water from the energy widget: the small offer, then the rest filled up.
    auto* water = SplashBuyEnergyLayer::create(false);
    PopupScene::stack().pushLayer(water);
    PopupScene::tap(*water->getSmallOffer()->getButton());
    tapConfirmationOffer();
    ASSERT_EQ(topPopup(), water);
    PopupScene::tap(*water->getFillUpOffer()->getButton());
    tapConfirmationOffer();
    EXPECT_EQ(stackSize(), 0u);
    EXPECT_EQ(player.getEnergy(), 5);
    EXPECT_EQ(player.getGameCurrency(false), 60);

    // A revival after a wasp's bite.
    auto* revival = SplashReviveLayer::create(0);
    PopupScene::stack().pushLayer(revival);
    PopupScene::tap(*revival->getReviveButton());
    EXPECT_EQ(player.getGameCurrency(false), 50);

    // The use offer with few bonuses leads to the buy offer and the cases; closing the cases goes
    // on with the play.
    player.setAvailablePaidBonuses({{"Bee", 1}});
    player.setOption("OfferBuyingBonuses", true);
    PopupScene::stack().pushLayer(SplashOfferEnableBonuses::create());
    PopupScene::tap(*topPopup()->getConfirmButton());
    PopupScene::tap(*topPopup()->getConfirmButton());
    ASSERT_NE(dynamic_cast<SplashBuyBonuses*>(topPopup()), nullptr);
    PopupScene::tap(*PopupScene::stack().getPauseButton());
    EXPECT_TRUE(player.isEnabledBonuses());

    // A nectar pack bought from the packs.
    PopupScene::stack().pushLayer(SplashBuyNectar::create(false));
    Events::IAPBoughtItemData pack("nectar_small", "walk-1");
    PopupScene::dispatcher()->dispatchCustomEvent(Events::IAP_BOUGHT_ITEM, &pack);
    EXPECT_EQ(stackSize(), 0u);

    // The restart, then the exit.
    PopupScene::stack().pushLayer(SplashConfirmRestartLayer::create());
    PopupScene::tap(*topPopup()->getConfirmButton());
    PopupScene::stack().pushLayer(SplashConfirmExitLayer::create());
    PopupScene::tap(*topPopup()->getConfirmButton());
    EXPECT_EQ(stackSize(), 0u);

    EXPECT_EQ(scene.events,
              (std::vector<std::string>{Events::BOUGHT_WATER, Events::BOUGHT_WATER,
                                        Events::BOUGHT_REVIVAl, "on_play_after",
                                        "CONFIRMED_RESTART", Events::EXIT_TO_MAP_BUTTON_PRESSED}));

    const test_support::ToolRun decoded =
        test_support::runVelmoraData("decode " + scene.writable("PlayerData.data"));
    ASSERT_EQ(decoded.status, 0) << decoded.output;
    rapidjson::Document file;
    file.Parse(decoded.output.c_str());
    ASSERT_TRUE(file.IsObject()) << decoded.output;
    EXPECT_EQ(fileNumber(file, "NumberGameCurrency"), 50 + 50);  // the "Coin" pack gives 50
    EXPECT_EQ(fileNumber(file, "Energy"), 5);
}

}  // namespace
