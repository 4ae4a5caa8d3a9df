// The purchase pop-ups on the pop-up scene over the real content: water for nectar, the revival,
// the nectar packs and the bonus cases, with the player file read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/data/Events.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmBuyLayer.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/WaterOfferNode.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "services/host/JavaClasses.h"
#include "tests/game/support/PopupPlay.h"
#include "tests/game/support/PopupScene.h"
#include "tests/game/support/TestPopup.h"

namespace {

using namespace popup_test;

// The events whose order the tests compare. SPLASH_LAYER_APPEARED is among them so that an
// unexpected announcement, such as one for a confirmation opened over another pop-up, would show
// up in the list.
const std::vector<std::string> kAnswers = {
    Events::SPLASH_LAYER_APPEARED, Events::SPLASH_TOP_LAYER_DISAPPEARED,
    Events::SPLASH_LAYER_DISAPPEARED, Events::BOUGHT_WATER, Events::BOUGHT_REVIVAl};

// Tests open a pop-up over the real settings or those of openWater(), tap through it, and then
// compare the stack, the recorded events, the player's data and the Java calls.
class PurchasePopups : public ::testing::Test {
protected:
    // Registers the Java method that takes the achievement's identifier, a string, and returns
    // nothing; unlocked() reads its calls back.
    PurchasePopups() {
        scene.java().record(host::kGameServicesClass, "unlockAchievement", "(Ljava/lang/String;)V");
    }

    // The store achievements unlocked so far, by identifier.
    std::vector<std::string> unlocked() const {
        // Keeps call order and repeats, so a test can count one unlock per purchase. std::get
        // relies on the argument being a string, as the registered signature says.
        std::vector<std::string> ids;
        for (const auto& call : scene.java().calls()) {
            if (call.methodName == "unlockAchievement" && !call.args.empty()) {
                ids.push_back(std::get<std::string>(call.args[0]));
            }
        }
        return ids;
    }

    // Opens the water pop-up with the worked example's settings: 10 units at most, 2 nectar a
    // unit, 2 units in the small offer.
    SplashBuyEnergyLayer* openWater(unsigned water, unsigned nectar, bool closeAfterBuying) {
        // Settings, water and nectar are in place before the pop-up is created, and a frame runs
        // after the push so that tests read labels that are up to date. The small offer then costs
        // 2 * 2 = 4 nectar and the fill-up 2 for each missing unit.
        useOtherSettings(scene, R"({"EnergyMax": 10, "EnergyPrice": 2, "EnergyAdd": 2})");
        setWater(water);
        PopupScene::player().setGameCurrency(nectar);
        SplashBuyEnergyLayer* popup = SplashBuyEnergyLayer::create(closeAfterBuying);
        PopupScene::stack().pushLayer(popup);
        PopupScene::frame();
        return popup;
    }

    // Call it while a confirmation is on top: otherwise it records a failure and returns null,
    // which the callers dereference. It uses EXPECT because ASSERT needs a function returning
    // void.
    static VelmoraButton* confirmationButton() {
        auto* confirmation = dynamic_cast<SplashConfirmBuyLayer*>(topPopup());
        EXPECT_NE(confirmation, nullptr);
        auto* offer =
            confirmation ? dynamic_cast<WaterOfferNode*>(confirmation->getOffer()) : nullptr;
        EXPECT_NE(offer, nullptr);
        return offer ? offer->getButton() : nullptr;
    }

    PopupScene scene;
};

// Three units are missing, so 3 * 2 = 6 is spent and 20 - 6 = 14 is left. The water pop-up was not
// asked to close after buying, yet it goes because the reserve is now full.
TEST_F(PurchasePopups, FillingTheWaterUpSpendsForWhatIsMissingAndClosesBoth) {
    SplashBuyEnergyLayer* water = openWater(7, 20, false);
    EXPECT_EQ(water->getFillUpOffer()->getPriceLabel()->getString(), "6");
    EXPECT_EQ(water->getSmallOffer()->getPriceLabel()->getString(), "4");

    scene.record(kAnswers);
    PopupScene::tap(*water->getFillUpOffer()->getButton());
    ASSERT_EQ(stackSize(), 2u);
    PopupScene::tap(*confirmationButton());

    EXPECT_EQ(stackSize(), 0u);
    // Recording began with the water pop-up already open, and the confirmation opened over it adds
    // no announcement. Both pop-ups are gone before BOUGHT_WATER is sent, so its listeners find an
    // empty stack.
    EXPECT_EQ(scene.events,
              (std::vector<std::string>{Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                        Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                        Events::SPLASH_LAYER_DISAPPEARED, Events::BOUGHT_WATER}));
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), 14);
    EXPECT_EQ(PopupScene::player().getEnergy(), 10);
    // Nothing in the test asks for a save, so the purchase itself must have written the file.
    const rapidjson::Document file = scene.playerFile();
    EXPECT_EQ(fileNumber(file, "NumberGameCurrency"), 14);
    EXPECT_EQ(fileNumber(file, "Energy"), 10);
    EXPECT_EQ(unlocked(), std::vector<std::string>{"achievementEnergyBought"});
}

