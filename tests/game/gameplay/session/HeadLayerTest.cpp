/*
 * Runs the real gameplay layer in a booted game and checks how a session moves between playing,
 * paused, level-up and game over. GameWorld boots the game and steps it frame by frame,
 * ScriptedPopups answers for the pop-up stack, and EventCounter counts the events the layer sends.
 * HeadLayerTest joins the three: a test starts a session, brings about a death, a time-out or a
 * level-up, closes the pop-up that follows and reads the state and the counts. The pop-ups are
 * handed over after the boot and before a session starts. Later tests use the real stack, no
 * pop-ups at all, or content without the main font.
 */
#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/data/Cache.h"
#include "game/data/Envelope.h"
#include "game/data/Events.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/gameplay/session/HeadLayer.h"
#include "game/gameplay/session/ScorerWidget.h"
#include "game/gameplay/session/TimerWidget.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashBuyHandful.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashReviveLayer.h"
#include "game/ui/popups/SplashTooltipLayer.h"
#include "game/ui/popups/StackSessionPopups.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/LevelsOverride.h"
#include "tests/game/support/WholeSession.h"

namespace {

using session_test::GameWorld;

// The counter listens for these names alone; an event left out of the list reads as 0 however
// often it is sent.
constexpr const char* kSessionEvents[] = {Events::STARTED_GAME_SESSION,
                                          Events::STOPPED_GAME_SESSION,
                                          Events::GAME_OVER,
                                          Events::LEVEL_UP,
                                          Events::PAUSED_GAME_SESSION,
                                          Events::RESTARTED_GAME_SESSION,
                                          Events::PLANT_BEGAN_ATTACK,
                                          Events::SPLASH_LAYER_APPEARED};

// The session's pop-ups as the pop-up stack would show them: each push is recorded and announced
// as the stack's first push ("on_splash_layer_appeared"); the first-case offer sends
// "PAUSE_BEFORE_START" while it is built; `close()` empties the stack.
class ScriptedPopups {
public:
    // Each function keeps a pointer to this object, so a test can change `tooltips` or read
    // `pushed` long after the layer was given the functions.
    SessionPopups popups() {
        SessionPopups popups;
        popups.pushHandfulOffer = [this] {
            pushed.push_back("handful");
            dispatch("PAUSE_BEFORE_START");
            appear();
        };
        popups.pushTooltip = [this](unsigned level) {
            // False tells the layer that there is no tip for the level; nothing is recorded or
            // opened, and the session is not held.
            if (!tooltips) {
                return false;
            }
            pushed.push_back("tooltip " + std::to_string(level));
            appear();
            return true;
        };
        popups.pushUpgradeOffer = [this] {
            pushed.push_back("upgrade");
            appear();
        };
        popups.pushReviveOffer = [this](unsigned revivals) {
            pushed.push_back("revival " + std::to_string(revivals));
            appear();
        };
        popups.getAmountSplashScreens = [this] { return open; };
        return popups;
    }

    void close() {
        // The count drops to 0 before the event goes out, so a listener that asks for the number
        // of open pop-ups already gets 0.
        open = 0;
        dispatch(Events::SPLASH_LAYER_DISAPPEARED);
    }

    static void dispatch(const char* name) {
        ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
    }

    std::vector<std::string> pushed;
    bool tooltips = false;
    unsigned open = 0;

private:
    void appear() {
        // Just the step from 0 to 1 is announced; a second push on top of an open pop-up raises
        // the count in silence.
        if (open++ == 0) {
            dispatch(Events::SPLASH_LAYER_APPEARED);
        }
    }
};

// Counts the custom events of a session by name.
class EventCounter {
public:
    EventCounter() {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        for (const char* name : kSessionEvents) {
            listeners_.emplace_back(dispatcher->addCustomEventListener(
                name, [this, name](ve::EventCustom*) { ++counts[name]; }));
        }
    }
    // The listeners hold a pointer to this object, so they must leave the dispatcher before it
    // goes, or the next event would write into a destroyed map.
    ~EventCounter() {
        for (const auto& listener : listeners_) {
            ve::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        }
    }
    // A copy would share listeners that still count into the first object, and destroying either
    // one would remove them for both.
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int operator[](const std::string& name) const {
        // A lookup with find() adds no entry, so an event that never came reads as 0 without
        // changing the map.
        const auto found = counts.find(name);
        return found == counts.end() ? 0 : found->second;
    }

