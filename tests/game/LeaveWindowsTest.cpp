// A hurried finger on the whole game: on each screen the root scene shows, every button is tapped,
// tapped again 0.05 s later, and then every other button of the screen is tapped each 0.05 s while
// the screen is still shown; the game must end where one tap on that button leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/gameplay/GameScene.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/gameplay/plant/Plant.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/screens/GameOverLayer.h"
#include "game/ui/screens/LevelUpLayer.h"
#include "game/ui/screens/UIHomeLayer.h"
#include "game/ui/screens/UIPauseLayer.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui_base/VelmoraButton.h"
#include "scripted/LevelTip.h"
#include "scripted/Taps.h"
#include "tests/game/support/LaunchWorld.h"
#include "tests/game/support/RootScenePlayer.h"

namespace {

using launch_test::LaunchWorld;
using launch_test::RootScenePlayer;
using State = GameScene::State;

constexpr int kTapGap = 3;  // frames: 0.05 s
// From the first tap to the outcome: the taps, the screens' animations and a next level's start.
constexpr int kSettleFrames = 60 * 4;

// The events a tap on a button of these screens sends, and the session's start.
const std::vector<const char*> kEvents = {Events::PLAY_GAME_BUTTON_PRESSED,
                                          Events::SHOP_BUTTON_PRESSED,
                                          Events::ACHIEVEMENTS_BUTTON_PRESSED,
                                          Events::COLLECTION_BUTTON_PRESSED,
                                          Events::ENERGY_WIDGET_PRESSED,
                                          Events::RESTART_BUTTON_PRESSED,
                                          Events::PLAY_NEXT_LEVEL,
                                          Events::RESUME_BUTTON_PRESSED,
                                          Events::SETTINGS_BUTTON_PRESSED,
                                          Events::EXIT_TO_HOME_BUTTON_PRESSED,
                                          Events::EXIT_TO_MAP_BUTTON_PRESSED,
                                          Events::SHOW_LEVEL_BUTTON_PRESSED,
                                          Events::RETURN_BUTTON_PRESSED,
                                          Events::PLAY_LEVEL_BUTTON_PRESSED,
                                          Events::PAUSE_BUTTON_PRESSED,
                                          Events::STARTED_GAME_SESSION,
                                          Events::ADS_WATCHED};

// Where a tap ends up: the screen, the level, water, nectar and how often each event was sent.
struct Outcome {
    std::string state;
    unsigned level = 0;
    unsigned water = 0;
    int nectar = 0;
    std::map<std::string, int> events;
    bool operator==(const Outcome&) const = default;
};
void PrintTo(const Outcome& outcome, std::ostream* out) {
    *out << outcome.state << ", level " << outcome.level << ", water " << outcome.water
         << ", nectar " << outcome.nectar << ", events:";
    for (const auto& [name, count] : outcome.events) {
        *out << " " << name << " x" << count;
    }
}

// A place a finger can tap on the screen: the middle of a button or of the energy widget.
struct Target {
    std::string name;
    ve::Vec2 at;
};

void collectTargets(ve::Node& node, std::vector<Target>& targets) {
    if (!node.isVisible()) {
        return;
    }
    if (auto* button = dynamic_cast<ve::ui::Button*>(&node)) {
        if (button->canTouchBeginAt(scripted::centreOf(*button))) {
            targets.push_back({typeid(node).name() + std::to_string(targets.size()),
                               scripted::centreOf(*button)});
        }
        return;
    }
    if (auto* energy = dynamic_cast<EnergyWidget*>(&node); energy && energy->isTouchEnabled()) {
        const ve::Rect box = energy->getBoundingBox();
        targets.push_back({"energy widget", energy->getParent()->convertToWorldSpace(
                                                {box.getMidX(), box.getMidY()})});
    }
    for (ve::Node* child : node.getChildren()) {
        collectTargets(*child, targets);
    }
}

struct Row {
    const char* name;
    State state;
    // Plays from the launch to the row's screen with its buttons tappable.
    std::function<bool(RootScenePlayer&)> reach;
    // The screen whose buttons are tapped.
    std::function<ve::Node*()> screen;
};
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

bool startLevelOne(RootScenePlayer& player) {
    auto* home = RootScenePlayer::screen<UIHomeLayer>();
    if (!player.runUntilTappable(home->getPlayButton(), 120)) {
        return false;
    }
    scripted::tapOn(*home->getPlayButton());
    return scripted::closeLevelTip();
}

// The plant fed full at once: level 1 won through its own win.
bool winLevelOne(RootScenePlayer& player) {
    if (!startLevelOne(player)) {
        return false;
    }
    auto* gameplay = RootScenePlayer::screen<HeadLayer>();
    player.frames(60);
    gameplay->getPlant()->setSatiety(static_cast<float>(gameplay->getPlant()->getMaxSatiety()));
    auto* results = RootScenePlayer::screen<LevelUpLayer>();
    return player.runToState(State::LevelUp, 60 * 5) &&
           player.runUntilTappable(results->getNextLevelButton(), 60 * 20);
}

bool loseLevelOne(RootScenePlayer& player) {
    if (!startLevelOne(player)) {
        return false;
    }
    auto* gameOver = RootScenePlayer::screen<GameOverLayer>();
    return player.runToState(State::GameOver, 60 * 200) &&
           player.runUntilTappable(gameOver->getRestartButton(), 60 * 20);
}

bool pauseLevelOne(RootScenePlayer& player) {
    if (!startLevelOne(player)) {
        return false;
    }
    scripted::tapOn(*RootScenePlayer::screen<HeadLayer>()->getPauseButton());
    auto* pause = RootScenePlayer::screen<UIPauseLayer>();
    return player.runUntilTappable(pause->getResumeButton(), 60);
}

const Row kRows[] = {
    {"home", State::Home,
     [](RootScenePlayer& player) {
         return player.runUntilTappable(RootScenePlayer::screen<UIHomeLayer>()->getPlayButton(),
                                        120);
     },
     [] { return static_cast<ve::Node*>(RootScenePlayer::screen<UIHomeLayer>()); }},
    {"results", State::LevelUp, winLevelOne,
     [] { return static_cast<ve::Node*>(RootScenePlayer::screen<LevelUpLayer>()); }},
    {"game_over", State::GameOver, loseLevelOne,
     [] { return static_cast<ve::Node*>(RootScenePlayer::screen<GameOverLayer>()); }},
    {"pause", State::Pause, pauseLevelOne,
     [] { return static_cast<ve::Node*>(RootScenePlayer::screen<UIPauseLayer>()); }},
};

class LeaveWindowTest : public ::testing::TestWithParam<Row> {
protected:
    // A launch played to the row's screen; its tappable places, or none when it was not reached.
    std::vector<Target> reach(LaunchWorld& world, RootScenePlayer& player) {
        const Row& row = GetParam();
        std::vector<Target> targets;
        if (!player.launch(360, 640)) {
            return targets;
        }
        if (!row.reach(player) || RootScenePlayer::state() != row.state) {
            ADD_FAILURE() << row.name << " not reached: " << RootScenePlayer::stateName();
            return targets;
        }
        player.forgetEvents();
        collectTargets(*row.screen(), targets);
        (void)world;
        return targets;
    }