// The water changes under an open pop-up: 9 of 10 leaves one unit at 2 nectar, and a full reserve
// asks 0. The label is read after a frame, which is when it has to have caught up.
TEST_F(PurchasePopups, TheFillUpPriceFollowsTheReserve) {
    SplashBuyEnergyLayer* water = openWater(7, 20, false);
    setWater(9);
    PopupScene::frame();
    EXPECT_EQ(water->getFillUpOffer()->getPriceLabel()->getString(), "2");
    setWater(10);
    PopupScene::frame();
    EXPECT_EQ(water->getFillUpOffer()->getPriceLabel()->getString(), "0");
}

TEST_F(PurchasePopups, TheSmallOfferClosesTheWaterPopupWhenAPlayCheckOpenedItOrItIsFull) {
    struct Case {
        unsigned water;
        bool closeAfterBuying;
        size_t popupsLeft;
    };
    scene.record({Events::BOUGHT_WATER});
    // 5 + 2 = 7 is below the maximum of 10, so closeAfterBuying decides; 8 + 2 = 10 is full and
    // closes the pop-up even without it. The small offer costs 4 in each case, which leaves 16 of
    // 20.
    for (const Case& c : {Case{5, false, 1}, Case{5, true, 0}, Case{8, false, 0}}) {
        SCOPED_TRACE(std::to_string(c.water) + (c.closeAfterBuying ? " play check" : " widget"));
        SplashBuyEnergyLayer* water = openWater(c.water, 20, c.closeAfterBuying);
        scene.events.clear();
        PopupScene::tap(*water->getSmallOffer()->getButton());
        PopupScene::tap(*confirmationButton());
        EXPECT_EQ(stackSize(), c.popupsLeft);
        EXPECT_EQ(scene.events, std::vector<std::string>{Events::BOUGHT_WATER});
        EXPECT_EQ(PopupScene::player().getGameCurrency(false), 16);
        EXPECT_EQ(PopupScene::player().getEnergy(), c.water + 2);
        EXPECT_EQ(fileNumber(scene.playerFile(), "Energy"), c.water + 2);
        // The first case leaves the water pop-up open, and the next one counts pop-ups from an
        // empty stack.
        while (stackSize() > 0) {
            PopupScene::stack().popLastLayer();
        }
    }
}

// The small offer costs 4 and the player has 3. The nectar is looked at before the reserve: with
// enough nectar the same tap on a full reserve does nothing, as the next test shows.
TEST_F(PurchasePopups, ShortNectarOpensTheNectarPacksEvenWhenTheWaterIsFull) {
    SplashBuyEnergyLayer* water = openWater(10, 3, false);
    PopupScene::tap(*water->getSmallOffer()->getButton());
    EXPECT_NE(dynamic_cast<SplashBuyNectar*>(topPopup()), nullptr);
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), 3);
}

TEST_F(PurchasePopups, AFullReserveMakesBothOffersInert) {
    SplashBuyEnergyLayer* water = openWater(10, 50, false);
    PopupScene::tap(*water->getSmallOffer()->getButton());
    PopupScene::tap(*water->getFillUpOffer()->getButton());
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), 50);
}

