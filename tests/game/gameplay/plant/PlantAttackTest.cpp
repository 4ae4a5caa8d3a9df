/*
 * Plays the plant's attack from throw to landing against insects held still at chosen points, and
 * checks the events sent, the satiety and score gained, and the death and revival that follow a
 * wasp's bite. Satiety doesn't drift by itself here, so its changes can be compared with the
 * insects' calories. Tests place their insects first, start recording events, then attack and tick
 * until a state or event is reached. A death by wasp halts in a pending state, and an event from
 * outside then decides between revival and the final end.
 */
#include <gtest/gtest.h>

#include "game/data/Events.h"
#include "game/gameplay/insects/AgressiveInsect.h"
#include "game/gameplay/plant/Plant.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

using gameplay_test::EventRecorder;

// Some tests compare the whole recorded list, so an unexpected event named here makes them fail,
// while one missing from this list would go unnoticed.
const std::vector<std::string> BITE_EVENTS = {
    Events::PLANT_BEGAN_ATTACK,  Events::INSECT_EATEN,       Events::INSECT_BEGAN_DYING,
    Events::INSECT_ENDED_DYING,  Events::INSECT_BITTEN,      Events::PLANT_ATE_MULTI_INSECTS,
    Events::PLANT_MISSED_ATTACK, Events::PLANT_CLOSED_MOUTH, Events::PLANT_LANDED,
    Events::PLANT_ENDED_ATTACK,  Events::PLANT_DIED,         Events::PRE_DIE,
    Events::PLANT_FINISHED_DIE};

class PlantAttackTest : public gameplay_test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        // These values have to be in place before the plant is made and play begins. With a speed
        // of 0 and a start of 50, a bite leaves exactly 50 plus the calories, up to the maximum of
        // 100.
        level_->minSatiety = 0;
        level_->startingSatiety = 50;
        level_->maxSatiety = 100;
        level_->satietySpeed = 0;
        level_->stars[0].time = 0;
        makePlant();
        beginPlay();
        removeInsectsEndingTheirDeath();
    }

    // The insect is first ticked into flight and only then held at the point, so that the head
    // meets it at a known place.
    Insect* hoveringInsect(const std::string& name, uint16_t order, const ve::Vec2& point) {
        Insect* insect = addInsect(name, order);
        untilFlying(insect);
        hover(insect, point);
        return insect;
    }

    // Ticks until the attack is over (or the plant is dying).
    void untilAttackEnds(int limit = 200) {
        // The limit keeps an attack that never ends from hanging the run; the test's own checks
        // then fail instead.
        for (int step = 0; step < limit && plant_->isAttacking(); ++step) {
            tick();
        }
    }

    // Shares the plant's x, so a point from here lies in the column the head travels through.
    ve::Vec2 above(float height) const {
        return plant_->getDefaultPosition() + ve::Vec2{0, height};
    }
};

TEST_F(PlantAttackTest, OneBiteSendsItsEventsInOrderAndTheDeathEndsOneTickLater) {
    Insect* fly = hoveringInsect("Fly", 1, above(70));
    const float calories = fly->getCalories();
    const int score = fly->getScores();
    ASSERT_GT(calories, 0);
    EventRecorder events(BITE_EVENTS);
    plant_->attack();
    // The second condition ends the loop when the bite misses; the assertion after it then reports
    // the failure.
    while (events.count(Events::INSECT_EATEN) == 0 && plant_->isAttacking()) {
        tick();
    }
    ASSERT_EQ(events.count(Events::INSECT_EATEN), 1u);
    // The loop stopped in the tick of the bite itself. The fly counts as eaten and its worth is
    // credited, but its death only ends, and the fly only leaves insects_, one tick later.
    EXPECT_EQ(events.count(Events::INSECT_ENDED_DYING), 0u);
    EXPECT_EQ(plant_->getState(), PlantState::AttackOpeningHead);
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 50 + calories);
    EXPECT_EQ(plant_->getScores(), score);
    tick();
    EXPECT_EQ(events.count(Events::INSECT_ENDED_DYING), 1u);
    EXPECT_TRUE(insects_.empty());
    untilAttackEnds();
    EXPECT_EQ(events.events,
              (std::vector<std::string>{Events::PLANT_BEGAN_ATTACK, Events::INSECT_BEGAN_DYING,
                                        Events::INSECT_EATEN, Events::INSECT_ENDED_DYING,
                                        Events::PLANT_CLOSED_MOUTH, Events::PLANT_LANDED,
                                        Events::PLANT_ENDED_ATTACK}));
    EXPECT_TRUE(plant_->isIdling());
    EXPECT_EQ(plant_->getThrowsNumber(), 1u);
    EXPECT_EQ(plant_->getMissesNumber(), 0u);
    // The hit stopped the head exactly under the insect.
    EXPECT_EQ(buffs_->getAmountBuffs(), 0);
}

