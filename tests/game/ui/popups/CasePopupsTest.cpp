// The pop-ups that hold case and nectar-pack tiles: the first-case offer at a level's start, the
// case purchase confirmation, the bonus cases and the nectar packs with their tiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashBuyHandful.h"
#include "game/ui/popups/SplashBuyNectar.h"
#include "game/ui/popups/SplashConfirmBuyInsectsLayer.h"
#include "game/ui/widgets/CaseWidget.h"
#include "game/ui/widgets/NectarWidget.h"
#include "game/ui_base/RText.h"
#include "tests/game/support/PopupPlay.h"
#include "tests/game/support/PopupScene.h"

namespace {

using namespace popup_test;

// Looks into pop-ups made of tiles by walking the direct children of their bodies, sorted by type
// and kept in child order, so an index in the result is a place in the pop-up. Case tiles are then
// compared with the settings held by Cache, nectar tiles with fixed product names, and the label
// texts by their endings. The last case follows one purchase through the stack, from the bonus
// cases to the confirmation and on to the nectar packs.
template <typename Tile>
std::vector<Tile*> tilesOf(const SplashLayer& popup) {
    std::vector<Tile*> tiles;
    for (ve::Node* child : popup.getBody()->getChildren()) {
        if (auto* tile = dynamic_cast<Tile*>(child)) {
            tiles.push_back(tile);
        }
    }
    return tiles;
}

// Only labels placed directly on the body are returned; a text nested inside a tile is not found,
// so tile captions cannot satisfy a check meant for the pop-up's own rows.
std::vector<std::string> textsOf(const SplashLayer& popup) {
    std::vector<std::string> texts;
    for (ve::Node* child : popup.getBody()->getChildren()) {
        if (auto* text = dynamic_cast<RText*>(child)) {
            texts.push_back(text->getString());
        }
    }
    return texts;
}

class CasePopups : public ::testing::Test {
protected:
    PopupScene scene;
};

TEST_F(CasePopups, TheHandfulOfferHoldsTheSessionAndLeavesOnlyByItsButtons) {
    scene.record({"PAUSE_BEFORE_START", Events::SPLASH_TOP_LAYER_DISAPPEARED,
                  Events::SPLASH_LAYER_DISAPPEARED, Events::EXIT_TO_MAP_BUTTON_PRESSED});
    SplashBuyHandful* offer = SplashBuyHandful::create();
    ASSERT_NE(offer, nullptr);
    // The event is sent by create, before the offer reaches the stack, so merely building this
    // pop-up already holds the session.
    EXPECT_EQ(scene.events, std::vector<std::string>{"PAUSE_BEFORE_START"}) << "while it is built";
    const std::vector<CaseWidget*> tiles = tilesOf<CaseWidget>(*offer);
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0]->getCaseData().type, Cache::getCasesSettings()->getHandful().type);
    EXPECT_TRUE(tiles[0]->isBuyMode());

    PopupScene::stack().pushLayer(offer);
    EXPECT_FALSE(PopupScene::stack().getPauseButton()->isVisible());
    PopupScene::tap(ve::Vec2{190, 5});
    EXPECT_EQ(stackSize(), 1u) << "blocked";

    scene.events.clear();
    VelmoraButton* exit = nullptr;
    for (ve::Node* child : offer->getBody()->getChildren()) {
        auto* button = dynamic_cast<VelmoraButton*>(child);
        // Tiles are ruled out by type, so the button that remains is the one that leaves the
        // offer, not the one that buys the case.
        if (button != nullptr && dynamic_cast<CaseWidget*>(child) == nullptr) {
            exit = button;
        }
    }
    ASSERT_NE(exit, nullptr);
    PopupScene::tap(*exit);
    // The exit event comes after both closing events, so its listeners find the stack already
    // empty.
    EXPECT_EQ(scene.events, (std::vector<std::string>{Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                                      Events::SPLASH_LAYER_DISAPPEARED,
                                                      Events::EXIT_TO_MAP_BUTTON_PRESSED}));
}