// The offer was open to purchase at 9 units, so the confirmation has to look at the reserve again
// when it is tapped. The water pop-up stays, although it closes when a purchase fills the reserve.
TEST_F(PurchasePopups, AConfirmationFindingTheWaterFullOnlyCloses) {
    SplashBuyEnergyLayer* water = openWater(9, 20, false);
    PopupScene::tap(*water->getSmallOffer()->getButton());
    setWater(10);  // refilled while the confirmation waited
    scene.record({Events::BOUGHT_WATER});
    PopupScene::tap(*confirmationButton());
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(topPopup(), water);
    EXPECT_TRUE(scene.events.empty());
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), 20);
    EXPECT_TRUE(unlocked().empty());
}

// The player could afford the 6 nectar when the confirmation opened but not when it is tapped. The
// spending has to succeed before the water is added; on failure the confirmation closes and the
// water pop-up stays.
TEST_F(PurchasePopups, WaterIsAddedOnlyWhenTheNectarIsSpent) {
    SplashBuyEnergyLayer* water = openWater(7, 20, false);
    PopupScene::tap(*water->getFillUpOffer()->getButton());
    PopupScene::player().setGameCurrency(1);  // spent elsewhere while the confirmation waited
    ve::ScopedLogCapture log;
    PopupScene::tap(*confirmationButton());
    EXPECT_TRUE(log.contains("cannot be spent"));
    EXPECT_EQ(PopupScene::player().getEnergy(), 7);
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), 1);
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_TRUE(unlocked().empty());
}

TEST_F(PurchasePopups, AnAdWatchedClosesTheWaterPopupOnlyWhileItIsOnTop) {
    SplashBuyEnergyLayer* water = openWater(7, 0, false);
    PopupScene::dispatcher()->dispatchCustomEvent(Events::ADS_WATCHED);
    EXPECT_EQ(stackSize(), 0u);
    EXPECT_EQ(PopupScene::player().getEnergy(), 8);  // credited by the player data

    // With no nectar the small offer leads to the packs, which now cover the water pop-up. The
    // first ad closes neither but uses up the listener, so a second ad leaves the water pop-up
    // open even once it is back on top.
    water = openWater(7, 0, false);
    PopupScene::tap(*water->getSmallOffer()->getButton());  // short: the nectar packs open
    ASSERT_EQ(stackSize(), 2u);
    PopupScene::dispatcher()->dispatchCustomEvent(Events::ADS_WATCHED);
    EXPECT_EQ(stackSize(), 2u);
    PopupScene::stack().popLastLayer();
    PopupScene::dispatcher()->dispatchCustomEvent(Events::ADS_WATCHED);
    EXPECT_EQ(stackSize(), 1u) << "the listener ended with the first ad";
}

TEST_F(PurchasePopups, RevivalPricesClimbTheLadder) {
    const uint32_t prices[] = {10, 15, 23, 34};
    scene.record(kAnswers);
    for (unsigned earlier = 0; earlier < 4; ++earlier) {
        SCOPED_TRACE(earlier);
        // Refilled for each step, so what is left is 100 less that step's price: 90, 85, 77 and
        // 66.
        PopupScene::player().setGameCurrency(100);
        SplashReviveLayer* revival = SplashReviveLayer::create(earlier);
        PopupScene::stack().pushLayer(revival);
        EXPECT_EQ(revival->getPrice(), prices[earlier]);
        EXPECT_EQ(revival->getPriceLabel()->getString(), std::to_string(prices[earlier]));
        // Drops the announcement of the push. Here the purchase is announced before the pop-up
        // closes, the reverse of the order for water.
        scene.events.clear();
        PopupScene::tap(*revival->getReviveButton());
        EXPECT_EQ(scene.events, (std::vector<std::string>{Events::BOUGHT_REVIVAl,
                                                          Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                                          Events::SPLASH_LAYER_DISAPPEARED}));
        EXPECT_EQ(fileNumber(scene.playerFile(), "NumberGameCurrency"), 100 - prices[earlier]);
    }
    // Four revivals make four unlock calls: repeats are passed on, not held back.
    EXPECT_EQ(unlocked().size(), 4u);
}

// One nectar short of the first price of 10. The revival pop-up stays beneath the packs, so the
// player can return to it after buying.
TEST_F(PurchasePopups, AnUnaffordableRevivalOpensTheNectarPacksAndWaits) {
    PopupScene::player().setGameCurrency(9);
    SplashReviveLayer* revival = SplashReviveLayer::create(0);
    PopupScene::stack().pushLayer(revival);
    scene.record({Events::BOUGHT_REVIVAl});
    PopupScene::tap(*revival->getReviveButton());
    EXPECT_NE(dynamic_cast<SplashBuyNectar*>(topPopup()), nullptr);
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_TRUE(scene.events.empty());
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), 9);
}