    static Outcome outcome(const RootScenePlayer& player) {
        Outcome result;
        result.state = RootScenePlayer::stateName();
        result.level = Cache::getCurrentLevel();
        const PlayerDataManager* data = PlayerDataManager::getInstance();
        result.water = data->getEnergy();
        result.nectar = data->getGameCurrency(true);
        for (const char* name : kEvents) {
            if (const int count = player.events(name); count != 0) {
                result.events[name] = count;
            }
        }
        return result;
    }
};

TEST_P(LeaveWindowTest, EveryTapOnALeavingScreenIsLost) {
    size_t buttons = 0;
    {
        LaunchWorld world;
        RootScenePlayer player(world, kEvents);
        buttons = reach(world, player).size();
        if (buttons == 0) {
            GTEST_SKIP() << "the content pack is not built";
        }
    }
    for (size_t first = 0; first < buttons; ++first) {
        Outcome once;
        std::string name;
        {
            LaunchWorld world;
            RootScenePlayer player(world, kEvents);
            const std::vector<Target> targets = reach(world, player);
            ASSERT_EQ(targets.size(), buttons);
            name = targets[first].name;
            scripted::tapAt(targets[first].at);
            player.frames(kSettleFrames);
            once = outcome(player);
        }
        LaunchWorld world;
        RootScenePlayer player(world, kEvents);
        const std::vector<Target> targets = reach(world, player);
        ASSERT_EQ(targets.size(), buttons);
        ve::Node* screen = GetParam().screen();
        scripted::tapAt(targets[first].at);
        player.frames(kTapGap);
        // A screen switched away at once is gone: the second tap would be the next screen's.
        if (screen->isVisible()) {
            scripted::tapAt(targets[first].at);
        }
        // The screen leaves: the root scene is elsewhere, the screen still shown, no pop-up over
        // it.
        const auto leaving = [&] {
            return RootScenePlayer::state() != GetParam().state && screen->isVisible() &&
                   SplashLayersManager::getInstance()->getAmountSplashScreens() == 0;
        };
        for (size_t other = 0; other < targets.size(); ++other) {
            if (other != first) {
                player.frames(kTapGap);
                if (leaving()) {
                    scripted::tapAt(targets[other].at);
                }
            }
        }
        player.frames(kSettleFrames - kTapGap * static_cast<int>(targets.size()));
        EXPECT_EQ(outcome(player), once) << "button " << first << " (" << name << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, LeaveWindowTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