    std::map<std::string, int> counts;

private:
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

// The real gameplay layer in the booted game over the content pack, its pop-ups scripted.
class HeadLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed gives each run the same random choices.
        ve::Random::seed(3);
        // Settings placed in an override folder have to be there when the boot reads them, so this
        // hook comes first.
        beforeBoot();
        world_.boot();
        layer().setSessionPopups(popups_.popups());
        for (int step = 0; step < 60 && !plant().isPosing(); ++step) {
            GameWorld::frame();
        }
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a plant
        // that never came to its pose.
        ASSERT_TRUE(plant().isPosing());
    }

    // Some tests create the shared pop-up stack; dropping it here keeps it out of the next test.
    void TearDown() override { SplashLayersManager::resetInstance(); }

    virtual void beforeBoot() {}

    HeadLayer& layer() const { return world_.layer(); }
    Plant& plant() const { return *world_.layer().getPlant(); }
    static PlayerDataManager& player() { return *PlayerDataManager::getInstance(); }

    static void frames(int count) {
        for (int index = 0; index < count; ++index) {
            GameWorld::frame();
        }
    }

    // Starts a session and ticks until the plant may attack.
    void start(unsigned level, bool replay = false) {
        layer().startNewGameSession(level, replay);
        // A session held by a pop-up can use up all 60 frames without the plant becoming idle.
        // That is no failure here, since several tests start a session just to look at the hold.
        for (int step = 0; step < 60 && !plant().isIdling(); ++step) {
            GameWorld::frame();
        }
    }

    // Whether a tap now makes the plant attack.
    bool tapAttacks() {
        // The counter runs through the whole test, so only the growth across this one tap says
        // anything. A tap that works leaves the plant in the middle of an attack, which is why
        // callers run about 120 frames before they try again.
        const int before = events_[Events::PLANT_BEGAN_ATTACK];
        GameWorld::tap({100, 300});
        return events_[Events::PLANT_BEGAN_ATTACK] > before;
    }

    // Before the boot: the levels' one-star times made short, so that a time-out comes within
    // seconds: the content's levels with those times, in a settings folder searched before the
    // content pack.
    void shortenTimeLimits(float seconds) {
        session_test::overrideLevels(world_.writable("overrides"),
                                     [seconds](rapidjson::Value& level, rapidjson::Document&) {
                                         level["Stars"][0]["Time"].SetFloat(seconds);
                                     });
    }

    // Plays the current session until it ends, the satiety held so that only the time kills.
    void playToTimeOut() {
        // The freeze of 1000 s far outlasts the 30 s of frames allowed below, so hunger cannot end
        // the session first.
        plant().freezeSatiety(1000);
        for (int step = 0; step < 60 * 30 && layer().getState() == HeadLayerState::Playing;
             ++step) {
            GameWorld::frame();
        }
    }

    // A wasp's bite the plant does not survive, then the revival offer's answer.
    void dieByWasp() {
        plant().dieByWasp();
        for (int step = 0; step < 300 && !plant().isDeathPending(); ++step) {
            GameWorld::frame();
        }
        // A failed ASSERT in a helper returns from the helper alone; the calling test carries on.
        ASSERT_TRUE(plant().isDeathPending());
    }

    // Declared first, so the world exists before `events_` registers its listeners, and it is
    // destroyed last, after they have been removed.
    GameWorld world_;
    ScriptedPopups popups_;
    EventCounter events_;
};