TEST_F(PlantAttackTest, AnInsectBesideTheColumnIsMissedAndTheHeadStopsAtItsBorder) {
    const float reach = plant_->getCollisionCircleGlobalRadius();
    Insect* fly = addInsect("Fly", 1);
    untilFlying(fly);
    // The sideways distance is the sum of both radii plus 1, so the two circles can't touch at any
    // height of the head.
    hover(fly, above(80) + ve::Vec2{reach + fly->getCollisionCircleGlobalRadius() + 1, 0});
    EventRecorder events(BITE_EVENTS);
    plant_->attack();
    plant_->attack();  // only an idle plant attacks
    untilAttackEnds();
    // The single PLANT_BEGAN_ATTACK also shows that the second attack() was ignored.
    EXPECT_EQ(events.events,
              (std::vector<std::string>{Events::PLANT_BEGAN_ATTACK, Events::PLANT_MISSED_ATTACK,
                                        Events::PLANT_LANDED, Events::PLANT_ENDED_ATTACK}));
    EXPECT_EQ(plant_->getMissesNumber(), 1u);
    EXPECT_EQ(plant_->getThrowsNumber(), 0u);
    EXPECT_FALSE(fly->isDying());
    EXPECT_NEAR(plant_->getPositionBaseOnCollisionCircle().y, plant_->getDefaultPosition().y, 0.01);
}

TEST_F(PlantAttackTest, OneBiteEatsEveryInsectTouchingTheHeadOnce) {
    Insect* first = hoveringInsect("Fly", 1, above(70));
    Insect* second = hoveringInsect("Butterfly", 2, above(72) + ve::Vec2{4, 0});
    // Marked to be eaten and already touching: gathered in the touching pass only.
    second->setMustBeEaten(true);
    // Far out of the head's reach, yet eaten along with the bite because it is marked.
    Insect* far = hoveringInsect("Fly", 3, {20, 250});
    far->setMustBeEaten(true);
    const float calories = first->getCalories() + second->getCalories() + far->getCalories();
    EventRecorder events(BITE_EVENTS);
    plant_->attack();
    untilAttackEnds();
    EXPECT_EQ(events.count(Events::INSECT_EATEN), 3u);
    EXPECT_EQ(events.count(Events::PLANT_ATE_MULTI_INSECTS), 1u);
    // Counts the insects beyond the first in a bite: three eaten give 2.
    EXPECT_EQ(plant_->getMultiAteNumber(), 2u);
    // Satiety stops at the level's maximum of 100, however much the three are worth together.
    EXPECT_FLOAT_EQ(plant_->getSatiety(), std::min(100.0f, 50 + calories));
    EXPECT_TRUE(insects_.empty());
}

