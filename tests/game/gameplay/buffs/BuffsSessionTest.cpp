// Level 20 played with every bonus insect coming at set times: each buff type runs, the bee's
// nectar is blocked and counted, and nothing of a buff outlives the session or its restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/gameplay/BackgroundManager.h"
#include "game/gameplay/buffs/BuffSeams.h"
#include "game/gameplay/buffs/BuffsManager.h"
#include "game/gameplay/insects/Insect.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/plant/Plant.h"
#include "game/gameplay/session/HeadLayer.h"
#include "scripted/ScriptedPlayer.h"
#include "tests/game/support/WholeSession.h"

namespace {

using scripted::ScriptedPlayer;
using session_test::GameWorld;

// One bonus kind and when it comes; an eaten one is brought over the plant's head for a bite.
struct Arrival {
    float seconds;
    const char* name;
    bool eaten;
};

const Arrival ARRIVALS[] = {
    {1, "Mantis", false},  {2, "Bumblebee", false},   {4, "Bee", true},     {7, "Ladybug", true},
    {10, "Cicada", true},  {13, "Grasshopper", true}, {16, "Icefly", true}, {19, "Beetle", true},
    {22, "Colibri", true}, {25, "Dragonfly", true},   {28, "Moth", true},   {31, "Cricket", true},
    {34, "Lovebug", true}, {37, "Firefly", true},
};

class BuffsSessionTest : public ::testing::Test {
protected:
    // Every buff the factory builds is noted before it runs.
    void noteBuiltTypes() {
        for (int value = 2; value <= 16; ++value) {
            const auto type = static_cast<BuffType>(value);
            BuffsManager::Factory built = BuffsManager::getBuffFactory(type);
            ASSERT_TRUE(built) << value;
            BuffsManager::registerBuffFactory(
                type, [this, built](const BuffSettings& settings, Insect* carrier) {
                    built_.insert(settings.type);
                    return built(settings, carrier);
                });
        }
    }

    // The bonus is held on the plant's column and the plant snaps at it.
    void feed(GameWorld& world, Insect* bonus) {
        Plant& plant = *world.layer().getPlant();
        const ve::Vec2 point = plant.getDefaultPosition() + ve::Vec2{0, 70};
        for (int step = 0; step < 240 && !bonus->isEated(); ++step) {
            if (bonus->isFlying() || bonus->isWaiting()) {
                bonus->setPositionBaseOnCollisionCircle(point);
                bonus->flyToPoint(point + ve::Vec2{0, -100}, 0.0f, 0.0f, false);
                if (plant.isIdling()) {
                    GameWorld::tap(point);
                }
            }
            GameWorld::frame();
        }
        EXPECT_TRUE(bonus->isEatedByPlant()) << bonus->getName();
    }

    // What a plain plant and an empty buffs layer look like after a session.
    static void expectPlainPlant(HeadLayer& layer, float speed) {
        const Plant& plant = *layer.getPlant();
        BuffsManager* buffs = BuffsManager::getInstance();
        EXPECT_EQ(buffs->getAmountBuffs(), 0u);
        EXPECT_EQ(buffs->getBuffsLayer()->getChildrenCount(), 0u);
        EXPECT_FALSE(plant.isArmored());
        EXPECT_FALSE(plant.isSatietyFrozen());
        EXPECT_FLOAT_EQ(plant.getAttackSpeed(), speed);
    }

    static std::set<ve::Node*> childrenOf(const ve::Node& node) {
        return {node.getChildren().begin(), node.getChildren().end()};
    }

    std::set<BuffType> built_;
};

TEST_F(BuffsSessionTest, EveryBonusOfLevelTwentyRunsItsBuffAndLeavesNothingBehind) {
    GameWorld world;
    ve::Random::seed(20);
    world.boot();
    noteBuiltTypes();
    std::vector<std::string> parallax;
    BuffSeams::setParallax([&parallax](const std::string& name) {
        parallax.push_back(name);
        BackgroundManager::getInstance()->runParallax(name);
    });
    HeadLayer& layer = world.layer();
    Plant& plant = *layer.getPlant();
    for (int step = 0; step < 60 && !plant.isPosing(); ++step) {
        GameWorld::frame();
    }
    // A level that neither ends nor kills while the bonuses come: no hunger, no time limit, and a
    // stomach so large that neither a wasp's bite empties it nor the insects fill it. A session's
    // start (and restart) copies the level anew, so the plant is given it once each has begun.
    const auto calmLevel = [&plant] {
        LevelData* level = Cache::setCurrentLevel(20);
        level->satietySpeed = 0;
        level->stars[0].time = 0;
        level->maxSatiety = 60000;
        level->startingSatiety = 30000;
        plant.updateGeneralSettingsFromCache();
    };
    const float speed = Cache::getPlantSettings("Plant1").jerkSpeed;
    const unsigned blockedBefore = PlayerDataManager::getInstance()->getBlockedGameCurrency();
    const std::set<ve::Node*> before = childrenOf(layer);
    const auto playing = [&layer] { return layer.getState() == HeadLayerState::Playing; };

    layer.startNewGameSession(20, false);
    for (int session = 0; session < 2; ++session) {
        SCOPED_TRACE(session);
        for (int step = 0; step < 120 && !playing(); ++step) {
            GameWorld::frame();
        }
        ASSERT_TRUE(playing());
        calmLevel();
        ScriptedPlayer player;
        size_t next = 0;
        const int length = session == 0 ? 60 * 45 : 60 * 5;
        for (int ticks = 0; ticks < length && playing(); ++ticks) {
            const float seconds = static_cast<float>(ticks) / 60;
            if (session == 0 && next < std::size(ARRIVALS) && seconds >= ARRIVALS[next].seconds) {
                const Arrival& arrival = ARRIVALS[next++];
                Insect* bonus = layer.getInsectsManager()->addInsect(arrival.name, 1, true);
                ASSERT_NE(bonus, nullptr) << arrival.name;
                bonus->setMaxFlyTime(30);
                if (arrival.eaten) {
                    feed(world, bonus);
                }
                continue;
            }
            if (const Insect* target = player.target(plant, layer.getInsects())) {
                GameWorld::tap(target->getPositionBaseOnCollisionCircle());
            }
            GameWorld::frame();
        }
        ASSERT_TRUE(playing()) << "the session ended by itself";
        if (session == 0) {
            EXPECT_GT(BuffsManager::getInstance()->getAmountBuffs(), 0u) << "restarted mid-buff";
            EXPECT_FLOAT_EQ(layer.getGameSessionStatistics()->getRecievedNectarByBonus(), 5)
                << "the bee's nectar is counted";
            layer.restartGame(false);
        } else {
            layer.stopGame();
        }
        expectPlainPlant(layer, speed);
    }
    // Once the insects sent away have gone, the layer holds what it held before the session.
    for (int step = 0; step < 60 * 20; ++step) {
        GameWorld::frame();
    }
    EXPECT_EQ(childrenOf(layer), before);
    for (int value = 2; value <= 16; ++value) {
        EXPECT_EQ(built_.count(static_cast<BuffType>(value)), 1u) << "type " << value;
    }
    EXPECT_EQ(PlayerDataManager::getInstance()->getBlockedGameCurrency() - blockedBefore, 5u);
    for (const char* name : {"Dragonfly", "Firefly", "Landing-Beetle"}) {
        EXPECT_NE(std::find(parallax.begin(), parallax.end(), name), parallax.end()) << name;
    }
}

}  // namespace