TEST_F(PurchasePopups, AHugeRevivalFactorAsksAPriceNobodyPays) {
    useOtherSettings(scene, R"({"RevivalPriceFactor": 1e30})");
    PopupScene::player().setGameCurrency(1000000);
    // Starts before the pop-up is created, since the message must have been logged before the
    // button is tapped.
    ve::ScopedLogCapture log;
    SplashReviveLayer* revival = SplashReviveLayer::create(3);
    PopupScene::stack().pushLayer(revival);
    EXPECT_TRUE(log.contains("out of range"));
    PopupScene::tap(*revival->getReviveButton());
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), 1000000);
    EXPECT_NE(dynamic_cast<SplashBuyNectar*>(topPopup()), nullptr);
}

// The data lives on this call's stack and is passed by address, so a listener must use it during
// the dispatch and not keep the pointer.
void reportPurchase(const std::string& product, const std::string& transaction) {
    Events::IAPBoughtItemData data(product, transaction);
    PopupScene::dispatcher()->dispatchCustomEvent(Events::IAP_BOUGHT_ITEM, &data);
}

TEST_F(PurchasePopups, ANectarPurchaseClosesThePacksOnceAndOnlyWhileOnTop) {
    PopupScene::stack().pushLayer(SplashBuyNectar::create(false));
    reportPurchase("nectar_small", "t-1");
    EXPECT_EQ(stackSize(), 0u);

    PopupScene::stack().pushLayer(TestPopup::create({}));
    reportPurchase("nectar_small", "t-1");  // the same purchase reported again
    reportPurchase("no_such_pack", "t-2");
    EXPECT_EQ(stackSize(), 1u) << "no listener was left behind";

    PopupScene::stack().pushLayer(SplashBuyNectar::create(false));
    PopupScene::stack().pushLayer(TestPopup::create({}));
    reportPurchase("nectar_middle", "t-3");
    EXPECT_EQ(stackSize(), 3u);
    PopupScene::stack().popLastLayer();
    reportPurchase("nectar_middle", "t-4");
    EXPECT_EQ(stackSize(), 2u) << "the listener ended with the first purchase";
}

// Closing the packs by hand must end their listener too, or the purchase reported afterwards would
// close the pop-up beneath.
TEST_F(PurchasePopups, ClosingTheNectarPacksUnbought) {
    PopupScene::stack().pushLayer(TestPopup::create({}));
    PopupScene::stack().pushLayer(SplashBuyNectar::create(false));
    PopupScene::stack().popLastLayer();
    reportPurchase("nectar_small", "t-1");
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(PurchasePopups, BonusCasesCloseAfterAPurchaseOnlyWhenAskedTo) {
    for (const bool closeAfterPurchase : {true, false}) {
        SCOPED_TRACE(closeAfterPurchase);
        // The bonus pop-up is not on top when the event arrives. If it was asked to close, it has
        // to be gone once the confirmation is popped, so a single popLastLayer() leaves the stack
        // empty.
        PopupScene::stack().pushLayer(SplashBuyBonuses::create(closeAfterPurchase));
        PopupScene::stack().pushLayer(TestPopup::create({}));  // the case confirmation
        // The case tile's end of a purchase: the event, then it closes the top pop-up.
        PopupScene::dispatcher()->dispatchCustomEvent(Events::BOUGHT_BONUSES);
        PopupScene::stack().popLastLayer();
        EXPECT_EQ(stackSize(), closeAfterPurchase ? 0u : 1u);
        while (stackSize() > 0) {
            PopupScene::stack().popLastLayer();
        }
        // With the bonus pop-up closed in either way, the same event must not touch an unrelated
        // pop-up.
        PopupScene::stack().pushLayer(TestPopup::create({}));
        PopupScene::dispatcher()->dispatchCustomEvent(Events::BOUGHT_BONUSES);
        EXPECT_EQ(stackSize(), 1u) << "no listener was left behind";
        PopupScene::stack().popLastLayer();
    }
}

}  // namespace
