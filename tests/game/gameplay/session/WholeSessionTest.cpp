/*
 * Plays level 1 from start to end on a booted GameWorld, once to a win and once to a loss. Each
 * test seeds the random generator, waits for the plant to pose, starts a session and steps frames
 * until the layer's state changes. EventCounter tallies the events announced on the way, and these
 * tallies are compared with the session's statistics, the screen's counters or the decoded player
 * files. The frame loops are capped, so a session that never ends fails an expectation instead of
 * hanging.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/records/LevelData.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/player/LevelProgressData.h"
#include "game/ui/screens/GameOverLayer.h"
#include "game/ui/widgets/Counter.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "scripted/ScriptedPlayer.h"
#include "tests/game/support/WholeSession.h"

namespace {

using scripted::ScriptedPlayer;
using session_test::GameWorld;

// Counts the custom events of a session by name.
class EventCounter {
public:
    explicit EventCounter(std::initializer_list<const char*> names) {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        for (const char* name : names) {
            // The callback keeps the name as a bare pointer, so the names passed in must outlive
            // the counter.
            listeners_.emplace_back(dispatcher->addCustomEventListener(
                name, [this, name](ve::EventCustom*) { ++counts_[name]; }));
        }
    }
    // The callbacks hold a pointer to this object, so they are unregistered before it goes away.
    ~EventCounter() {
        for (const auto& listener : listeners_) {
            ve::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        }
    }
    // A copy would share the listeners, whose callbacks still count into the original.
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    int operator[](const std::string& name) const {
        // Looked up with find(), so an event that never came reads as 0 and no entry is added.
        const auto found = counts_.find(name);
        return found == counts_.end() ? 0 : found->second;
    }
    // Drops the tallies but keeps the listeners, so counting goes on from zero.
    void clear() { counts_.clear(); }

private:
    std::map<std::string, int> counts_;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

float progressOf(const rapidjson::Document& achievements, const std::string& name) {
    for (const auto& element : achievements.GetArray()) {
        if (element["Name"].GetString() == name) {
            return static_cast<float>(element["Progress"].GetDouble());
        }
    }
    // This failure is not fatal: the caller goes on with -1, which also fails a comparison with a
    // count.
    ADD_FAILURE() << "no achievement " << name << " in the file";
    return -1;
}

// Gives the highest star number whose time limit is met, whatever the order of the entries; a
// limit of 0 is met by any time, and one star is the least. With star 2 at 60 seconds and star 3
// at 30, a win in 45 seconds gives 2, and one in exactly 30 gives 3.
unsigned starsFor(const LevelData& level, unsigned seconds) {
    unsigned stars = 1;
    for (const LevelStarData& star : level.stars) {
        if (star.number > stars && (star.time == 0 || static_cast<float>(seconds) <= star.time)) {
            stars = star.number;
        }
    }
    return stars;
}

// The first level played from a new player file until it is won, a lost session being played
// again as a player would: the plant, the spawner and the buffs on the real content pack, taps
// through the engine's touch dispatch, and the player's files as the game writes them.
TEST(WholeSessionTest, AWonFirstLevelIsRecordedInThePlayersFiles) {
    GameWorld world;
    // The seed fixes the random draws from boot() onwards, so the number of sessions needed
    // depends on it.
    ve::Random::seed(10);
    world.boot();
    HeadLayer& layer = world.layer();
    Plant& plant = *layer.getPlant();
    for (int step = 0; step < 60 && !plant.isPosing(); ++step) {
        GameWorld::frame();
    }
    ASSERT_TRUE(plant.isPosing());
    // The checks at the end expect level 1 to move from Current to Completed, so the starting
    // state is confirmed first.
    ASSERT_EQ(PlayerDataManager::getInstance()->getLevelState(1), LevelProgressData::Current);

    EventCounter events({Events::PLANT_BEGAN_ATTACK, Events::PLANT_MISSED_ATTACK,
                         Events::INSECT_EATEN, Events::STOPPED_GAME_SESSION, Events::LEVEL_UP,
                         Events::GAME_OVER});
    // Free bees count on the level over every session, won or lost.
    int freeBeesEaten = 0;
    // Kept apart from the EventCounter because it needs the insect in the event's data and its
    // total must survive the clear() before each session.
    ve::RefPtr<ve::EventListenerCustom> bees =
        ve::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            Events::INSECT_BEGAN_DYING, [&freeBeesEaten](ve::EventCustom* event) {
                const Insect* insect =
                    static_cast<Events::InsectBeganDyingData*>(event->getUserData())->insect;
                freeBeesEaten += insect->getName() == "Bee" && insect->isFreeBonus() ? 1 : 0;
            });
    const int sessionLimit = 4;
    const int tickLimit = 60 * 100;  // past the level's time limit
    int sessions = 0;
    // Ends at the first win or after four sessions, whichever comes first.
    while (sessions < sessionLimit && layer.getState() != HeadLayerState::LevelUp) {
        ++sessions;
        // Cleared before the start, so after the loop the tallies belong to the last session
        // alone, which is the won one if the test goes on.
        events.clear();
        ScriptedPlayer tapper;
        layer.startNewGameSession(1, false);
        for (int ticks = 0; ticks < tickLimit && layer.getState() != HeadLayerState::LevelUp &&
                            layer.getState() != HeadLayerState::GameOver;
             ++ticks) {
            // There may be no target on a given frame; the frame is then run without a tap.
            if (const Insect* target = tapper.target(plant, layer.getInsects())) {
                GameWorld::tap(target->getPositionBaseOnCollisionCircle());
            }
            GameWorld::frame();
        }
        // A session that used up its ticks is reported here, and the loop still goes on to the
        // next one.
        EXPECT_TRUE(layer.getState() == HeadLayerState::LevelUp ||
                    layer.getState() == HeadLayerState::GameOver)
            << "session " << sessions;
    }
    // Everything below describes a win, so the test stops here if every session was lost.
    ASSERT_EQ(layer.getState(), HeadLayerState::LevelUp) << sessions << " sessions lost";
    EXPECT_EQ(events[Events::STOPPED_GAME_SESSION], 1);
    EXPECT_EQ(events[Events::LEVEL_UP], 1);
    EXPECT_EQ(events[Events::GAME_OVER], 0);
    // The callback writes to a local variable by reference, so it is removed while that variable
    // still exists.
    ve::Director::getInstance()->getEventDispatcher()->removeEventListener(bees.get());

    const GameSessionStatistics& statistics = *layer.getGameSessionStatistics();
    EXPECT_TRUE(statistics.levelUpped);
    EXPECT_EQ(statistics.getLevel(), 1u);
    EXPECT_GT(statistics.getScores(), 0);
    EXPECT_EQ(statistics.getNumberInsectsEaten(), events[Events::INSECT_EATEN]);
    const unsigned seconds = statistics.getTime();
    const LevelData level = Cache::getLevelData(1);

    const rapidjson::Document player = world.decode("PlayerData.data");
    ASSERT_TRUE(player.IsObject() && player.HasMember("LevelsProgress"));
    const auto& first = player["LevelsProgress"][0];
    EXPECT_EQ(first["Level"].GetInt(), 1);
    EXPECT_EQ(first["State"].GetInt(), LevelProgressData::Completed);
    EXPECT_EQ(first["BestTime"].GetInt(), static_cast<int>(seconds));
    EXPECT_EQ(first["ScoreOfBestTime"].GetInt(), statistics.getScores());
    EXPECT_EQ(first["BestScore"].GetInt(), statistics.getScores());
    // The expected stars are worked out from the level's own data and the session's time, so they
    // follow changes to the content pack.
    EXPECT_EQ(first["RecievedStars"].GetInt(), static_cast<int>(starsFor(level, seconds)));
    EXPECT_TRUE(first["Played"].GetBool());
    // Compared with the total over all sessions, unlike the figures above, which are the won
    // session's.
    EXPECT_EQ(first["EatenFreeBee"].GetInt(), freeBeesEaten);
    // Winning level 1 opens level 2 only; level 3 stays locked.
    EXPECT_EQ(player["LevelsProgress"][1]["State"].GetInt(), LevelProgressData::Current);
    EXPECT_EQ(player["LevelsProgress"][2]["State"].GetInt(), LevelProgressData::Locked);
    EXPECT_EQ(player["LastPlayedLevel"].GetInt(), 1);

    // Only the won session counts towards the achievements.
    const rapidjson::Document achievements = world.decode("PlayerAchievements.data");
    ASSERT_TRUE(achievements.IsArray());
    const auto attacks = static_cast<float>(events[Events::PLANT_BEGAN_ATTACK]);
    // Stays 1 even when lost sessions came before the win.
    EXPECT_FLOAT_EQ(progressOf(achievements, "PlayedGames"), 1);
    // The running total and the per-session figure are equal here because a single session has
    // counted.
    EXPECT_FLOAT_EQ(progressOf(achievements, "Pounced"), attacks);
    EXPECT_FLOAT_EQ(progressOf(achievements, "PouncedForSession"), attacks);
    EXPECT_FLOAT_EQ(progressOf(achievements, "Missed"),
                    static_cast<float>(events[Events::PLANT_MISSED_ATTACK]));
    EXPECT_FLOAT_EQ(progressOf(achievements, "EatenFlies"),
                    static_cast<float>(statistics.getNumberUsualInsectsEaten()));
    EXPECT_FLOAT_EQ(progressOf(achievements, "EatenInsectsPerSession"),
                    static_cast<float>(statistics.getNumberInsectsEaten()));
    EXPECT_FLOAT_EQ(progressOf(achievements, "GotScore"),
                    static_cast<float>(statistics.getScores()));
    // The total score reaches the store's leaderboard: at start-up, then after the win.
    std::vector<int64_t> submitted;
    for (const auto& call : world.java().calls()) {
        if (call.methodName == "submitScore") {
            // The score is the second argument of the call and is read as a 64-bit integer.
            submitted.push_back(std::get<int64_t>(call.args.at(1)));
        }
    }
    // Guards the back() below, which is undefined on an empty vector.
    ASSERT_FALSE(submitted.empty());
    EXPECT_EQ(submitted.back(), statistics.getScores());
}

// A level lost by a player who never taps: the game-over screen shows the session's figures, the
// session is saved and announced once, and the screen's restart button starts the level again.
TEST(WholeSessionTest, ALostSessionShowsItsFiguresAndRestartsByItsButton) {
    GameWorld world;
    ve::Random::seed(4);
    world.boot();
    HeadLayer& layer = world.layer();
    for (int step = 0; step < 60 && !layer.getPlant()->isPosing(); ++step) {
        GameWorld::frame();
    }
    // Registered before the first start, so that start is counted as well. The tallies are never
    // cleared in this test.
    EventCounter events({Events::STOPPED_GAME_SESSION, Events::GAME_OVER,
                         Events::STARTED_GAME_SESSION, Events::RESTARTED_GAME_SESSION});
    layer.startNewGameSession(1, false);
    // Without taps the session can end by a death or by time; the cap of 6000 frames only stops a
    // session that does neither.
    for (int tick = 0; tick < 60 * 100 && layer.getState() == HeadLayerState::Playing; ++tick) {
        GameWorld::frame();
    }
    ASSERT_EQ(layer.getState(), HeadLayerState::GameOver);
    EXPECT_EQ(events[Events::GAME_OVER], 1);
    EXPECT_EQ(events[Events::STOPPED_GAME_SESSION], 1);
    const GameSessionStatistics& statistics = *layer.getGameSessionStatistics();
    EXPECT_TRUE(statistics.died);
    const rapidjson::Document player = world.decode("PlayerData.data");
    ASSERT_TRUE(player.IsObject() && player.HasMember("LastPlayedLevel"));
    EXPECT_EQ(player["LastPlayedLevel"].GetInt(), 1);

    GameOverLayer& screen = world.gameOver();
    // Gives the screen 240 frames to appear and its counters to reach their final values, which
    // are compared exactly below.
    for (int tick = 0; tick < 60 * 4; ++tick) {
        GameWorld::frame();
    }
    EXPECT_TRUE(screen.isVisible());
    // The label belongs only to a loss by time, so it is checked against the statistics instead of
    // assuming how this session ended.
    EXPECT_EQ(screen.getTimeOutLabel()->isVisible(), statistics.timeOver);
    // Fatal on a mismatch, since the three counters are indexed next.
    ASSERT_EQ(screen.getCounters().size(), 3u);
    EXPECT_EQ(screen.getCounters()[0]->getValue(), static_cast<float>(statistics.getTime()));
    EXPECT_EQ(screen.getCounters()[1]->getValue(), static_cast<float>(statistics.getScores()));
    EXPECT_EQ(screen.getCounters()[2]->getValue(), static_cast<float>(statistics.getCalories()));

    VelmoraButton* restart = screen.getRestartButton();
    // The button's position is relative to its parent, while the tap is given in world
    // coordinates.
    GameWorld::tap(restart->getParent()->convertToWorldSpace(restart->getPosition()));
    EXPECT_EQ(events[Events::RESTARTED_GAME_SESSION], 1);
    // One start came from the test's own call and one from the button.
    EXPECT_EQ(events[Events::STARTED_GAME_SESSION], 2);
    EXPECT_EQ(events[Events::STOPPED_GAME_SESSION], 1) << "the lost session is not stopped again";
    EXPECT_EQ(layer.getState(), HeadLayerState::Playing);
    // The screen is given 30 frames to disappear after the restart.
    for (int tick = 0; tick < 30; ++tick) {
        GameWorld::frame();
    }
    EXPECT_FALSE(screen.isVisible());
}

}  // namespace
