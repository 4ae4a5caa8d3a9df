/*
 * Drives the root scene with recording screens in place of the real ones and checks which state it
 * ends in, which screens are visible and which calls the screens receive. The fixture boots a
 * player world, builds the scene from the screens' factories and sends it events through the
 * world's dispatcher. The recording screens append their calls to one shared journal, so a test
 * can take a mark, send an event and compare just the entries added after it. Most state switches
 * are rows of one table, run as separate parameterised tests. The remaining tests cover creation,
 * roles without a screen, missing payloads, the ad reward and finding the scene under the
 * director.
 */
#include "game/gameplay/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "game/data/Events.h"
#include "game/ui_base/AudioActionsManager.h"
#include "tests/game/PlayerTestSupport.h"
#include "tests/game/support/RecordingScreens.h"

namespace {

using State = GameScene::State;

// The helpers that send events are public because the table's lambdas receive a GameSceneTest& and
// call them from outside the class. The rest stays protected, which is enough for the test bodies,
// since gtest derives those from the fixture.
class GameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.boot();
        // Paired with resetInstance() in TearDown, so that a test does not inherit the audio
        // instance of the test before it.
        AudioActionsManager::create(true);
    }
    // The fixture lets go of the scene first, while the audio instance and the world still exist.
    // With the two lines swapped, a scene released here would be torn down after the audio
    // instance had been reset.
    void TearDown() override {
        scene_ = nullptr;
        AudioActionsManager::resetInstance();
    }

    // The returned reference is good for as long as scene_ holds that scene. A second build in the
    // same test replaces the held scene, so references from the first build must not be used
    // afterwards.
    GameScene& build(const ScreenFactories& screens) {
        scene_ = GameScene::create(screens);
        EXPECT_NE(scene_.get(), nullptr);
        return *scene_;
    }
    GameScene& build() { return build(screens_.all()); }

public:
    // Decides where several events lead: with level 1 completed, the play button on home shows the
    // map and a return from the pause goes there. Without it, the same button starts level 1 at
    // once.
    void completeLevelOne() const {
        LevelProgressData record(1, LevelProgressData::Completed);
        PlayerDataManager::getInstance()->setLevelProgressData(record);
    }

    void send(const char* eventName) const { world_.dispatch(eventName); }
    void play(unsigned level, bool replay, bool startPaused) const {
        // The payload lives on the stack and is passed by address, so it is valid only until
        // dispatch returns. The tests read the new state straight after this call, so the scene
        // has to handle the event within it.
        Events::PlayLevelButtonPressedData data(level, replay, startPaused);
        world_.dispatch(Events::PLAY_LEVEL_BUTTON_PRESSED, &data);
    }
    void showLevel(unsigned level) const {
        Events::ShowLevelButtonPressedData data(level);
        world_.dispatch(Events::SHOW_LEVEL_BUTTON_PRESSED, &data);
    }
    // The void pointer hides the payload's type from the compiler, so the caller must pass the
    // type that the listeners of this event expect.
    void sendWith(const char* eventName, void* data) const { world_.dispatch(eventName, data); }

protected:
    // The journal from `from` on.
    std::vector<std::string> callsSince(size_t from) const {
        // `from` must not be larger than the journal, which holds when it comes from mark() in the
        // same test. If nothing was recorded since, both iterators are equal and the result is an
        // empty list, which is what rows with {} as their calls compare against.
        return {screens_.journal->begin() + static_cast<long>(from), screens_.journal->end()};
    }
    // A position rather than an iterator, because the journal grows between the mark and the
    // comparison and growing may move its storage.
    size_t mark() const { return screens_.journal->size(); }
    bool touchOf(const std::string& name) const { return screens_.find(name)->touchEnabled(); }

    // Declared first, so it is constructed before the screens and the scene pointer and destroyed
    // after them.
    player_test::PlayerWorld world_;
    recording::Set screens_;
    ve::RefPtr<GameScene> scene_;
};