TEST_F(HeadLayerTest, TapsAttackOnlyWhilePlaying) {
    EXPECT_FALSE(tapAttacks()) << "idle";
    start(1);
    EXPECT_EQ(layer().getState(), HeadLayerState::Playing);
    EXPECT_TRUE(tapAttacks()) << "playing";
    // Lets the attack run out. Otherwise the refusal below could come from the plant still being
    // busy and not from the pause.
    frames(120);
    layer().pauseGame();
    EXPECT_FALSE(tapAttacks()) << "paused";
    layer().resumeGame();
    frames(5);
    EXPECT_TRUE(tapAttacks()) << "resumed";
    frames(120);
    plant().beginDying();
    frames(300);
    ASSERT_EQ(layer().getState(), HeadLayerState::GameOver);
    EXPECT_FALSE(tapAttacks()) << "game over";
}

TEST_F(HeadLayerTest, TheModeAndTheEnergyFollowTheNewestOpenedLevel) {
    struct Case {
        unsigned opened;
        unsigned level;
        bool replay;
        GameMode mode;
    };
    // Level 1 costs no water, level 2 only in level mode, level 3 in both modes.
    const Case cases[] = {
        {1, 1, false, GameMode::Level},  {2, 2, true, GameMode::Level},
        {3, 2, false, GameMode::Sprint}, {3, 3, false, GameMode::Level},
        {4, 3, true, GameMode::Sprint},
    };
    // Level mode goes with playing the newest opened level, and the replay flag changes nothing:
    // level 2 of 2 replayed is still level mode, while level 3 of 4 is a sprint.
    for (const Case& c : cases) {
        player().openLevels(static_cast<int>(c.opened), false);
        // The bonuses start switched off, so finding them on afterwards shows that starting the
        // session did it.
        player().disableBonuses();
        // Makes sure there is energy to pay with; the amount compared below is read after this.
        player().addEnergy(2);
        const unsigned energy = player().getEnergy();
        start(c.level, c.replay);
        const LevelData level = Cache::getLevelData(c.level);
        // Each mode has its own flag in the level, and a session costs one unit or nothing.
        const bool costs =
            c.mode == GameMode::Level ? level.useEnergyLevelMode : level.useEnergySprintMode;
        EXPECT_EQ(layer().getGameMode(), c.mode) << "level " << c.level;
        EXPECT_EQ(player().getEnergy(), energy - (costs ? 1 : 0)) << "level " << c.level;
        EXPECT_EQ(player().isEnabledBonuses(), c.mode == GameMode::Level) << "level " << c.level;
        EXPECT_EQ(player().getLastPlayedLevel(), c.level);
        layer().exitGame(false);
    }
}

TEST_F(HeadLayerTest, TheTooltipHoldsANewSessionButNeverARestart) {
    popups_.tooltips = true;
    start(1);
    EXPECT_EQ(popups_.pushed, std::vector<std::string>{"tooltip 1"});
    EXPECT_TRUE(layer().isSplashHoldingSession());
    EXPECT_TRUE(plant().isPaused());
    EXPECT_FALSE(tapAttacks());
    popups_.close();
    EXPECT_FALSE(plant().isPaused());
    EXPECT_EQ(layer().getState(), HeadLayerState::Playing);
    EXPECT_TRUE(tapAttacks());
    frames(120);

    // The session is still running, so the restart has to stop it first: one stop and one restart
    // are counted, and no second tooltip is pushed.
    layer().restartGame(false);
    EXPECT_EQ(popups_.pushed.size(), 1u);
    EXPECT_EQ(events_[Events::RESTARTED_GAME_SESSION], 1);
    EXPECT_EQ(events_[Events::STOPPED_GAME_SESSION], 1);
    layer().exitGame(false);
    // After an exit the same level counts as a new session, and its tooltip comes again.
    start(1);
    EXPECT_EQ(popups_.pushed.size(), 2u);
}