TEST_F(PlantAttackTest, TheThrowZoneCountsTimeOnlyWithAnEatableInsectInTheColumn) {
    const float reach = plant_->getCollisionCircleGlobalRadius();
    struct Case {
        const char* what;
        float calories;
        float sideways;  // beyond the reach of the head's column when set
        bool counts;
    };
    for (const Case& item :
         {Case{"in the column", 5, 0, true}, Case{"beside the column", 5, 1, false},
          Case{"harmful", -5, 0, false}}) {
        beginPlay();
        Insect* fly = hoveringInsect("Fly", 1, above(70));
        fly->setCalories(item.calories);
        if (item.sideways != 0) {
            hover(fly,
                  above(70) +
                      ve::Vec2{reach + fly->getCollisionCircleGlobalRadius() + item.sideways, 0});
        }
        // Only the difference is compared, as the time may already have run while the insect was
        // flying in.
        const float before = plant_->getFilledThrowZoneTime();
        tick(30);
        // 30 ticks at 60 a second are half a second, which counts in full or not at all.
        EXPECT_NEAR(plant_->getFilledThrowZoneTime() - before, item.counts ? 0.5f : 0.0f, 1e-3)
            << item.what;
        insects_.clear();
        fly->removeFromParent();
    }
}

TEST_F(PlantAttackTest, AWaspBiteKillsThePlantAndTheRevivalRestoresIt) {
    level_->startingSatiety = 5;
    // Play is begun again because SetUp already started it with a satiety of 50.
    beginPlay();
    // Neither number of revivals expected below is 99, so reading 0 later proves that the offer
    // was made.
    unsigned offeredWith = 99;
    plant_->setReviveOffer([&offeredWith](unsigned revivals) { offeredWith = revivals; });
    // The settings pointer fetched next points into the level's data, so the data must be replaced
    // before the lookup and not after it.
    level_->insectsSettings = Cache::getLevelData(6).insectsSettings;
    const InsectSettings* waspSettings =
        level_->insectsSettings.getInsectSettings(InsectType::Agressive, "Wasp", 1);
    ASSERT_NE(waspSettings, nullptr);
    AgressiveInsect* wasp = AgressiveInsect::create(*waspSettings, 1, true);
    wasp->setGrade(1);
    scene_->addChild(wasp);
    insects_[1] = wasp;
    untilFlying(wasp);
    hover(wasp, above(70));
    ASSERT_LT(wasp->getCalories(), 0);
    EventRecorder events(BITE_EVENTS);
    plant_->attack();
    for (int step = 0; step < 300 && !plant_->isDeathPending(); ++step) {
        tick();
    }
    EXPECT_TRUE(plant_->isDie());
    EXPECT_TRUE(plant_->isDeadByWasp());
    EXPECT_TRUE(plant_->isDeathPending());
    EXPECT_EQ(offeredWith, 0u);
    EXPECT_EQ(events.count(Events::INSECT_BITTEN), 1u);
    EXPECT_EQ(events.count(Events::PRE_DIE), 1u);
    // The death has been announced but is not finished: the plant waits in this state for the
    // answer to the offer. The wasp has bitten and, unlike an eaten insect, is not dying.
    EXPECT_EQ(events.count(Events::PLANT_FINISHED_DIE), 0u);
    EXPECT_FALSE(wasp->isDying());
    // The pop-up is bought: the plant lives again with the satiety before the bite.
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Events::BOUGHT_REVIVAl);
    EXPECT_FALSE(plant_->isDie());
    EXPECT_TRUE(plant_->isIdling());
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 5);
    EXPECT_EQ(plant_->getRevivalsNumber(), 1u);
    // The next wasp death offers the revival with the one already bought.
    plant_->dieByWasp();
    for (int step = 0; step < 300 && !plant_->isDeathPending(); ++step) {
        tick();
    }
    EXPECT_TRUE(plant_->isDeathPending());
    EXPECT_EQ(offeredWith, 1u);
    insects_.clear();
    wasp->removeFromParent();
}