TEST_F(CasePopups, TheCaseConfirmationListsWhatTheCaseHolds) {
    // This is a copy, so the counts set below do not change the settings shared through Cache. The
    // four fixed counts 3, 2, 1 and 0 all differ, which keeps one row from passing for another.
    InsectsCaseData box = Cache::getCasesSettings()->getBox();
    box.size = 3;
    box.flyGradeBoosters = 2;
    box.bonusGradeBoosters = 1;
    box.agressiveGradeBoosters = 0;
    for (const int random : {0, 3}) {
        SCOPED_TRACE(random);
        box.randomGradeBoosters = random;
        CaseWidget* tile = CaseWidget::create(box, false, true, false);
        auto* confirmation = SplashConfirmBuyInsectsLayer::create(tile, box);
        ASSERT_NE(confirmation, nullptr);
        EXPECT_EQ(confirmation->getCaseTile(), tile);
        const std::vector<std::string> texts = textsOf(*confirmation);
        // Only the end of each label is compared, because the words before the number belong to
        // the game's texts. The colon and space are part of the ending, so a row closing with
        // "0-3" does not pass for ": 3".
        const auto has = [&texts](const std::string& ending) {
            for (const std::string& text : texts) {
                if (text.size() >= ending.size() &&
                    text.compare(text.size() - ending.size(), ending.size(), ending) == 0) {
                    return true;
                }
            }
            return false;
        };
        EXPECT_TRUE(has(": 3"));
        // Random boosters may fall to any grade, so they widen every range by their whole number:
        // with 3 of them, 2 becomes 2-5, 1 becomes 1-4 and 0 becomes 0-3. With none, the fixed
        // count stands alone. The case size stays 3 either way.
        EXPECT_TRUE(has(random == 0 ? ": 2" : ": 2-5"));
        EXPECT_TRUE(has(random == 0 ? ": 1" : ": 1-4"));
        EXPECT_TRUE(has(random == 0 ? ": 0" : ": 0-3"));
    }
    EXPECT_EQ(SplashConfirmBuyInsectsLayer::boosterRange(2, 0), "2");
    EXPECT_EQ(SplashConfirmBuyInsectsLayer::boosterRange(2, 3), "2-5");
    // Without a tile there is nothing to confirm, so create gives null instead of a pop-up.
    EXPECT_EQ(SplashConfirmBuyInsectsLayer::create(nullptr, box), nullptr);
}

TEST_F(CasePopups, TheBonusCasesAndTheNectarPacksHoldTheirFourTiles) {
    SplashBuyBonuses* cases = SplashBuyBonuses::create(false);
    const std::vector<CaseWidget*> caseTiles = tilesOf<CaseWidget>(*cases);
    ASSERT_EQ(caseTiles.size(), 4u);
    const CasesSettings* settings = Cache::getCasesSettings();
    // The order of this list is the order in which the tiles must be added to the pop-up.
    const std::string types[] = {settings->getHandful().type, settings->getBox().type,
                                 settings->getBank().type, settings->getSuitcase().type};
    for (size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(caseTiles[index]->getCaseData().type, types[index]);
        // Tiles in this list are not in buy mode; tapping one opens a confirmation whose own tile
        // is, so no case is bought by a single tap here.
        EXPECT_FALSE(caseTiles[index]->isBuyMode());
    }

    SplashBuyNectar* packs = SplashBuyNectar::create(false);
    const std::vector<NectarWidget*> packTiles = tilesOf<NectarWidget>(*packs);
    ASSERT_EQ(packTiles.size(), 4u);
    const char* products[] = {"nectar_small", "nectar_middle", "nectar_big", "nectar_giant"};
    for (size_t index = 0; index < 4; ++index) {
        EXPECT_EQ(packTiles[index]->getProductId(), products[index]);
    }
}

TEST_F(CasePopups, ACaseTileOpensItsConfirmationAndShortNectarOpensThePacks) {
    // With no nectar the purchase cannot be paid for, which is what leads from the confirmation to
    // the nectar packs.
    PopupScene::player().setGameCurrency(0);
    SplashBuyBonuses* cases = SplashBuyBonuses::create(false);
    PopupScene::stack().pushLayer(cases);
    const std::vector<CaseWidget*> tiles = tilesOf<CaseWidget>(*cases);
    ASSERT_EQ(tiles.size(), 4u);
    // Index 1 is the box, following the tile order handful, box, bank, suitcase.
    PopupScene::tap(*tiles[1]);
    auto* confirmation = dynamic_cast<SplashConfirmBuyInsectsLayer*>(topPopup());
    ASSERT_NE(confirmation, nullptr);
    auto* tile = dynamic_cast<CaseWidget*>(confirmation->getCaseTile());
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isBuyMode());
    EXPECT_EQ(tile->getCaseData().type, Cache::getCasesSettings()->getBox().type);
    PopupScene::tap(*tile);
    EXPECT_NE(dynamic_cast<SplashBuyNectar*>(topPopup()), nullptr);
    // The three are the cases, the confirmation and the packs: nothing is closed on the way, so
    // the player can come back to the purchase after getting nectar. The balance stays at 0
    // because the failed attempt takes nothing.
    EXPECT_EQ(stackSize(), 3u);
    EXPECT_EQ(PopupScene::player().getGameCurrency(false), 0);
}

}  // namespace