TEST_F(HeadLayerTest, TheFirstCaseOfferPausesTheSessionWhenItCloses) {
    // The offer belongs to the level after the one named in the settings.
    const unsigned level = Cache::getOtherSettings().levelWithRecommendGoToShop + 1;
    // Tooltips are available here, so the lone "handful" below shows that the offer takes the
    // tooltip's place.
    popups_.tooltips = true;
    player().openLevels(static_cast<int>(level), false);
    start(level);
    EXPECT_EQ(popups_.pushed, std::vector<std::string>{"handful"});
    EXPECT_TRUE(layer().isPauseBeforeStart());
    EXPECT_FALSE(tapAttacks());
    popups_.close();
    // A closed tooltip lets play go on at once, but this offer leaves the session paused until
    // resumeGame().
    EXPECT_EQ(layer().getState(), HeadLayerState::Paused);
    EXPECT_EQ(events_[Events::PAUSED_GAME_SESSION], 1);
    EXPECT_FALSE(layer().isPauseBeforeStart());
    layer().resumeGame();
    frames(2);
    EXPECT_TRUE(tapAttacks());
    layer().exitGame(false);

    // A player who owns a paid bonus gets the tooltip instead.
    player().addPaidBonus("Beetle", 1);
    start(level);
    EXPECT_EQ(popups_.pushed.back(), "tooltip " + std::to_string(level));
}

TEST_F(HeadLayerTest, ARevivalBoughtPlaysOnAndOneRefusedEndsTheSession) {
    start(1);
    dieByWasp();
    // The number is how many revivals the session has already used: 0 at the first death and 1 at
    // the second.
    EXPECT_EQ(popups_.pushed, std::vector<std::string>{"revival 0"});
    EXPECT_TRUE(plant().isPaused());
    EXPECT_TRUE(layer().getBackgroundManager()->isPaused());
    // The purchase has to be announced before the pop-up closes. A close without it counts as a
    // refusal, as the second death below shows.
    ScriptedPopups::dispatch(Events::BOUGHT_REVIVAl);
    popups_.close();
    EXPECT_EQ(layer().getState(), HeadLayerState::Playing);
    EXPECT_FALSE(plant().isDie());
    EXPECT_FALSE(plant().isPaused());
    // The plant restores what it had before the bite; no bite came before this death.
    plant().setSatiety(static_cast<float>(plant().getMaxSatiety()) / 2);
    frames(60);

    dieByWasp();
    EXPECT_EQ(popups_.pushed.back(), "revival 1");
    popups_.close();
    // The refusal ends the session within close(), with no frame in between.
    EXPECT_EQ(layer().getState(), HeadLayerState::GameOver);
    EXPECT_EQ(events_[Events::GAME_OVER], 1);
    EXPECT_EQ(events_[Events::STOPPED_GAME_SESSION], 1);
    EXPECT_FALSE(plant().isPaused());
    const GameSessionStatistics& statistics = *layer().getGameSessionStatistics();
    EXPECT_TRUE(statistics.died);
    EXPECT_FALSE(statistics.timeOver);
}

TEST_F(HeadLayerTest, ALevelUpRunsOnceInEachOfTwoSessions) {
    for (int session = 1; session <= 2; ++session) {
        // Both sessions run on the same layer, so anything left over from the first level-up would
        // show in the second.
        start(1, false);
        // Reaching the maximum starts the level-up within this call, so no frame is needed before
        // the state is read.
        plant().setSatiety(static_cast<float>(plant().getMaxSatiety()));
        EXPECT_EQ(layer().getState(), HeadLayerState::PreparingLevelUp);
        EXPECT_FALSE(layer().getPauseButton()->isVisible());
        layer().pauseGame();  // the pause is refused while the scale plays
        layer().resumeGame();
        EXPECT_EQ(layer().getState(), HeadLayerState::PreparingLevelUp);
        frames(120);
        EXPECT_EQ(layer().getState(), HeadLayerState::LevelUp) << "session " << session;
        // The counter is never cleared, so a total equal to the session's number means one event
        // for each session.
        EXPECT_EQ(events_[Events::LEVEL_UP], session);
        EXPECT_EQ(events_[Events::STOPPED_GAME_SESSION], session);
        EXPECT_TRUE(layer().getGameSessionStatistics()->levelUpped);
        // Leaving the results screen stops nothing twice.
        layer().exitGame(false);
        EXPECT_EQ(events_[Events::STOPPED_GAME_SESSION], session);
    }
}

