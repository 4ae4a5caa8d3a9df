/*
 * Drives one plant tick by tick and checks what its satiety, clock, score, armour and bush do and
 * which events it sends. SetUp writes small round numbers into the level and then makes the plant;
 * a test that needs other numbers writes them into level_ before it calls beginPlay(). From there
 * tick() moves the plant on, and the test reads the plant together with the scale, scorer or
 * formula value that mirrors it. Event recorders are made after beginPlay(), so they count only
 * what happens during play.
 */
#include "game/gameplay/plant/Plant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/data/Events.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

using gameplay_test::EventRecorder;

class PlantTest : public gameplay_test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        // With a speed of 60 a tick costs 60 / 60 = 1 unit, so a plain session has 50 - 10 = 40
        // ticks before the satiety stands at the minimum.
        level_->minSatiety = 10;
        level_->startingSatiety = 50;
        level_->maxSatiety = 100;
        level_->satietySpeed = 60;
        // A one-star time of 0 switches the time limit off, so a plant here dies of time only in a
        // test that sets one.
        level_->stars[0].time = 0;
        makePlant();
    }
};

TEST_F(PlantTest, LaysItselfOutOnTheBushPosition) {
    EXPECT_EQ(plant_->getName(), "plant");
    EXPECT_FLOAT_EQ(plant_->getScale(), Cache::getPlantSettings("Plant1").sett.size);
    EXPECT_NEAR(plant_->getDefaultPosition().x, 100, 0.01);
    EXPECT_GT(plant_->getJerkBorderInWorldCoordinates(),
              *Cache::getPlantSettings("Plant1").jerkBorder);
}

TEST_F(PlantTest, SatietyFallsBySpeedOverSixtyEveryTickWhateverTheStep) {
    beginPlay();
    EXPECT_TRUE(plant_->isIdling());
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 50);
    tick();
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 49);
    // A longer step still drains once per tick.
    ve::Director::getInstance()->mainLoop(0.5f);
    // Two ticks have passed, 50 - 2 = 48. A drain that followed the clock would have taken 30
    // units for the half second.
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 48);
    EXPECT_FLOAT_EQ(scale_->getSatiety(), 48);
    EXPECT_DOUBLE_EQ(FormulaManager::getInstance()->getValue("SatietyCurrent"), 48);
}

TEST_F(PlantTest, SatietyAtTheMinimumLivesAndBelowItDies) {
    level_->startingSatiety = 12;
    beginPlay();
    EventRecorder events({Events::PLANT_DIED, Events::PLANT_FINISHED_DIE});
    tick(2);
    // 12 - 2 = 10 equals the minimum and the plant lives; the third tick gives 9 and kills it.
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 10);
    EXPECT_FALSE(plant_->isDie());
    tick();
    EXPECT_TRUE(plant_->isDie());
    EXPECT_FALSE(plant_->isDeadByWasp());
    EXPECT_EQ(plant_->getState(), PlantState::Dying);
    // The death is announced at once, while the event for its end must wait until the animation
    // has run out.
    EXPECT_EQ(events.events, std::vector<std::string>{Events::PLANT_DIED});
    // The step limit makes a death that never ends fail the check below instead of hanging the
    // run.
    for (int step = 0; step < 80 && plant_->getState() != PlantState::Dead; ++step) {
        tick();
    }
    EXPECT_EQ(plant_->getState(), PlantState::Dead);
    EXPECT_EQ(events.count(Events::PLANT_FINISHED_DIE), 1u);
}

