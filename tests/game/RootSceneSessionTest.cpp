// The whole game played through its root scene on the built content pack, from a fresh writable
// folder with the launch's fixed seed: taps through the engine's touch dispatch at the screens'
// buttons, frames of 1/60 s, and the player's file as the game writes it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/LevelData.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/GameSessionStatistics.h"
#include "game/gameplay/HeadLayer.h"
#include "game/gameplay/Insect.h"
#include "game/gameplay/Plant.h"
#include "game/player/AchievementsManager.h"
#include "game/player/LevelProgressData.h"
#include "game/player/LevelStars.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/screens/GameOverLayer.h"
#include "game/ui/screens/LevelLayer.h"
#include "game/ui/screens/LevelUpLayer.h"
#include "game/ui/screens/MapBlock.h"
#include "game/ui/screens/UIHomeLayer.h"
#include "game/ui/screens/UIMapLayer.h"
#include "game/ui/screens/UIPauseLayer.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/LaunchWorld.h"
#include "tests/game/support/LevelTip.h"
#include "tests/game/support/RootScenePlayer.h"
#include "tests/game/support/ScriptedPlayer.h"
#include "tests/game/support/Taps.h"

namespace {

using launch_test::LaunchWorld;
using launch_test::RootScenePlayer;
using State = GameScene::State;

constexpr int kSessionFrames = 60 * 200;  // past any level's hunger and time limit

// What the player does on the game-over screen of a lost level 1.
enum class AfterGameOver { Exit, Restart, Return };

struct SavedOnceRow {
    const char* what;
    AfterGameOver action;
    State endsOn;
};
void PrintTo(const SavedOnceRow& row, std::ostream* out) {
    *out << row.what;
}

class SavedOnceTest : public ::testing::TestWithParam<SavedOnceRow> {};

// A lost session is saved and announced once, whatever the player does on the game-over screen:
// the exit, the restart and the return each call the gameplay layer again, and its session guard
// holds. The writes are counted from the last frame of play to the end, or to the restart's new
// session (whose start writes the spent water).
TEST_P(SavedOnceTest, ALostSessionIsSavedOnceWhateverFollowsTheGameOver) {
    const SavedOnceRow row = GetParam();
    LaunchWorld world;
    RootScenePlayer player(world, {Events::STOPPED_GAME_SESSION, Events::GAME_OVER});
    if (!player.launch()) {
        GTEST_SKIP() << "the content pack is not built";
    }
    auto* home = RootScenePlayer::screen<UIHomeLayer>();
    auto* gameplay = RootScenePlayer::screen<HeadLayer>();
    auto* gameOver = RootScenePlayer::screen<GameOverLayer>();
    ASSERT_TRUE(home != nullptr && gameplay != nullptr && gameOver != nullptr);
    ASSERT_TRUE(player.runUntilTappable(home->getPlayButton(), 120));

    test_taps::tapOn(*home->getPlayButton());  // level 1 is current: it starts at once
    ASSERT_EQ(RootScenePlayer::state(), State::Gameplay);
    ASSERT_TRUE(session_test::closeLevelTip());
    // Nobody taps: the plant starves (or the time runs out).
    int writesBefore = player.playerFileWrites();
    ASSERT_TRUE(player.runUntil(
        [&] {
            if (gameplay->getState() == HeadLayerState::Playing) {
                writesBefore = player.playerFileWrites();
            }
            return RootScenePlayer::state() == State::GameOver;
        },
        kSessionFrames));
    EXPECT_EQ(player.events(Events::GAME_OVER), 1);
    EXPECT_EQ(player.events(Events::STOPPED_GAME_SESSION), 1);
    EXPECT_EQ(player.playerFileWrites() - writesBefore, 1) << "the game over saves the session";

    // Writes and announcements of the lost session: up to a new session's start.
    int writesOfTheSession = -1;
    int stoppedOfTheSession = -1;
    ve::RefPtr<ve::EventListenerCustom> started =
        ve::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            Events::STARTED_GAME_SESSION, [&](ve::EventCustom*) {
                writesOfTheSession = player.playerFileWrites() - writesBefore;
                stoppedOfTheSession = player.events(Events::STOPPED_GAME_SESSION);
            });
    ASSERT_TRUE(player.runUntilTappable(gameOver->getRestartButton(), 300));
    switch (row.action) {
        case AfterGameOver::Exit:
            // No getter: the exit button sits at the bottom left, as on every session screen.
            test_taps::tapAt({32, Settings::offsetY + 23});
            break;
        case AfterGameOver::Restart:
            test_taps::tapOn(*gameOver->getRestartButton());
            break;
        case AfterGameOver::Return: {
            // The settings and their return bring the game-over screen back without touching
            // the session; the return from the game-over screen itself is the host's back key,
            // which sends the return event.
            test_taps::tapOn(*gameOver->getSettingsButton());
            ASSERT_EQ(RootScenePlayer::state(), State::Settings);
            player.frames(30);
            test_taps::tapAt({32, Settings::offsetY + 23});
            ASSERT_EQ(RootScenePlayer::state(), State::GameOver);
            ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                Events::RETURN_BUTTON_PRESSED);
            break;
        }
    }
    player.frames(120);
    ve::Director::getInstance()->getEventDispatcher()->removeEventListener(started.get());
    EXPECT_EQ(RootScenePlayer::state(), row.endsOn) << RootScenePlayer::stateName();
    if (writesOfTheSession < 0) {  // no new session started
        writesOfTheSession = player.playerFileWrites() - writesBefore;
        stoppedOfTheSession = player.events(Events::STOPPED_GAME_SESSION);
    } else {
        EXPECT_EQ(gameplay->getState(), HeadLayerState::Playing);
    }
    EXPECT_EQ(writesOfTheSession, 1) << row.what;
    EXPECT_EQ(stoppedOfTheSession, 1) << row.what;
    EXPECT_EQ(player.events(Events::GAME_OVER), 1) << row.what;
}

INSTANTIATE_TEST_SUITE_P(
    AfterAGameOver, SavedOnceTest,
    ::testing::Values(SavedOnceRow{"exit", AfterGameOver::Exit, State::Home},
                      SavedOnceRow{"restart", AfterGameOver::Restart, State::Gameplay},
                      SavedOnceRow{"return", AfterGameOver::Return, State::Home}),
    [](const ::testing::TestParamInfo<SavedOnceRow>& info) {
        return std::string(info.param.what);
    });

}  // namespace