TEST_F(HeadLayerTest, TheNextLevelStartsTwoSecondsLaterWithTheWidgetsSlidDownAndBack) {
    start(1);
    plant().setSatiety(static_cast<float>(plant().getMaxSatiety()));
    frames(120);
    ASSERT_EQ(layer().getState(), HeadLayerState::LevelUp);
    const ve::Vec2 score = layer().getScorerWidget()->getPosition();
    layer().playNextLevel();
    // One second in, the widgets are 30 units lower and the old session is still shown.
    frames(60);
    EXPECT_EQ(layer().getState(), HeadLayerState::LevelUp);
    EXPECT_NEAR(layer().getScorerWidget()->getPositionY(), score.y - 30, 0.5f);
    EXPECT_FALSE(tapAttacks());
    // 60 + 58 = 118 frames fall just short of the two seconds, which are 120 frames; the three
    // frames that follow carry the count past them.
    frames(58);
    EXPECT_EQ(layer().getState(), HeadLayerState::LevelUp);
    frames(3);
    EXPECT_EQ(layer().getState(), HeadLayerState::Playing);
    EXPECT_EQ(layer().getLevelData().level, 2u);
    EXPECT_NEAR(layer().getScorerWidget()->getPositionY(), score.y, 1e-3f);
    EXPECT_TRUE(layer().getPauseButton()->isVisible());
    // One start came from start() and one from the move to the next level.
    EXPECT_EQ(events_[Events::STARTED_GAME_SESSION], 2);
}

// Levels whose one-star time is 2 s.
class HeadLayerTimeOutTest : public HeadLayerTest {
protected:
    void beforeBoot() override { shortenTimeLimits(2); }
};

