// The whole game played through its root scene on the built content pack, from a fresh writable
// folder with the launch's fixed seed: taps through the engine's touch dispatch at the screens'
// buttons, frames of 1/60 s, and the player's file as the game writes it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/records/LevelData.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/player/LevelProgressData.h"
#include "game/player/LevelStars.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/achievements/AchievementsManager.h"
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
#include "scripted/LevelTip.h"
#include "scripted/ScriptedPlayer.h"
#include "scripted/Taps.h"
#include "tests/game/support/LaunchWorld.h"
#include "tests/game/support/RootScenePlayer.h"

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

    scripted::tapOn(*home->getPlayButton());  // level 1 is current: it starts at once
    ASSERT_EQ(RootScenePlayer::state(), State::Gameplay);
    ASSERT_TRUE(scripted::closeLevelTip());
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
            scripted::tapAt({32, Settings::offsetY + 23});
            break;
        case AfterGameOver::Restart:
            scripted::tapOn(*gameOver->getRestartButton());
            break;
        case AfterGameOver::Return: {
            // The settings and their return bring the game-over screen back without touching
            // the session; the return from the game-over screen itself is the host's back key,
            // which sends the return event.
            scripted::tapOn(*gameOver->getSettingsButton());
            ASSERT_EQ(RootScenePlayer::state(), State::Settings);
            player.frames(30);
            scripted::tapAt({32, Settings::offsetY + 23});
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

// The nectar of the stars a first win of the level earns in that time.
float starsNectar(const LevelData& level, unsigned stars) {
    float nectar = 0;
    for (const LevelStarData& star : level.stars) {
        nectar += star.number <= stars ? star.nectar : 0;
    }
    return nectar;
}

// The whole first session of a new player through the root scene: home, level 1 from the play
// button until it is won (a lost try restarted from the game-over screen), the results report,
// the next level, the map through the pause screen's exit, the level start from level 2's
// flower, its play button, and the player's file read back.
TEST(RootSceneSessionTest, HomeLevelOneReportNextLevelMapLevelStartPlayAndThePlayersFile) {
    LaunchWorld world;
    RootScenePlayer player(world, {Events::STOPPED_GAME_SESSION, Events::LEVEL_UP});
    if (!player.launch(360, 640)) {
        GTEST_SKIP() << "the content pack is not built";
    }
    auto* home = RootScenePlayer::screen<UIHomeLayer>();
    auto* gameplay = RootScenePlayer::screen<HeadLayer>();
    auto* gameOver = RootScenePlayer::screen<GameOverLayer>();
    auto* results = RootScenePlayer::screen<LevelUpLayer>();
    auto* map = RootScenePlayer::screen<UIMapLayer>();
    auto* levelStart = RootScenePlayer::screen<LevelLayer>();
    auto* pause = RootScenePlayer::screen<UIPauseLayer>();
    ASSERT_TRUE(home && gameplay && gameOver && results && map && levelStart && pause);
    PlayerDataManager& data = *PlayerDataManager::getInstance();
    ASSERT_TRUE(player.runUntilTappable(home->getPlayButton(), 120));

    // Home: the play button starts level 1 at once; its tip holds the session until closed.
    scripted::tapOn(*home->getPlayButton());
    ASSERT_EQ(RootScenePlayer::state(), State::Gameplay);
    ASSERT_TRUE(scripted::closeLevelTip());
    Plant& plant = *gameplay->getPlant();
    int tries = 0;
    int nectarBeforeTheWin = 0;
    while (RootScenePlayer::state() != State::LevelUp && tries < 4) {
        ++tries;
        nectarBeforeTheWin = data.getGameCurrency(true);
        scripted::ScriptedPlayer tapper;
        player.runUntil(
            [&] {
                if (gameplay->getState() == HeadLayerState::Playing) {
                    if (const Insect* target = tapper.target(plant, gameplay->getInsects())) {
                        scripted::tapAt(target->getPositionBaseOnCollisionCircle());
                    }
                }
                return RootScenePlayer::state() == State::LevelUp ||
                       RootScenePlayer::state() == State::GameOver;
            },
            kSessionFrames);
        if (RootScenePlayer::state() == State::GameOver) {
            ASSERT_TRUE(player.runUntilTappable(gameOver->getRestartButton(), 300));
            scripted::tapOn(*gameOver->getRestartButton());
            ASSERT_EQ(RootScenePlayer::state(), State::Gameplay) << "try " << tries;
        }
    }
    ASSERT_EQ(RootScenePlayer::state(), State::LevelUp) << tries << " tries lost";
    EXPECT_EQ(player.events(Events::LEVEL_UP), 1);
    EXPECT_EQ(player.events(Events::STOPPED_GAME_SESSION), tries);
    const GameSessionStatistics won = *gameplay->getGameSessionStatistics();
    const LevelData first = Cache::getLevelData(1);
    const unsigned stars = LevelStars::forTime(first, static_cast<float>(won.getTime()));
    float goalsNectar = 0;
    for (const AchievementGoalData& goal :
         AchievementsManager::getInstance()->getSessionAchievements()) {
        goalsNectar += goal.reward;
    }

    // The report, then the next level a second after its time counter.
    EXPECT_TRUE(results->isVisible());
    EXPECT_EQ(results->getShownLevel(), 1u);
    ASSERT_TRUE(player.runUntilTappable(results->getNextLevelButton(), 60 * 20));
    EXPECT_EQ(data.getBlockedGameCurrency(), 0u) << "every star's nectar has arrived";
    scripted::tapOn(*results->getNextLevelButton());
    ASSERT_EQ(RootScenePlayer::state(), State::Gameplay);
    ASSERT_TRUE(
        player.runUntil([&] { return gameplay->getState() == HeadLayerState::Playing; }, 60 * 3));
    EXPECT_EQ(Cache::getCurrentLevel(), 2u);
    ASSERT_TRUE(scripted::closeLevelTip());

    // The map, through the pause screen's exit and its confirmation.
    scripted::tapOn(*gameplay->getPauseButton());
    ASSERT_EQ(RootScenePlayer::state(), State::Pause);
    EXPECT_TRUE(pause->isVisible());
    player.frames(30);
    scripted::tapAt({32, Settings::offsetY + 23});
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    ASSERT_EQ(stack->getAmountSplashScreens(), 1u);
    scripted::tapOn(*stack->getLastLayer()->getConfirmButton());
    ASSERT_EQ(RootScenePlayer::state(), State::Map);
    player.frames(60);

    // Level 2's flower opens the level start over the map; its play button starts the level.
    VelmoraButton* flower = nullptr;
    for (MapBlock* block : map->getBlocks()) {
        flower = flower != nullptr ? flower : block->getFlower(2);
    }
    ASSERT_NE(flower, nullptr);
    scripted::tapOn(*flower);
    ASSERT_TRUE(levelStart->isVisible());
    EXPECT_EQ(levelStart->getShownLevel(), 2u);
    ASSERT_TRUE(player.runUntilTappable(levelStart->getPlayButton(), 120));
    scripted::tapOn(*levelStart->getPlayButton());
    ASSERT_EQ(RootScenePlayer::state(), State::Gameplay);
    EXPECT_EQ(gameplay->getState(), HeadLayerState::Playing);
    EXPECT_EQ(Cache::getCurrentLevel(), 2u);
    player.frames(60);

    // The player's file as the game wrote it.
    const rapidjson::Document file = world.decode("PlayerData.data");
    ASSERT_TRUE(file.IsObject() && file.HasMember("LevelsProgress"));
    const auto& levels = file["LevelsProgress"];
    EXPECT_EQ(levels[0]["State"].GetInt(), LevelProgressData::Completed);
    EXPECT_EQ(levels[0]["RecievedStars"].GetInt(), static_cast<int>(stars));
    EXPECT_EQ(levels[0]["BestTime"].GetInt(), static_cast<int>(won.getTime()));
    EXPECT_EQ(levels[1]["State"].GetInt(), LevelProgressData::Current);
    EXPECT_EQ(levels[2]["State"].GetInt(), LevelProgressData::Locked);
    EXPECT_EQ(file["LastPlayedLevel"].GetInt(), 2);
    EXPECT_EQ(file["NumberGameCurrency"].GetInt(), data.getGameCurrency(true));
    EXPECT_FLOAT_EQ(static_cast<float>(file["NumberGameCurrency"].GetInt()),
                    static_cast<float>(nectarBeforeTheWin) + starsNectar(first, stars) +
                        goalsNectar + won.getRecievedNectarByBonus());
}

// The session won: the scripted player eats for five seconds, then the plant is fed full, which
// ends the level through its win (a later level is too hard for the scripted player alone).
bool winTheSession(RootScenePlayer& player) {
    auto* gameplay = RootScenePlayer::screen<HeadLayer>();
    scripted::ScriptedPlayer tapper;
    int frame = 0;
    return player.runUntil(
        [&] {
            Plant& plant = *gameplay->getPlant();
            if (gameplay->getState() == HeadLayerState::Playing) {
                if (++frame > 60 * 5) {
                    plant.setSatiety(static_cast<float>(plant.getMaxSatiety()));
                } else if (const Insect* target = tapper.target(plant, gameplay->getInsects())) {
                    scripted::tapAt(target->getPositionBaseOnCollisionCircle());
                }
            }
            return RootScenePlayer::state() == State::LevelUp;
        },
        kSessionFrames);
}

// A tap, then the same tap 0.05 s later, as a hurried finger gives them.
void doubleTap(RootScenePlayer& player, const ve::Node& button) {
    scripted::tapOn(button);
    player.frames(3);
    scripted::tapOn(button);
}

// The next-level button tapped twice on the results of a won level and on the game-over screen of
// a lost replay: each time the level after the shown one starts once and is won, no Locked level
// is played, and the win moves the frontier by one level.
TEST(RootSceneSessionTest, ADoubleTapOnNextLevelStartsTheNextLevelOnce) {
    LaunchWorld world;
    RootScenePlayer player(world, {Events::PLAY_NEXT_LEVEL, Events::STARTED_GAME_SESSION});
    if (!player.launch(360, 640)) {
        GTEST_SKIP() << "the content pack is not built";
    }
    auto* home = RootScenePlayer::screen<UIHomeLayer>();
    auto* gameplay = RootScenePlayer::screen<HeadLayer>();
    auto* gameOver = RootScenePlayer::screen<GameOverLayer>();
    auto* results = RootScenePlayer::screen<LevelUpLayer>();
    ASSERT_TRUE(home && gameplay && gameOver && results);
    PlayerDataManager& data = *PlayerDataManager::getInstance();
    ASSERT_TRUE(player.runUntilTappable(home->getPlayButton(), 120));
    scripted::tapOn(*home->getPlayButton());
    ASSERT_TRUE(scripted::closeLevelTip());
    ASSERT_TRUE(winTheSession(player)) << "level 1";

    // The results of level 1: next level, twice.
    ASSERT_TRUE(player.runUntilTappable(results->getNextLevelButton(), 60 * 20));
    player.forgetEvents();
    doubleTap(player, *results->getNextLevelButton());
    EXPECT_EQ(player.events(Events::PLAY_NEXT_LEVEL), 1);
    ASSERT_TRUE(
        player.runUntil([&] { return gameplay->getState() == HeadLayerState::Playing; }, 60 * 3));
    EXPECT_EQ(player.events(Events::STARTED_GAME_SESSION), 1);
    EXPECT_EQ(Cache::getCurrentLevel(), 2u);
    scripted::closeLevelTip();
    ASSERT_TRUE(winTheSession(player)) << "level 2";
    EXPECT_EQ(data.getLevelState(2), LevelProgressData::Completed);
    EXPECT_EQ(data.getLevelState(3), LevelProgressData::Current);

    // A replay of level 2 from its results, lost: its game-over screen offers level 3.
    ASSERT_TRUE(player.runUntilTappable(results->getRestartButton(), 60 * 20));
    scripted::tapOn(*results->getRestartButton());
    ASSERT_EQ(RootScenePlayer::state(), State::Gameplay);
    ASSERT_TRUE(player.runToState(State::GameOver, kSessionFrames));
    ASSERT_TRUE(player.runUntilTappable(gameOver->getNextLevelButton(), 60 * 20));
    player.forgetEvents();
    doubleTap(player, *gameOver->getNextLevelButton());
    EXPECT_EQ(player.events(Events::PLAY_NEXT_LEVEL), 1);
    ASSERT_TRUE(
        player.runUntil([&] { return gameplay->getState() == HeadLayerState::Playing; }, 60 * 3));
    EXPECT_EQ(player.events(Events::STARTED_GAME_SESSION), 1);
    EXPECT_EQ(Cache::getCurrentLevel(), 3u);
    scripted::closeLevelTip();
    ASSERT_TRUE(winTheSession(player)) << "level 3";
    player.frames(60);

    const rapidjson::Document file = world.decode("PlayerData.data");
    ASSERT_TRUE(file.IsObject() && file.HasMember("LevelsProgress"));
    const auto& levels = file["LevelsProgress"];
    for (unsigned level = 1; level <= 3; ++level) {
        EXPECT_EQ(levels[level - 1]["State"].GetInt(), LevelProgressData::Completed) << level;
    }
    EXPECT_EQ(levels[3]["State"].GetInt(), LevelProgressData::Current);
    for (const auto& record : levels.GetArray()) {
        if (record["State"].GetInt() == LevelProgressData::Locked) {
            EXPECT_FALSE(record["Played"].GetBool()) << "level " << record["Level"].GetInt();
        }
    }
}

}  // namespace