TEST_F(PlantTest, DiesAtTheTickWhoseTimeReachesTheLimitPlusOneSecond) {
    // Without the drain only time can kill; the limit of 60 s needs 3660 ticks, far more than the
    // satiety would last.
    level_->satietySpeed = 0;
    // A limit of L seconds kills at tick 60 * (L + 1), when the time reaches L + 1.
    for (int limit : {1, 2, 60}) {
        level_->stars[0].time = static_cast<float>(limit);
        // The same plant serves all three limits, so beginPlay() also has to bring back the plant
        // that died in the pass before.
        beginPlay();
        EventRecorder events({Events::PLANT_DIED});
        const int deathTick = 60 * (limit + 1);
        tick(deathTick - 1);
        EXPECT_FALSE(plant_->isDie()) << limit;
        EXPECT_EQ(std::floor(plant_->getTime()), static_cast<float>(limit)) << limit;
        tick();
        EXPECT_TRUE(plant_->isDie()) << limit;
        EXPECT_FALSE(plant_->isDeadByWasp()) << limit;
        // A plant dead of time shows the limit plus nine tenths, not the next whole second: a
        // limit of 2 s reads 2.9.
        EXPECT_FLOAT_EQ(plant_->getTime(), static_cast<float>(limit) + 0.9f) << limit;
        EXPECT_EQ(events.count(Events::PLANT_DIED), 1u) << limit;
    }
}

TEST_F(PlantTest, HungerSendsARisingHeadDownAtOnceWhileTimeLetsItRise) {
    struct Case {
        const char* cause;
        float satietySpeed;
        float timeLimit;
        int idleTicks;  // before the tap; the death comes at the next tick
        PlantState stateAfterDeath;
    };
    // Hunger: 12 falls to 10 in two ticks and below it at the third. Time: a limit of 1 s kills
    // at tick 120.
    for (const Case& item : {Case{"hunger", 60, 0, 2, PlantState::AttackJerkingDown},
                             Case{"time", 0, 1, 119, PlantState::AttackJerkingUp}}) {
        // The start of 12 matters only to the hunger row; with a speed of 0 the satiety stays
        // there and cannot kill in the time row.
        level_->startingSatiety = 12;
        level_->satietySpeed = item.satietySpeed;
        level_->stars[0].time = item.timeLimit;
        beginPlay();
        tick(item.idleTicks);
        // The tap comes one tick before the death, so that the death catches the head on its way
        // up.
        plant_->attack();
        ASSERT_TRUE(plant_->isAttackJerkingUp()) << item.cause;
        tick();
        EXPECT_TRUE(plant_->isDie()) << item.cause;
        EXPECT_EQ(plant_->getState(), item.stateAfterDeath) << item.cause;
        // Either way the attack runs out into the die animation and the death ends.
        for (int step = 0; step < 400 && plant_->getState() != PlantState::Dead; ++step) {
            tick();
        }
        EXPECT_EQ(plant_->getState(), PlantState::Dead) << item.cause;
    }
}

TEST_F(PlantTest, ArmourShiftsTheHeadAndLeavesIntoTheirArmouredFrames) {
    beginPlay();
    ve::GafObject* head = plant_->getHead();
    ASSERT_NE(head, nullptr);
    const uint32_t headFrame = head->getCurrentFrameIndex();
    plant_->setArmored(true);
    EXPECT_TRUE(plant_->isArmored());
    EXPECT_EQ(head->getCurrentFrameIndex(), headFrame + 110);
    plant_->setArmored(true);  // already on: nothing moves again
    EXPECT_EQ(head->getCurrentFrameIndex(), headFrame + 110);
    plant_->setArmored(false);
    EXPECT_FALSE(plant_->isArmored());
    // Taking the armour off does not undo putting it on: the frame goes 110 forward and 108 back,
    // which leaves the head two frames past where it began.
    EXPECT_EQ(head->getCurrentFrameIndex(), headFrame + 2);
}

TEST_F(PlantTest, TheBushFollowsTheBackgroundUntilAWaspKilledThePlant) {
    level_->satietySpeed = 0;
    beginPlay();
    const ve::Vec2 rest = plant_->getDefaultBushPosition();
    const ve::Vec2 bush = plant_->getBushPosition();
    // Only the shift is compared, because the position that is set and the one the plant reports
    // need not be the same point.
    plant_->setBushPosition(rest + ve::Vec2{0, -10});
    EXPECT_NEAR(plant_->getBushPosition().y, bush.y - 10, 1e-3);
    plant_->dieByWasp();
    ASSERT_EQ(plant_->getState(), PlantState::Dying);
    plant_->setBushPosition(rest);
    EXPECT_NEAR(plant_->getBushPosition().y, bush.y - 10, 1e-3) << "a dying plant stays put";
}

