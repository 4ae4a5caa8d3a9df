/*
 * Exercises the screen that sells water for nectar inside a pop-up scene. The fixture records the
 * return event and puts the layer in the scene, and `give` sets both balances before a test acts.
 * The purchase table then compares water, nectar, the number of return events and the player file.
 * The remaining tests read the fill-up price label and tap the exit button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/ui/screens/EnergyLayer.h"
#include "game/ui_base/RText.h"
#include "tests/game/support/PopupScene.h"

namespace {

using popup_test::PopupScene;

class EnergyLayerTest : public ::testing::Test {
protected:
    EnergyLayerTest() {
        // Recording starts before the layer exists, so `world.events` holds whatever return events
        // a test causes and its size can be compared with 0 or 1.
        world.record({Events::RETURN_BUTTON_PRESSED});
        layer = EnergyLayer::create();
        world.container().addChild(layer);
    }

    // Water down to `energy` and spendable nectar at `nectar`.
    void give(unsigned energy, unsigned nectar) {
        PlayerDataManager& player = PopupScene::player();
        // `addEnergy` takes an unsigned amount, so water is first spent down to the target and the
        // difference cannot go below zero. From 5 to 2 this spends three and adds 0; from 2 to 4
        // it spends none and adds 2.
        while (player.getEnergy() > energy) {
            player.spendEnergy();
        }
        player.addEnergy(static_cast<uint16_t>(energy - player.getEnergy()));
        player.setGameCurrency(nectar);
    }

    unsigned price() const { return Cache::getOtherSettings().energyPrice; }

    PopupScene world;
    EnergyLayer* layer = nullptr;
};

struct PurchaseCase {
    const char* name;
    bool fillUp;
    unsigned energy;
    int nectarInPrices;  // the player's nectar as a number of single prices, -1 for one short
    unsigned energyAfter;
    bool returns;
};

class EnergyPurchaseTest : public EnergyLayerTest,
                           public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(EnergyPurchaseTest, SpendsOnlyWhatItGivesAndReturnsWhenTheWaterIsFull) {
    const PurchaseCase& purchase = GetParam();
    const unsigned cap = PopupScene::player().getMaxEnergy();
    // The rows below are written for a cap of 5, for example 4 plus one unit is full.
    ASSERT_EQ(cap, 5u);
    // For -1 the nectar is one less than the whole fill-up costs: with 2 of 5 units that is 3
    // prices minus 1.
    const unsigned nectar = purchase.nectarInPrices >= 0 ? purchase.nectarInPrices * price()
                                                         : (cap - purchase.energy) * price() - 1;
    give(purchase.energy, nectar);
    if (purchase.fillUp) {
        layer->buyFillUp();
    } else {
        layer->buySingleUnit();
    }
    EXPECT_EQ(PopupScene::player().getEnergy(), purchase.energyAfter);
    // Follows from the water gained, so a refused purchase must leave the nectar untouched.
    const unsigned spent = (purchase.energyAfter - purchase.energy) * price();
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), static_cast<int>(nectar - spent));
    EXPECT_EQ(world.events.size(), purchase.returns ? 1u : 0u);
    // What it changed is in the player file.
    EXPECT_EQ(world.playerFile()["Energy"].GetInt(), static_cast<int>(purchase.energyAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, EnergyPurchaseTest,
    ::testing::Values(PurchaseCase{"SingleThatStays", false, 2, 1, 3, false},
                      PurchaseCase{"SingleThatFillsReturns", false, 4, 1, 5, true},
                      PurchaseCase{"SingleWithoutNectar", false, 2, 0, 2, false},
                      PurchaseCase{"SingleWhenFull", false, 5, 3, 5, false},
                      PurchaseCase{"FillUpReturns", true, 2, 3, 5, true},
                      PurchaseCase{"FillUpOneShort", true, 2, -1, 2, false},
                      PurchaseCase{"FillUpWhenFull", true, 5, 9, 5, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnergyLayerTest, TheFillUpPriceFollowsTheMissingWater) {
    give(1, 0);
    PopupScene::frames(2);
    EXPECT_EQ(layer->getFillUpPriceLabel()->getString(), std::to_string(4 * price()));
    give(5, 0);
    PopupScene::frames(2);
    EXPECT_EQ(layer->getFillUpPriceLabel()->getString(), "0");
}

TEST_F(EnergyLayerTest, TheExitButtonReturns) {
    VelmoraButton* exit = nullptr;
    // The button is recognised by its place in the layout, so moving it there means changing the
    // position here too.
    for (ve::Node* child : layer->getChildren()) {
        if (auto* button = dynamic_cast<VelmoraButton*>(child);
            button != nullptr && button->getPosition() == ve::Vec2{32, 23}) {
            exit = button;
        }
    }
    ASSERT_NE(exit, nullptr);
    PopupScene::tap(*exit);
    EXPECT_EQ(world.events, (std::vector<std::string>{Events::RETURN_BUTTON_PRESSED}));
}

}  // namespace