TEST_F(GameSceneTest, InitCreatesEveryScreenOnceHiddenThenShowsHomeOverTheGameplayLayer) {
    GameScene& scene = build();
    // The whole journal is compared, not a part after a mark. The test therefore also fails if a
    // screen gets any recorded call besides its creation while the scene initialises.
    EXPECT_EQ(*screens_.journal,
              (std::vector<std::string>{"gameplay.create", "home.create", "map.create",
                                        "achievements.create", "levelStart.create", "shop.create",
                                        "settings.create", "developer.create", "levelUp.create",
                                        "collection.create", "pause.create", "gameOver.create",
                                        "dialogs.create", "popups.create"}));
    EXPECT_EQ(screens_.visible(), (std::vector<std::string>{"gameplay", "home"}));
    EXPECT_EQ(scene.getCurrentState(), State::Home);
    // No switch has happened yet, so the previous state equals the current one instead of being
    // some separate empty value.
    EXPECT_EQ(scene.getPreviousState(), State::Home);
    // The screens, then the dialogs, then the pop-up stack: pop-ups draw above everything.
    EXPECT_EQ(scene.getScreensLayer()->getChildrenCount(), 14u);
    // The fourteen nodes counted above hang under the screens layer, and the scene itself has a
    // single child.
    EXPECT_EQ(scene.getChildrenCount(), 1u);
}

TEST_F(GameSceneTest, ARoleWithoutScreenIsLoggedOnceAndEverySwitchSkipsIt) {
    // The capture has to exist before build(), because the messages about missing screens are
    // expected during creation.
    ve::ScopedLogCapture log;
    // A local set of factories: clearing three of them leaves the fixture's own screens_ able to
    // supply a full set.
    ScreenFactories screens = screens_.all();
    screens.map = nullptr;
    screens.pause = nullptr;
    screens.dialogs = nullptr;
    GameScene& scene = build(screens);
    EXPECT_EQ(log.count("No map screen"), 1u);
    EXPECT_EQ(log.count("No pause screen"), 1u);
    EXPECT_EQ(log.count("No dialogs layer"), 1u);

    completeLevelOne();
    // The events ask for the missing map and pause and return from them. The state has to keep
    // moving although there is no screen to show, so the walk can still end on Map.
    for (const char* event : {Events::PLAY_GAME_BUTTON_PRESSED, Events::ENERGY_WIDGET_PRESSED,
                              Events::RETURN_BUTTON_PRESSED, Events::PAUSED_GAME_SESSION,
                              Events::RETURN_BUTTON_PRESSED}) {
        send(event);
    }
    showLevel(3);
    EXPECT_EQ(scene.getCurrentState(), State::Map);
    // Still one message after several switches to the map: a missing screen is reported when the
    // scene is created, not again at each use.
    EXPECT_EQ(log.count("No map screen"), 1u);

    // The extreme case, with no factory set at all. Starting a paused level and ending it normally
    // calls the gameplay, pause and game-over screens, so this also checks that the scene copes
    // without any of them.
    const ScreenFactories none;
    GameScene& empty = build(none);
    send(Events::PLAY_GAME_BUTTON_PRESSED);
    play(2, false, true);
    send(Events::GAME_OVER);
    EXPECT_EQ(empty.getCurrentState(), State::GameOver);
}

// One row: the player's level 1, what happened before, the event, then the state, the visible
// screens and the calls the screens received for that event.
struct SwitchRow {
    // Doubles as the gtest test name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    // Applied before `before` runs, so the preparing events already see this progress.
    bool levelOneCompleted;
    // Brings the scene to the starting point. The calls it causes are not part of `calls`, because
    // the mark is taken after it.
    std::function<void(GameSceneTest&)> before;
    std::function<void(GameSceneTest&)> act;
    State state;
    // Compared as an ordered list, so the sequence of the names matters as well as the names.
    std::vector<std::string> visible;
    // Also ordered. An empty list is a real expectation: the event must not cause a recorded call
    // on any screen.
    std::vector<std::string> calls;
};

// The parameter is the row's index, which gtest can print, unlike a row holding std::function
// members. WithParamInterface is mixed in because GameSceneTest already derives from Test, and
// TestWithParam would add a second Test base.
class GameSceneSwitchTest : public GameSceneTest, public ::testing::WithParamInterface<int> {
public:
    // Static because gtest needs the row count and the names before any fixture object exists.
    static std::vector<SwitchRow> rows();
};