TEST_F(HeadLayerTimeOutTest, TheUpgradeOfferComesOnRepeatedTimeOutsWithWeakInsects) {
    // The first level on which the player's grade-1 insects are weak enough for the offer.
    const OtherSettings other = Cache::getOtherSettings();
    unsigned weakLevel = 0;
    for (unsigned level = 1; level <= Cache::getMaxLevel() && weakLevel == 0; ++level) {
        const LevelData data = Cache::getLevelData(level);
        // The player lags when the shortfall reaches a set share of the recommended sum. With a
        // recommended grade of 4 the sum is 12; grades adding up to 3 leave a lag of 9, which at a
        // factor of 0.5 is more than the 6 needed.
        const int recommended = 3 * data.recommendInsectsGrade;
        const long lag = recommended - player().getSumUsualGrades(data.maxInsectsGradeLevelMode);
        if (static_cast<float>(lag) >=
            static_cast<float>(recommended) * other.recommendDifFactorForOffer) {
            weakLevel = level;
        }
    }
    // Level 1 has to stay below the threshold, because the first rows use it as the level that
    // never brings an offer.
    ASSERT_GT(weakLevel, 1u);
    // The table is written for an offer at the third loss; another number in the settings would
    // move the expected rows.
    ASSERT_EQ(other.amountLossedForOffer, 3);
    enum Cause { TimeOut, Hunger, Wasp, LevelUp };
    struct Case {
        Cause cause;
        unsigned level;
        bool offered;
    };
    const unsigned weak = weakLevel;
    // Three time-outs in a row on the weak level bring the offer, and a fourth brings it again.
    // Level 1 never does. A death by hunger or wasp, a level-up, or a time-out on another level
    // breaks the row, so the two time-outs that follow each of the first three are not enough.
    const Case cases[] = {
        {TimeOut, 1, false},    {TimeOut, 1, false},        {TimeOut, 1, false},
        {TimeOut, weak, false}, {TimeOut, weak, false},     {TimeOut, weak, true},
        {TimeOut, weak, true},  {Hunger, weak, false},      {TimeOut, weak, false},
        {TimeOut, weak, false}, {Wasp, weak, false},        {TimeOut, weak, false},
        {TimeOut, weak, false}, {LevelUp, weak, false},     {TimeOut, weak, false},
        {TimeOut, weak, false}, {TimeOut, weak + 1, false}, {TimeOut, weak, false},
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        player().openLevels(static_cast<int>(c.level), false);
        const size_t offers = popups_.pushed.size();
        start(c.level);
        switch (c.cause) {
            case TimeOut:
                playToTimeOut();
                break;
            case Hunger:
                plant().beginDying();
                frames(300);
                break;
            case Wasp:
                dieByWasp();
                // The revival offer is taken off the record, so that a longer list below can mean
                // just the upgrade offer.
                popups_.pushed.pop_back();
                popups_.close();
                break;
            case LevelUp:
                plant().setSatiety(static_cast<float>(plant().getMaxSatiety()));
                frames(120);
                break;
        }
        const bool offered = popups_.pushed.size() > offers;
        EXPECT_EQ(offered, c.offered) << "row " << row;
        if (offered) {
            EXPECT_EQ(popups_.pushed.back(), "upgrade");
            // The end of the session waits for the answer: until the offer closes, neither the
            // game-over nor the stop event of this row has been sent.
            EXPECT_EQ(layer().getState(), HeadLayerState::PreparingGameOver);
            EXPECT_TRUE(plant().isPaused());
            // The totals can be compared because both offered rows come before the level-up row,
            // which stops a session without a game over.
            EXPECT_EQ(events_[Events::GAME_OVER], events_[Events::STOPPED_GAME_SESSION]);
            popups_.close();
        }
        const HeadLayerState end =
            c.cause == LevelUp ? HeadLayerState::LevelUp : HeadLayerState::GameOver;
        EXPECT_EQ(layer().getState(), end) << "row " << row;
        EXPECT_EQ(layer().getGameSessionStatistics()->timeOver, c.cause == TimeOut)
            << "row " << row;
        layer().exitGame(false);
    }
    // Each row stops its session once, so leaving an ended session through exitGame() adds
    // nothing.
    EXPECT_EQ(events_[Events::STOPPED_GAME_SESSION], static_cast<int>(std::size(cases)));
}

TEST_F(HeadLayerTimeOutTest, AHungerDeathInTheSecondAfterTheTimeLimitIsNoTimeOut) {
    start(1);
    ASSERT_EQ(layer().getLevelData().stars[0].time, 2);
    plant().freezeSatiety(1000);
    // With a limit of 2 s the plant dies of time at 3 s, so 2.5 s is past the star's time but
    // before that death.
    while (plant().getTime() < 2.5f) {
        GameWorld::frame();
    }
    ASSERT_FALSE(plant().isDie());
    plant().unfreezeSatiety();
    plant().beginDying();
    frames(300);
    ASSERT_EQ(layer().getState(), HeadLayerState::GameOver);
    // The flag follows the cause of the death. A test of the clock against the limit would wrongly
    // call this a time-out and count it towards the upgrade offer.
    EXPECT_FALSE(layer().getGameSessionStatistics()->timeOver);
    EXPECT_EQ(layer().getTimeOutsInRow(), 0u);
}

