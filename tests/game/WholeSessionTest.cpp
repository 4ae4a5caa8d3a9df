/*
 * Plays level 1 with a scripted player and compares three records of the same session: the events
 * counted while it ran, the layer's statistics, and the two player files decoded afterwards. Each
 * tick looks for an insect within reach, taps at it if there is one, and advances one frame until
 * the level is won, the plant dies or the ticks run out. The seed is set before the boot so that
 * random choices repeat from run to run.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <map>
#include <string>

#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/LevelData.h"
#include "game/gameplay/GameSessionStatistics.h"
#include "game/gameplay/Insect.h"
#include "game/gameplay/Plant.h"
#include "game/player/LevelProgressData.h"
#include "support/WholeSession.h"

namespace {

using session_test::GameWorld;

// Counts the custom events of the session by name.
class EventCounter {
public:
    // Subscribes one listener for each name. The listeners capture this, which is why the counter
    // cannot be copied and why the destructor has to remove them.
    explicit EventCounter(std::initializer_list<const char*> names) {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        for (const char* name : names) {
            // The name is captured as a pointer, so its text must outlive the counter; the Events
            // constants do.
            listeners_.emplace_back(dispatcher->addCustomEventListener(
                name, [this, name](ve::EventCustom*) { ++counts_[name]; }));
        }
    }
    ~EventCounter() {
        for (const auto& listener : listeners_) {
            ve::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        }
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    // Uses find because the map's own operator[] would insert and is not const. A name that never
    // fired reads as 0, and so does one that was never subscribed.
    int operator[](const std::string& name) const {
        const auto found = counts_.find(name);
        return found == counts_.end() ? 0 : found->second;
    }

private:
    std::map<std::string, int> counts_;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

// The scripted player: taps when a flying insect is in the plant's column above it.
const Insect* insectInReach(const Plant& plant, const InsectsMap& insects) {
    // A plant that is not idling gets no target, so the script does not tap in the middle of an
    // attack.
    if (!plant.isIdling()) {
        return nullptr;
    }
    const ve::Vec2 head = plant.getPositionBaseOnCollisionCircle();
    for (const auto& [order, insect] : insects) {
        if (!insect->isFlying() || insect->isDying() || insect->isLeaving()) {
            continue;
        }
        const ve::Vec2 position = insect->getPositionBaseOnCollisionCircle();
        // The two radii add up to the distance at which the circles touch, and only half of it is
        // allowed sideways. With radii 30 and 10 the reach is 40, so the insect must be less than
        // 20 from the plant's x. The first match in map order is returned, not the nearest.
        const float reach =
            plant.getCollisionCircleGlobalRadius() + insect->getCollisionCircleGlobalRadius();
        if (std::fabs(position.x - head.x) < reach * 0.5f && position.y > head.y) {
            return insect.get();
        }
    }
    return nullptr;
}

// Looks an achievement up by name. A missing one records a failure and returns -1, so the
// remaining comparisons still run.
float progressOf(const rapidjson::Document& achievements, const std::string& name) {
    for (const auto& element : achievements.GetArray()) {
        if (element["Name"].GetString() == name) {
            return static_cast<float>(element["Progress"].GetDouble());
        }
    }
    ADD_FAILURE() << "no achievement " << name << " in the file";
    return -1;
}

// Works out the expected stars independently of the game. A win is worth at least 1, a time of 0
// means no limit, and the limit itself still counts. For example, with 2 stars up to 60 s and 3 up
// to 30 s, 45 s gives 2 and 30 s gives 3. Keeping the highest number makes the order of the
// entries irrelevant.
unsigned starsFor(const LevelData& level, unsigned seconds) {
    unsigned stars = 1;
    for (const auto& star : level.stars) {
        if (star.number > stars && (star.time == 0 || static_cast<float>(seconds) <= star.time)) {
            stars = star.number;
        }
    }
    return stars;
}

// The first level played from a new player file to its level-up: the plant, the spawner and the
// buffs on the real content pack, taps through the engine's touch dispatch, and the player's
// files as the game writes them.
TEST(WholeSessionTest, AWonFirstLevelIsRecordedInThePlayersFiles) {
    GameWorld world;
    ve::Random::seed(2026);
    world.boot();
    session_test::StandInHeadLayer& layer = world.layer();
    Plant& plant = *layer.getPlant();
    for (int step = 0; step < 60 && !plant.isPosing(); ++step) {
        GameWorld::frame();
    }
    ASSERT_TRUE(plant.isPosing());
    ASSERT_EQ(PlayerDataManager::getInstance()->getLevelState(1), LevelProgressData::Current);

    // Created before the session starts so that no event of it is missed, and after the world so
    // that its listeners are removed while the world still exists.
    EventCounter events({Events::PLANT_BEGAN_ATTACK, Events::PLANT_MISSED_ATTACK,
                         Events::INSECT_EATEN, Events::STOPPED_GAME_SESSION, Events::LEVEL_UP});
    layer.startNewGameSession(1);
    // 9000 ticks end a session that is neither won nor lost; the assertion after the loop then
    // reports the tick count and satiety.
    const int tickLimit = 60 * 150;
    int ticks = 0;
    for (; ticks < tickLimit && !layer.isLevelUp() && !plant.isDie(); ++ticks) {
        // The target is looked up again on every tick, since a frame may move or remove the
        // insect.
        if (const Insect* target = insectInReach(plant, layer.getInsects())) {
            GameWorld::tap(target->getPositionBaseOnCollisionCircle());
        }
        GameWorld::frame();
    }
    ASSERT_TRUE(layer.isLevelUp()) << "after " << ticks << " ticks, satiety "
                                   << plant.getSatiety() << ", dead " << plant.isDie();
    EXPECT_EQ(events[Events::STOPPED_GAME_SESSION], 1);
    EXPECT_EQ(events[Events::LEVEL_UP], 1);

    const GameSessionStatistics& statistics = *layer.getGameSessionStatistics();
    EXPECT_TRUE(statistics.levelUpped);
    EXPECT_EQ(statistics.getLevel(), 1u);
    EXPECT_GT(statistics.getScores(), 0);
    EXPECT_GT(statistics.getNumberInsectsEaten(), 0);
    const unsigned seconds = statistics.getTime();
    const LevelData level = Cache::getLevelData(1);

    const rapidjson::Document player = world.decode("PlayerData.data");
    ASSERT_TRUE(player.IsObject() && player.HasMember("LevelsProgress"));
    const auto& first = player["LevelsProgress"][0];
    EXPECT_EQ(first["Level"].GetInt(), 1);
    EXPECT_EQ(first["State"].GetInt(), LevelProgressData::Completed);
    EXPECT_EQ(first["BestTime"].GetInt(), static_cast<int>(seconds));
    EXPECT_EQ(first["ScoreOfBestTime"].GetInt(), statistics.getScores());
    // In a new player file the first win is both the fastest and the highest, so both scores equal
    // this session's.
    EXPECT_EQ(first["BestScore"].GetInt(), statistics.getScores());
    EXPECT_EQ(first["RecievedStars"].GetInt(), static_cast<int>(starsFor(level, seconds)));
    EXPECT_TRUE(first["Played"].GetBool());
    // Winning level 1 unlocks only the next level: the second entry becomes current and the third
    // stays locked.
    EXPECT_EQ(player["LevelsProgress"][1]["State"].GetInt(), LevelProgressData::Current);
    EXPECT_EQ(player["LevelsProgress"][2]["State"].GetInt(), LevelProgressData::Locked);
    EXPECT_EQ(player["LastPlayedLevel"].GetInt(), 1);

    const rapidjson::Document achievements = world.decode("PlayerAchievements.data");
    ASSERT_TRUE(achievements.IsArray());
    EXPECT_FLOAT_EQ(progressOf(achievements, "PlayedGames"), 1);
    EXPECT_FLOAT_EQ(progressOf(achievements, "Pounced"),
                    static_cast<float>(events[Events::PLANT_BEGAN_ATTACK]));
    // With a single session played, the running total and the per-session value must both equal
    // the event count.
    EXPECT_FLOAT_EQ(progressOf(achievements, "PouncedForSession"),
                    static_cast<float>(events[Events::PLANT_BEGAN_ATTACK]));
    EXPECT_FLOAT_EQ(progressOf(achievements, "Missed"),
                    static_cast<float>(events[Events::PLANT_MISSED_ATTACK]));
    // This one counts only the usual insects, while EatenInsectsPerSession below takes all that
    // were eaten.
    EXPECT_FLOAT_EQ(progressOf(achievements, "EatenFlies"),
                    static_cast<float>(statistics.getNumberUsualInsectsEaten()));
    EXPECT_FLOAT_EQ(progressOf(achievements, "EatenInsectsPerSession"),
                    static_cast<float>(statistics.getNumberInsectsEaten()));
    EXPECT_FLOAT_EQ(progressOf(achievements, "GotScore"),
                    static_cast<float>(statistics.getScores()));
}

}  // namespace
