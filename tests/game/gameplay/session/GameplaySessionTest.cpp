// A session run the way the gameplay layer runs it: the level's spawner, the plant, the buffs
// and a player who taps when an insect flies over the plant's head.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game/data/Events.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

using gameplay_test::EventRecorder;

class GameplaySessionTest : public gameplay_test::GameplayFixture {};

TEST_F(GameplaySessionTest, ATapOnAnInsectOverTheHeadFeedsThePlantAndTheSpawnerRecordsIt) {
    // Without hunger the satiety can only rise by eating, which makes the comparison with the
    // starting value below meaningful.
    level_->satietySpeed = 0;
    makePlant();
    GameSessionStatistics statistics;
    InsectsManager manager;
    manager.setInsectsLayer(scene_.get());
    // The manager works on the fixture's own map through this pointer, so the loops below see each
    // insect as it comes and goes.
    manager.setInsects(&insects_);
    manager.setPlant(plant_);
    manager.setBuffsManager(buffs_);
    manager.setBuffsRespawnSettings(Cache::getBuffsRespawnSettings());
    manager.setGameSessionsStatistics(&statistics);
    // Manager and buffs refer to each other, and both links have to be in place before start().
    buffs_->setInsectsManager(&manager);
    beginPlay();
    manager.updateDataFromCache();
    manager.start();
    EXPECT_FALSE(insects_.empty());
    EventRecorder events({Events::INSECT_EATEN, Events::INSECT_ENDED_DYING});
    const float column = plant_->getDefaultPosition().x;
    // At most 6000 ticks, about 100 s of play, pass before a session without a catch counts as a
    // failure.
    for (int step = 0; step < 6000 && statistics.getNumberInsectsEaten() == 0; ++step) {
        // A tap goes out only from rest, and the break after it keeps a second insect in the same
        // column from causing another in this tick.
        if (plant_->isIdling()) {
            for (const auto& [order, insect] : insects_) {
                if (insect->isFlying() &&
                    std::fabs(insect->getPositionBaseOnCollisionCircle().x - column) < 4) {
                    plant_->attack();
                    break;
                }
            }
        }
        // Neither object is moved by tick(), so both are updated by hand with the same step before
        // the scene is.
        manager.update(gameplay_test::TICK);
        buffs_->update(gameplay_test::TICK);
        tick();
    }
    // Each eaten event must have brought exactly one record.
    ASSERT_EQ(statistics.getNumberInsectsEaten(),
              static_cast<int>(events.count(Events::INSECT_EATEN)));
    EXPECT_GE(statistics.getNumberInsectsEaten(), 1);
    EXPECT_GT(plant_->getSatiety(), static_cast<float>(level_->startingSatiety));
    EXPECT_GT(plant_->getScores(), 0);
    // The map stays numbered 1 to n.
    uint16_t expected = 1;
    for (const auto& [order, insect] : insects_) {
        EXPECT_EQ(order, expected);
        EXPECT_EQ(insect->getOrder(), expected);
        ++expected;
    }
    manager.stop();
    EXPECT_TRUE(insects_.empty());
    // The manager is a local, so the buffs are cleared while the object they refer to still
    // exists.
    buffs_->removeAllBuffs();
}

}  // namespace