TEST_F(HeadLayerTest, TheRedFlashShowsForAQuarterSecondAndIgnoresASecondBite) {
    start(1);
    layer().drawRedness();
    EXPECT_TRUE(layer().getRedOverlay()->isVisible());
    frames(10);
    layer().drawRedness();
    // 10 + 6 = 16 frames are just over a quarter of a second from the first flash. Had the second
    // call begun the flash again, only 6 frames would have passed and the overlay would still
    // show.
    frames(6);
    EXPECT_FALSE(layer().getRedOverlay()->isVisible());
}

TEST_F(HeadLayerTest, AnEndedSessionsFiguresOutliveARestart) {
    start(1);
    plant().beginDying();
    frames(300);
    ASSERT_EQ(layer().getState(), HeadLayerState::GameOver);
    // The pointer is kept across the restart, which has to give the new session an object of its
    // own and leave this one as it was.
    GameSessionStatistics* lost = layer().getGameSessionStatistics();
    const unsigned seconds = lost->getTime();
    layer().restartGame(false);
    EXPECT_NE(layer().getGameSessionStatistics(), lost);
    EXPECT_EQ(lost->getTime(), seconds);  // still alive (ASan would object otherwise)
    EXPECT_TRUE(lost->died);
    // The session had already ended, so this restart sends no second stop, unlike a restart in the
    // middle of play.
    EXPECT_EQ(events_[Events::STOPPED_GAME_SESSION], 1);
}

}  // namespace