auto event(const char* name) {
    // Captures the pointer and not the text, so the name must stay alive until the row runs.
    return [name](GameSceneTest& test) { test.send(name); };
}
auto events(std::vector<const char*> names) {
    return [names](GameSceneTest& test) {
        for (const char* name : names) {
            test.send(name);
        }
    };
}
// The defaults stand for a plain first play: playLevel(2) is level 2, not a replay and not paused
// at the start.
auto playLevel(unsigned level, bool replay = false, bool paused = false) {
    return [=](GameSceneTest& test) { test.play(level, replay, paused); };
}
auto showLevelStart(unsigned level) {
    return [=](GameSceneTest& test) { test.showLevel(level); };
}
// Runs the steps in list order. They are held by value as std::function, so lambdas of different
// types fit in one list and a shared step such as toMap can be used in many rows.
auto steps(std::vector<std::function<void(GameSceneTest&)>> all) {
    return [all](GameSceneTest& test) {
        for (const auto& step : all) {
            step(test);
        }
    };
}
// For rows that start on home as built. An empty std::function would not do in its place, since
// calling one throws std::bad_function_call.
void nothing(GameSceneTest&) {}

std::vector<SwitchRow> GameSceneSwitchTest::rows() {
    // Leads to the map only in rows with level 1 completed. In rows with false, the same event
    // starts level 1, which is how the two rows about exiting level 1 to the map get a running
    // session.
    const auto toMap = event(Events::PLAY_GAME_BUTTON_PRESSED);
    // The return rows depend on the previous state alone. Pause, Collection, Settings leaves
    // Collection as the previous state, which is no return target, so the paused session decides
    // and the scene goes back to Pause. Map, Collection, Achievements has no session, so the
    // completed level 1 sends it to Map. Home, Shop, Collection has Shop as its previous state and
    // ends on Gameplay even though no level was started.
    return {
        {"PlayOnHomeWithLevelOneCurrentStartsLevelOneWithoutTheMap",
         false,
         nothing,
         toMap,
         State::Gameplay,
         {"gameplay"},
         {"gameplay.startNewGameSession(1)"}},
        {"PlayOnHomeOnceLevelOneIsWonShowsTheMapWithTouch",
         true,
         nothing,
         toMap,
         State::Map,
         {"map"},
         {"map.touch on"}},
        {"ShopFromTheMapTurnsTheMapTouchOff",
         true,
         toMap,
         event(Events::SHOP_BUTTON_PRESSED),
         State::Shop,
         {"map", "shop"},
         {"map.touch off"}},
        {"ShopFromHomeLeavesTheGameplayBackdrop",
         false,
         nothing,
         event(Events::SHOP_BUTTON_PRESSED),
         State::Shop,
         {"gameplay", "shop"},
         {}},
        {"CollectionFromTheMap",
         true,
         toMap,
         event(Events::COLLECTION_BUTTON_PRESSED),
         State::Collection,
         {"map", "collection"},
         {"map.touch off"}},
        {"AchievementsFromTheMap",
         true,
         toMap,
         event(Events::ACHIEVEMENTS_BUTTON_PRESSED),
         State::Achievements,
         {"map", "achievements"},
         {"map.touch off"}},
        {"SettingsFromHomeEnableTheResetButton",
         false,
         nothing,
         event(Events::SETTINGS_BUTTON_PRESSED),
         State::Settings,
         {"gameplay", "settings"},
         {"settings.enableResetProgressButton"}},
        {"SettingsFromTheMapDisableItAndCoverTheMap",
         true,
         toMap,
         event(Events::SETTINGS_BUTTON_PRESSED),
         State::Settings,
         {"map", "settings"},
         {"settings.disableResetProgresButton", "map.touch off"}},
        {"SettingsFromThePauseDisableIt",
         true,
         playLevel(2, false, true),
         event(Events::SETTINGS_BUTTON_PRESSED),
         State::Settings,
         {"gameplay", "settings"},
         {"settings.disableResetProgresButton"}},
        {"TheEnergyLayerTurnsSixScreensTouchOffAndShowsNothing",
         true,
         toMap,
         event(Events::ENERGY_WIDGET_PRESSED),
         State::Energy,
         {"map"},
         {"map.touch off", "home.touch off", "pause.touch off", "levelStart.touch off",
          "levelUp.touch off", "gameOver.touch off"}},
        {"ALevelButtonShowsTheLevelStartOverTheMap",
         true,
         toMap,
         showLevelStart(4),
         State::Map,
         {"map", "levelStart"},
         {"levelStart.setLevel(4, ladder)", "map.touch off"}},
        {"PlayingALevelShowsTheGameplayScreenAlone",
         true,
         steps({toMap, showLevelStart(4)}),
         playLevel(4, true),
         State::Gameplay,
         {"gameplay"},
         {"gameplay.startNewGameSession(4, replay)"}},
        {"AStartPausedLevelShowsThePauseWithTheSessionStarted",
         true,
         toMap,
         playLevel(5, false, true),
         State::Pause,
         {"gameplay", "pause"},
         {"gameplay.startNewGameSession(5)", "gameplay.pauseGame", "pause.show(42, 0, 0)"}},
        {"ThePausedSessionShowsThePauseBeforePausingTheLayer",
         true,
         playLevel(2),
         event(Events::PAUSED_GAME_SESSION),
         State::Pause,
         {"gameplay", "pause"},
         {"pause.show(42, 0, 0)", "gameplay.pauseGame"}},
        {"ThePauseButtonEventPausesAlike",
         true,
         playLevel(2),
         event(Events::PAUSE_BUTTON_PRESSED),
         State::Pause,
         {"gameplay", "pause"},
         {"pause.show(42, 0, 0)", "gameplay.pauseGame"}},
        {"ResumeResumesTheSessionThenShowsTheGameplay",
         true,
         steps({playLevel(2), event(Events::PAUSED_GAME_SESSION)}),
         event(Events::RESUME_BUTTON_PRESSED),
         State::Gameplay,
         {"gameplay"},
         {"gameplay.resumeGame"}},
        {"GameOverStopsTheSessionThenShowsItsStatistics",
         true,
         playLevel(2),
         event(Events::GAME_OVER),
         State::GameOver,
         {"gameplay", "gameOver"},
         {"gameplay.stopGame", "gameOver.touch on", "gameOver.Appear(level 2)"}},
        {"LevelUpShowsTheResults",
         true,
         playLevel(3),
         event(Events::LEVEL_UP),
         State::LevelUp,
         {"gameplay", "levelUp"},
         {"levelUp.touch on", "levelUp.Appear(level 3)"}},
        {"RestartFromGameOverPlaysItsDisappearingOverTheGameplayWithoutTouch",
         true,
         steps({playLevel(2), event(Events::GAME_OVER)}),
         event(Events::RESTART_BUTTON_PRESSED),
         State::Gameplay,
         {"gameplay", "gameOver"},
         {"gameplay.restartGame", "gameOver.Disappear", "gameOver.touch off"}},
        {"NextLevelFromTheResultsPlaysTheirDisappearing",
         true,
         steps({playLevel(2), event(Events::LEVEL_UP)}),
         event(Events::PLAY_NEXT_LEVEL),
         State::Gameplay,
         {"gameplay", "levelUp"},
         {"gameplay.playNextLevel", "levelUp.Disappear", "levelUp.touch off"}},
        {"ASecondNextLevelOnTheStartedLevelIsIgnored",
         true,
         steps({playLevel(2), event(Events::LEVEL_UP), event(Events::PLAY_NEXT_LEVEL)}),
         event(Events::PLAY_NEXT_LEVEL),
         State::Gameplay,
         {"gameplay", "levelUp"},
         {}},
        {"ASecondRestartOnTheRestartedLevelIsIgnored",
         true,
         steps({playLevel(2), event(Events::GAME_OVER), event(Events::RESTART_BUTTON_PRESSED)}),
         event(Events::RESTART_BUTTON_PRESSED),
         State::Gameplay,
         {"gameplay", "gameOver"},
         {}},
        {"NextLevelFromThePauseIsIgnored",
         true,
         steps({playLevel(2), event(Events::PAUSED_GAME_SESSION)}),
         event(Events::PLAY_NEXT_LEVEL),
         State::Pause,
         {"gameplay", "pause"},
         {}},
        {"RestartOnTheMapIsIgnored",
         true,
         toMap,
         event(Events::RESTART_BUTTON_PRESSED),
         State::Map,
         {"map"},
         {}},
        {"RestartFromThePauseHidesThePause",
         true,
         steps({playLevel(2), event(Events::PAUSED_GAME_SESSION)}),
         event(Events::RESTART_BUTTON_PRESSED),
         State::Gameplay,
         {"gameplay"},
         {"gameplay.restartGame"}},
        {"ExitHomeFromAPausedSessionAbandonsIt",
         true,
         steps({playLevel(2), event(Events::PAUSED_GAME_SESSION)}),
         event(Events::EXIT_TO_HOME_BUTTON_PRESSED),
         State::Home,
         {"gameplay", "home"},
         {"gameplay.exitGame(no credit)"}},
        {"ExitHomeFromTheMapLeavesNoSession",
         true,
         toMap,
         event(Events::EXIT_TO_HOME_BUTTON_PRESSED),
         State::Home,
         {"gameplay", "home"},
         {}},
        {"ExitToMapFromThePauseCreditsTheBonusNectar",
         true,
         steps({playLevel(2), event(Events::PAUSED_GAME_SESSION)}),
         event(Events::EXIT_TO_MAP_BUTTON_PRESSED),
         State::Map,
         {"map"},
         {"gameplay.exitGame(credit)", "map.touch on"}},
        {"ExitToMapFromGameOverLeavesTheCreditToThatScreen",
         true,
         steps({playLevel(2), event(Events::GAME_OVER)}),
         event(Events::EXIT_TO_MAP_BUTTON_PRESSED),
         State::Map,
         {"map"},
         {"gameplay.exitGame(no credit)", "map.touch on"}},
        {"ExitToMapFromLevelOnesPauseGoesHomeWhileItIsCurrent",
         false,
         steps({toMap, event(Events::PAUSED_GAME_SESSION)}),
         event(Events::EXIT_TO_MAP_BUTTON_PRESSED),
         State::Home,
         {"gameplay", "home"},
         {"gameplay.exitGame(credit)"}},
        {"ExitToMapFromALostLevelOneGoesHomeInsteadOfStartingItAgain",
         false,
         steps({toMap, event(Events::GAME_OVER)}),
         event(Events::EXIT_TO_MAP_BUTTON_PRESSED),
         State::Home,
         {"gameplay", "home"},
         {"gameplay.exitGame(no credit)"}},
        {"ExitToMapFromTheLevelStartHidesIt",
         true,
         steps({toMap, showLevelStart(3)}),
         event(Events::EXIT_TO_MAP_BUTTON_PRESSED),
         State::Map,
         {"map"},
         {"map.touch on"}},
        {"TheShopForALevelRebindsItsExitThenOpens",
         true,
         toMap,
         [](GameSceneTest& test) {
             // This event needs a payload, so event() cannot be used. The data stays alive for the
             // whole synchronous send, and its two values come back in the expected call as (6,
             // replay).
             Events::BuyBonusesForLevelData data(6, true);
             test.sendWith(Events::BUY_BONUSES_FOR_LEVEL, &data);
         },
         State::Shop,
         {"map", "shop"},
         {"shop.enablePlayLevelAfter(6, replay)", "map.touch off"}},
        {"TheShopForAChangedLevel",
         true,
         playLevel(2),
         event(Events::BUY_BONUSES_CHANGED_LEVEL),
         State::Shop,
         {"gameplay", "shop"},
         {"shop.enableBuyingForChangedLevel"}},
        {"TheEndOfBuyingForAChangedLevelHidesTheShopOnly",
         true,
         steps({playLevel(2), event(Events::BUY_BONUSES_CHANGED_LEVEL)}),
         event(Events::BUYING_BONUSES_CHANGED_LEVEL_ENDED),
         State::Shop,
         {"gameplay"},
         {}},
        // The return rule.
        {"ReturnFromThePauseAbandonsAndGoesToTheMapOnceLevelOneIsWon",
         true,
         steps({playLevel(2), event(Events::PAUSED_GAME_SESSION)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Map,
         {"map"},
         {"gameplay.exitGame(no credit)", "map.touch on"}},
        {"ReturnFromGameOverGoesHomeWhileLevelOneIsNotWon",
         false,
         steps({toMap, event(Events::GAME_OVER)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Home,
         {"gameplay", "home"},
         {"gameplay.exitGame(no credit)"}},
        {"ReturnFromTheResultsGoesToTheMap",
         true,
         steps({playLevel(2), event(Events::LEVEL_UP)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Map,
         {"map"},
         {"gameplay.exitGame(no credit)", "map.touch on"}},
        {"ReturnFromTheEnergyLayerGivesTheTouchBackAndSwapsTheStates",
         true,
         steps({toMap, event(Events::ENERGY_WIDGET_PRESSED)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Map,
         {"map"},
         {"map.touch on", "home.touch on", "pause.touch on", "levelStart.touch on",
          "levelUp.touch on", "gameOver.touch on"}},
        {"ReturnToHome",
         false,
         event(Events::SHOP_BUTTON_PRESSED),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Home,
         {"gameplay", "home"},
         {}},
        {"ReturnToTheMap",
         true,
         steps({toMap, event(Events::COLLECTION_BUTTON_PRESSED)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Map,
         {"map"},
         {"map.touch on"}},
        {"ReturnFromAScreenOpenedFromTheShopShowsTheGameplay",
         true,
         events({Events::SHOP_BUTTON_PRESSED, Events::COLLECTION_BUTTON_PRESSED}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Gameplay,
         {"gameplay"},
         {}},
        {"ReturnToThePause",
         true,
         steps({playLevel(2), event(Events::PAUSED_GAME_SESSION),
                event(Events::SETTINGS_BUTTON_PRESSED)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Pause,
         {"gameplay", "pause"},
         {"pause.show(42, 0, 0)"}},
        {"ReturnToGameOver",
         true,
         steps({playLevel(2), event(Events::GAME_OVER), event(Events::SHOP_BUTTON_PRESSED)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::GameOver,
         {"gameplay", "gameOver"},
         {}},
        {"ReturnToTheResults",
         true,
         steps({playLevel(2), event(Events::LEVEL_UP), event(Events::ACHIEVEMENTS_BUTTON_PRESSED)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::LevelUp,
         {"gameplay", "levelUp"},
         {}},
        {"AReturnFromAnUnnamedPreviousStateGoesBackToThePausedSession",
         true,
         steps({playLevel(2), event(Events::PAUSED_GAME_SESSION),
                event(Events::COLLECTION_BUTTON_PRESSED), event(Events::SETTINGS_BUTTON_PRESSED)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Pause,
         {"gameplay", "pause"},
         {"pause.show(42, 0, 0)"}},
        {"AReturnFromAnUnnamedPreviousStateGoesToThePlayingSession",
         true,
         steps({playLevel(2), event(Events::COLLECTION_BUTTON_PRESSED),
                event(Events::ACHIEVEMENTS_BUTTON_PRESSED)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Gameplay,
         {"gameplay"},
         {}},
        {"AReturnFromAnUnnamedPreviousStateWithoutSessionGoesWhereRuleOneGoes",
         true,
         steps({toMap, event(Events::COLLECTION_BUTTON_PRESSED),
                event(Events::ACHIEVEMENTS_BUTTON_PRESSED)}),
         event(Events::RETURN_BUTTON_PRESSED),
         State::Map,
         {"map"},
         {"map.touch on"}},
    };
}

TEST_P(GameSceneSwitchTest, Row) {
    // Takes a copy, because rows() returns a temporary vector and a reference into it would dangle
    // after this line. at() throws on a bad index instead of reading past the end.
    const SwitchRow row = rows().at(static_cast<size_t>(GetParam()));
    SCOPED_TRACE(row.name);
    GameScene& scene = build();
    if (row.levelOneCompleted) {
        // The scene is already built at this point, so the rows pass only if it looks at the
        // player's progress when an event arrives and not once at creation.
        completeLevelOne();
    }
    row.before(*this);
    // Taken between the two steps. For the shop opened from the map, `before` has already recorded
    // "map.touch on", and the mark leaves just "map.touch off" to compare.
    const size_t from = mark();
    row.act(*this);
    // The state's name is added to the message because gtest has no readable form of its own for
    // an enum class value.
    EXPECT_EQ(scene.getCurrentState(), row.state) << GameScene::stateName(scene.getCurrentState());
    EXPECT_EQ(screens_.visible(), row.visible);
    EXPECT_EQ(callsSince(from), row.calls);
}

// Range leaves out its end, so the indices run from 0 to size - 1 and a row added to the table
// becomes a test without a change here.
INSTANTIATE_TEST_SUITE_P(
    Table, GameSceneSwitchTest,
    ::testing::Range(0, static_cast<int>(GameSceneSwitchTest::rows().size())),
    [](const ::testing::TestParamInfo<int>& info) {
        // Copies the name into a std::string before the temporary vector is destroyed. Without
        // this function the tests would be named by bare index.
        return std::string(GameSceneSwitchTest::rows().at(static_cast<size_t>(info.param)).name);
    });

// Follows Home, Map, Shop, Settings, Energy and checks that the previous state is just the one
// left last, not a longer history.
TEST_F(GameSceneTest, EverySwitchRemembersThePreviousState) {
    GameScene& scene = build();
    completeLevelOne();
    send(Events::PLAY_GAME_BUTTON_PRESSED);
    send(Events::SHOP_BUTTON_PRESSED);
    EXPECT_EQ(scene.getPreviousState(), State::Map);
    send(Events::SETTINGS_BUTTON_PRESSED);
    EXPECT_EQ(scene.getPreviousState(), State::Shop);
    // Calls changeState directly instead of sending an event, so the rule is shown to hold in the
    // switch itself and not only in the event handlers.
    scene.changeState(State::Energy);
    EXPECT_EQ(scene.getPreviousState(), State::Settings);
    EXPECT_EQ(scene.getCurrentState(), State::Energy);
}

TEST_F(GameSceneTest, EventsWithoutTheirPayloadAreLoggedAndChangeNothing) {
    GameScene& scene = build();
    completeLevelOne();
    send(Events::PLAY_GAME_BUTTON_PRESSED);
    // Taken on the map, after the switch that turned its touch on, so that call does not count as
    // a change made by the events below.
    const size_t from = mark();
    ve::ScopedLogCapture log;
    for (const char* name : {Events::PLAY_LEVEL_BUTTON_PRESSED, Events::SHOW_LEVEL_BUTTON_PRESSED,
                             Events::BUY_BONUSES_FOR_LEVEL}) {
        // send() supplies no payload, while these three events normally carry one. The handler has
        // to notice this before reading any level from it, and its message has to contain the
        // event's name.
        send(name);
        EXPECT_TRUE(log.contains(name));
    }
    EXPECT_EQ(scene.getCurrentState(), State::Map);
    EXPECT_TRUE(callsSince(from).empty());
}

TEST_F(GameSceneTest, TheRewardedPlacementSendsTheAdWatchedEventAndNoOther) {
    GameScene& scene = build();
    int watched = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // ends. Otherwise a later event would write to a variable that no longer exists.
    auto* listener = world_.dispatcher().addCustomEventListener(
        Events::ADS_WATCHED, [&watched](ve::EventCustom*) { ++watched; });
    scene.rewardPlayer("rewardedVideo");
    scene.rewardPlayer("interstitial");
    // A null placement has to be accepted and, like the interstitial, must not send the event. The
    // total of 1 covers all three calls.
    scene.rewardPlayer(nullptr);
    world_.dispatcher().removeEventListener(listener);
    EXPECT_EQ(watched, 1);
}

TEST_F(GameSceneTest, TheRootSceneIsFoundByTypeInTheRunningScene) {
    ve::Scene* wrapper = GameScene::createScene(screens_.all());
    // Fatal, because the wrapper is handed to the director below. This test does not use build(),
    // so scene_ stays empty and TearDown has nothing of it to release.
    ASSERT_NE(wrapper, nullptr);
    // Creating the wrapper is not enough: the lookup goes through the running scene, and this one
    // has not been given to the director yet.
    EXPECT_EQ(GameScene::findInRunningScene(), nullptr);
    ve::Director* director = ve::Director::getInstance();
    director->runWithScene(wrapper);
    // One frame of 1/60 s is run between handing over the scene and looking it up.
    director->mainLoop(1.0f / 60);
    GameScene* found = GameScene::findInRunningScene();
    // Fatal, so that a failed lookup ends the test here instead of dereferencing null on the next
    // line.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getCurrentState(), State::Home);
}

}  // namespace
