// The whole game's root scene with the game's own screens: each of the pause-less screens of this
// folder reached from the home screen by a tap, and left again by its exit button.
#include <gtest/gtest.h>

#include <functional>

#include "game/app/ScreenList.h"
#include "game/gameplay/GameScene.h"
#include "game/ui/screens/UIHomeLayer.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::ScreenWorld;
using State = GameScene::State;

TEST(ScreensByTaps, EachScreenIsReachedFromHomeAndLeftByItsExit) {
    ScreenWorld world;
    world.boot();
    ScreenWorld::completeLevelsUpTo(Cache::getMaxLevel() - 1);
    ScreenFactories screens = ScreenList::all();
    screens.popups = nullptr;  // the world's scene holds the stack already
    UIHomeLayer* home = nullptr;
    const auto makeHome = screens.home;
    screens.home = [&home, makeHome] {
        ScreenSlot<TouchScreen> slot = makeHome();
        home = dynamic_cast<UIHomeLayer*>(slot.node);
        return slot;
    };
    GameScene* game = GameScene::create(screens);
    ASSERT_NE(game, nullptr);
    world.scene().addChild(game, -1);
    ScreenWorld::frame();
    ASSERT_NE(home, nullptr);

    const struct {
        const char* name;
        std::function<ve::Node*()> button;
        State state;
    } table[] = {
        {"shop", [&] { return static_cast<ve::Node*>(home->getShopButton()); }, State::Shop},
        {"collection", [&] { return static_cast<ve::Node*>(home->getCollectionButton()); },
         State::Collection},
        {"achievements", [&] { return static_cast<ve::Node*>(home->getAchievementsButton()); },
         State::Achievements},
        {"settings", [&] { return static_cast<ve::Node*>(home->getSettingsButton()); },
         State::Settings},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(game->getCurrentState(), State::Home);
        ScreenWorld::frame();
        ScreenWorld::tapOn(*row.button());
        EXPECT_EQ(game->getCurrentState(), row.state);
        ScreenWorld::frame();
        ScreenWorld::tapAt({32, 23});  // the screen's exit button
        EXPECT_EQ(game->getCurrentState(), State::Home);
    }
}

}  // namespace