namespace {

// The real pop-up stack over the scene: the session's own pop-ups are the stack's.
TEST_F(HeadLayerTest, ARevivalRefusedOnThePopUpStackEndsTheSessionOnce) {
    SplashLayersManager* stack = SplashLayersManager::create();
    ASSERT_NE(stack, nullptr);
    ve::Director::getInstance()->getRunningScene()->addChild(stack->getMainLayer());
    // Takes the place of the scripted functions that SetUp handed over, so the pushes now reach
    // the real stack.
    layer().setSessionPopups(stackSessionPopups());
    start(1);
    // Level 1's tip holds the new session until the player closes it.
    ASSERT_NE(dynamic_cast<SplashTooltipLayer*>(stack->getLastLayer()), nullptr);
    EXPECT_TRUE(plant().isPaused());
    ASSERT_TRUE(scripted::closeLevelTip());
    EXPECT_FALSE(plant().isPaused());
    dieByWasp();
    ASSERT_EQ(stack->getAmountSplashScreens(), 1u);
    EXPECT_NE(dynamic_cast<SplashReviveLayer*>(stack->getLastLayer()), nullptr);
    EXPECT_TRUE(plant().isPaused());
    // Closing the offer without buying is the refusal; the frames after it let the stack finish
    // taking the pop-up away.
    stack->popLastLayer();
    frames(30);
    EXPECT_EQ(stack->getAmountSplashScreens(), 0u);
    EXPECT_EQ(layer().getState(), HeadLayerState::GameOver);
    // The close passes through the real stack here, and it still must not end the session twice.
    EXPECT_EQ(events_[Events::GAME_OVER], 1);
    EXPECT_EQ(events_[Events::STOPPED_GAME_SESSION], 1);
    EXPECT_FALSE(plant().isPaused());
}

TEST_F(HeadLayerTest, TheFirstCaseOfferOnThePopUpStackHoldsTheSessionUntilItCloses) {
    SplashLayersManager* stack = SplashLayersManager::create();
    ASSERT_NE(stack, nullptr);
    ve::Director::getInstance()->getRunningScene()->addChild(stack->getMainLayer());
    layer().setSessionPopups(stackSessionPopups());
    start(Cache::getOtherSettings().levelWithRecommendGoToShop + 1);
    ASSERT_EQ(stack->getAmountSplashScreens(), 1u);
    EXPECT_NE(dynamic_cast<SplashBuyHandful*>(stack->getLastLayer()), nullptr);
    EXPECT_TRUE(plant().isPaused());
    // The session stays paused after the close, just as with the scripted pop-ups, so the layer
    // does not depend on which of the two it was given.
    stack->popLastLayer();
    frames(2);
    EXPECT_EQ(stack->getAmountSplashScreens(), 0u);
    EXPECT_EQ(layer().getState(), HeadLayerState::Paused);
}

// A layer whose pop-ups were never wired shows none even with the stack over the scene: the
// session is not held and each push says what was not shown.
TEST_F(HeadLayerTest, UnwiredPopUpsPushNothingOntoTheStackAndSaySo) {
    SplashLayersManager* stack = SplashLayersManager::create();
    ASSERT_NE(stack, nullptr);
    ve::Director::getInstance()->getRunningScene()->addChild(stack->getMainLayer());
    // None of the functions in this value is set, so the layer has to check each one before it
    // calls it.
    layer().setSessionPopups(SessionPopups{});
    // The capture has to exist before start(), since the message is logged while the session
    // starts.
    ve::ScopedLogCapture log;
    start(1);
    EXPECT_EQ(stack->getAmountSplashScreens(), 0u);
    EXPECT_FALSE(plant().isPaused());
    EXPECT_FALSE(layer().isSplashHoldingSession());
    EXPECT_TRUE(log.contains("no pop-ups wired: the tooltip is not shown"));
}

// A content folder like the built pack but without the main font: the score holder, a text of
// that font, cannot be made. The layer says so and sessions play, end, restart and move on.
TEST(HeadLayerContentTest, WithoutTheMainFontTheLayerLogsAndPlaysWithoutItsScoreHolder) {
    // Made without the fixture, because the content folder has to be prepared and set as the
    // search path before the boot.
    GameWorld world;
    namespace fs = std::filesystem;
    const fs::path built = fs::path(VELMORA_BIN_DIR) / "content";
    const fs::path content = world.writable("content-without-font");
    // The fonts folder is a real directory with a link for each font. A link to the whole folder
    // would bring the main font back in.
    fs::create_directories(content / "fonts");
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != "fonts") {
            fs::create_symlink(entry.path(), content / entry.path().filename());
        }
    }
    for (const fs::directory_entry& font : fs::directory_iterator(built / "fonts")) {
        if (font.path().filename() != "main_font.ttf") {
            fs::create_symlink(font.path(), content / "fonts" / font.path().filename());
        }
    }
    // The new folder becomes the sole search path, so the missing font cannot be found in the
    // built pack.
    ve::FileUtils::getInstance()->setSearchPaths({content.string() + "/"});
    ve::ScopedLogCapture log;
    world.boot();
    HeadLayer& layer = world.layer();
    EXPECT_EQ(layer.getScorerWidget(), nullptr);
    EXPECT_TRUE(log.contains("the score widget cannot be made"));

    const auto frames = [](int count) {
        for (int index = 0; index < count; ++index) {
            GameWorld::frame();
        }
    };
    frames(60);
    // The layer runs the usual course of start, death, restart, next level and exit, so each step
    // that touches the score holder is met while it is null.
    layer.startNewGameSession(1, false);
    frames(150);
    layer.getPlant()->beginDying();
    frames(300);
    EXPECT_EQ(layer.getState(), HeadLayerState::GameOver);
    // The game-over screen's counters are texts of that font too: its show goes on to the buttons.
    EXPECT_TRUE(world.gameOver().isVisible());
    // The buttons come after the counters, so seeing one shows that a counter that could not be
    // made did not cut the screen short.
    EXPECT_TRUE(world.gameOver().getRestartButton()->isVisible());
    EXPECT_TRUE(log.contains("a counter cannot be made"));
    layer.restartGame(false);
    frames(60);
    EXPECT_EQ(layer.getState(), HeadLayerState::Playing);
    layer.playNextLevel();
    // 150 frames outlast the two seconds, 120 frames, that the next level waits before it starts.
    frames(150);
    EXPECT_EQ(layer.getState(), HeadLayerState::Playing);
    layer.exitGame(false);
    EXPECT_EQ(layer.getState(), HeadLayerState::Idle);
}

}  // namespace