TEST_F(PlantAttackTest, AFlyBittenWithAWaspCountsInTheBiteAndInTheRevival) {
    level_->startingSatiety = 5;
    beginPlay();
    plant_->setReviveOffer([](unsigned) {});
    // Gives the plant some score before the bite, so that a revival which reset the score to zero
    // would be noticed.
    plant_->addScore(7, false);
    Insect* fly = hoveringInsect("Fly", 1, above(70));
    level_->insectsSettings = Cache::getLevelData(6).insectsSettings;
    const InsectSettings* waspSettings =
        level_->insectsSettings.getInsectSettings(InsectType::Agressive, "Wasp", 1);
    ASSERT_NE(waspSettings, nullptr);
    AgressiveInsect* wasp = AgressiveInsect::create(*waspSettings, 2, true);
    wasp->setGrade(1);
    scene_->addChild(wasp);
    insects_[2] = wasp;
    untilFlying(wasp);
    // Close enough beside the fly for both to be caught in one bite.
    hover(wasp, above(72) + ve::Vec2{3, 0});
    ASSERT_LE(fly->getCalories() + wasp->getCalories(), 0) << "the pair must be harmful";
    const int scoresBefore = plant_->getScores();
    // The fly's worth is noted before the attack, as the bite takes the fly away.
    const float flyCalories = fly->getCalories();
    const int flyScores = fly->getScores();
    EventRecorder events(BITE_EVENTS);
    plant_->attack();
    while (events.count(Events::INSECT_EATEN) == 0 && plant_->isAttacking()) {
        tick();
    }
    // One bite: the fly eaten, the wasp biting, both in the totals; the wasp's death follows.
    EXPECT_EQ(events.count(Events::INSECT_EATEN), 1u);
    EXPECT_EQ(events.count(Events::INSECT_BITTEN), 1u);
    EXPECT_EQ(events.count(Events::PLANT_ATE_MULTI_INSECTS), 1u);
    // Two insects in one bite give one beyond the first, and the wasp counts although it wasn't
    // eaten.
    EXPECT_EQ(plant_->getMultiAteNumber(), 1u);
    EXPECT_EQ(plant_->getScores(), scoresBefore + flyScores + wasp->getScores());
    EXPECT_TRUE(plant_->isDie());
    EXPECT_TRUE(plant_->isDeadByWasp());
    for (int step = 0; step < 300 && !plant_->isDeathPending(); ++step) {
        tick();
    }
    ASSERT_TRUE(plant_->isDeathPending());
    // The revival gives back the satiety and score before the bite plus what the fly was worth.
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Events::BOUGHT_REVIVAl);
    // The wasp's share is dropped from both satiety and score, while the fly's is kept.
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 5 + flyCalories);
    EXPECT_EQ(plant_->getScores(), scoresBefore + flyScores);
    insects_.clear();
    wasp->removeFromParent();
}

TEST_F(PlantAttackTest, ARefusedRevivalEndsTheDeath) {
    level_->startingSatiety = 5;
    beginPlay();
    plant_->dieByWasp();
    for (int step = 0; step < 300 && !plant_->isDeathPending(); ++step) {
        tick();
    }
    ASSERT_TRUE(plant_->isDeathPending());
    // Recording starts only once the death is pending, so the PRE_DIE sent on the way there isn't
    // in the list. The check after the five ticks shows that waiting doesn't send it again.
    EventRecorder events(BITE_EVENTS);
    tick(5);
    EXPECT_EQ(events.count(Events::PRE_DIE), 0u);
    // The splash layer goes away with no BOUGHT_REVIVAl before it, which the plant takes as a
    // refusal, and the death ends at once without a further tick.
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Events::SPLASH_LAYER_DISAPPEARED);
    EXPECT_EQ(events.events, std::vector<std::string>{Events::PLANT_FINISHED_DIE});
    EXPECT_EQ(plant_->getState(), PlantState::Dead);
}

}  // namespace