TEST_F(PlantTest, NoTimeLimitWhenTheOneStarTimeIsZero) {
    level_->satietySpeed = 0;
    beginPlay();
    // By the rule of the limit plus one second, a true limit of 0 would kill at tick 60, so 200
    // ticks are enough to tell the two apart.
    tick(200);
    EXPECT_FALSE(plant_->isDie());
    EXPECT_NEAR(plant_->getTime(), 200 * gameplay_test::TICK, 1e-3);
}

TEST_F(PlantTest, ReachingTheMaximumLevelsUpAndStopsTheClocks) {
    beginPlay();
    EventRecorder events({Events::PLANT_LEVEL_UP});
    tick(3);
    // Three ticks leave 47, and 47 + 60 = 107 is cut to the maximum of 100, which is what levels
    // the plant up.
    plant_->addCalories(60, true);
    EXPECT_TRUE(plant_->isLevelUpped());
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 100);
    EXPECT_EQ(events.count(Events::PLANT_LEVEL_UP), 1u);
    const float time = plant_->getTime();
    tick(30);
    EXPECT_FLOAT_EQ(plant_->getTime(), time);
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 100);
    // The value is below the minimum of 10 and would mean death during play; after the level-up it
    // is refused.
    EXPECT_FALSE(plant_->setSatiety(5));
    EXPECT_FALSE(plant_->isDie());
}

TEST_F(PlantTest, TheSixteenBitScoreWrapsAboveAndStopsAtZeroBelow) {
    beginPlay();
    plant_->addScore(5, true);
    // 5 - 20 would wrap to a huge number in an unsigned score, so it has to stop at 0.
    plant_->addScore(-20, true);
    EXPECT_EQ(plant_->getScores(), 0);
    plant_->setScores(65530);
    // 65530 + 10 = 65540, and 65540 - 65536 = 4.
    plant_->addScore(10, false);
    EXPECT_EQ(plant_->getScores(), 4);
    EXPECT_EQ(scorer_->getScores(), 4);
    EXPECT_FALSE(scorer_->isVisible());
}

TEST_F(PlantTest, SlowMotionScalesTheDrainUntilDisabled) {
    beginPlay();
    for (float factor : {1.0f, 0.75f, 0.5f}) {
        const float before = plant_->getSatiety();
        plant_->slow(factor);
        tick();
        // The plain drain is 1 a tick, so the loss equals the factor. A new factor replaces the
        // last one: 0.5 after 0.75 drains 0.5, not 0.375.
        EXPECT_FLOAT_EQ(before - plant_->getSatiety(), factor);
    }
    plant_->slowDisable();
    const float before = plant_->getSatiety();
    tick();
    EXPECT_FLOAT_EQ(before - plant_->getSatiety(), 1);
}

TEST_F(PlantTest, FreezesAddUpAndEndOnce) {
    level_->satietySpeed = 0;
    beginPlay();
    EventRecorder events({Events::PLANT_ENDED_SATIETY_FREEZING});
    plant_->freezeSatiety(5);
    tick(120);
    // 120 ticks are 2 s, so 5 - 2 = 3 s remain, and the second freeze makes that 8 s or 480 ticks.
    // The checks at 470 and 485 ticks stand on either side of the end.
    EXPECT_NEAR(scale_->getRemainingFreezeTime(), 3, 0.02);
    plant_->freezeSatiety(5);
    EXPECT_NEAR(scale_->getRemainingFreezeTime(), 8, 0.02);
    tick(470);
    EXPECT_TRUE(plant_->isSatietyFrozen());
    tick(15);
    EXPECT_FALSE(plant_->isSatietyFrozen());
    EXPECT_FALSE(scale_->isFrozen());
    EXPECT_EQ(events.count(Events::PLANT_ENDED_SATIETY_FREEZING), 1u);
}

}  // namespace
