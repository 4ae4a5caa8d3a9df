/*
 * Runs buffs through the manager and checks their order numbers, which kinds replace a running
 * buff, how updates cope with stops, and when a new buff is refused. ProbeBuff instances stand in
 * for real buffs and count their updates in the fixture, while StopRecorder listens for the two
 * stop events. A recorder sees only the stops made after it was constructed, so its place within a
 * test matters. The BuffMain tests then bite with set calories and scores, and read the result
 * from the plant and from the number of buffs still registered.
 */
#include "game/gameplay/buffs/BuffsManager.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/data/Events.h"
#include "game/gameplay/buffs/Buff.h"
#include "game/gameplay/buffs/BuffMain.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

// A buff that runs until told to stop, counting its updates; it can stop itself in its update.
class ProbeBuff : public Buff {
public:
    ProbeBuff(BuffType type, int* updates, bool stopInUpdate = false)
        : Buff(type), updates_(updates), stopInUpdate_(stopInUpdate) {}
    void execute() override { run(); }
    void update(const float&) override {
        // Counted first, and outside the buff, so the number survives when the buff is destroyed
        // further down.
        ++*updates_;
        // Clears the pointer before the stop: the other buff is gone afterwards, and a later
        // update must not reach for it again.
        if (Buff* other = std::exchange(stopsInUpdate_, nullptr)) {
            other->forceStop();
        }
        if (stopInUpdate_) {
            stop();  // the last use of this buff: the stop destroys it
        }
    }
    // The next update force-stops that buff as well.
    void forceStopInNextUpdate(Buff* other) { stopsInUpdate_ = other; }

private:
    int* updates_;
    bool stopInUpdate_;
    // Not owned; that buff has to be alive still when the next update comes.
    Buff* stopsInUpdate_ = nullptr;
};

// Order numbers carried by the stop events, in dispatch order.
class StopRecorder {
public:
    // Both listeners capture `this`, so they must be removed before the recorder goes away; the
    // destructor does that.
    StopRecorder() {
        auto* dispatcher = ve::Director::getInstance()->getEventDispatcher();
        for (const char* name : {Events::BUFF_STOPPED, Events::BUFF_FORCE_STOPPED}) {
            listeners_.emplace_back(
                dispatcher->addCustomEventListener(name, [this, name](ve::EventCustom* event) {
                    // The event carries a pointer to the order number; the number is copied here,
                    // during the dispatch, and the pointer is not kept.
                    stops.emplace_back(name, *static_cast<int*>(event->getUserData()));
                }));
        }
    }
    ~StopRecorder() {
        for (const auto& listener : listeners_) {
            ve::Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
        }
    }
    std::vector<std::pair<std::string, int>> stops;

private:
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

class BuffsManagerTest : public gameplay_test::GameplayFixture {
protected:
    Buff* registered(BuffType type) {
        // The returned pointer is good only while the buff is registered, as stopping a buff
        // destroys it.
        Buff* buff = new ProbeBuff(type, &updates_);
        buffs_->executeBuff(buff);
        return buff;
    }
    int updates_ = 0;
};

TEST_F(BuffsManagerTest, NumbersBuffsWithTheSmallestFreeOrderNumber) {
    Buff* first = registered(BuffType::UpInsectsCalories);
    Buff* second = registered(BuffType::UpInsectsCalories);
    Buff* third = registered(BuffType::UpInsectsScores);
    EXPECT_EQ(first->getOrder(), 0);
    EXPECT_EQ(second->getOrder(), 1);
    EXPECT_EQ(third->getOrder(), 2);
    StopRecorder recorder;
    second->stop();
    EXPECT_EQ(recorder.stops,
              (std::vector<std::pair<std::string, int>>{{Events::BUFF_STOPPED, 1}}));
    // Stopping the second buff freed number 1, which is taken again although 2 is still in use.
    EXPECT_EQ(registered(BuffType::UpInsectsScores)->getOrder(), 1);
    EXPECT_EQ(buffs_->getActiveBuffsTypes(),
              (std::vector<BuffType>{BuffType::UpInsectsCalories, BuffType::UpInsectsScores,
                                     BuffType::UpInsectsScores}));
    // No buff has number 42, so the removal changes nothing and three remain.
    buffs_->removeBuff(42);
    EXPECT_EQ(buffs_->getAmountBuffs(), 3);
}

TEST_F(BuffsManagerTest, ANewBuffOfAKindThatRunsAloneForceStopsTheRunningOne) {
    BuffsManager::registerBuffFactory(BuffType::SlowMotion, [this](const BuffSettings&, Insect*) {
        return new ProbeBuff(BuffType::SlowMotion, &updates_);
    });
    BuffsManager::registerBuffFactory(
        BuffType::UpInsectsCalories, [this](const BuffSettings&, Insect*) {
            return new ProbeBuff(BuffType::UpInsectsCalories, &updates_);
        });
    BuffSettings slow;
    slow.type = BuffType::SlowMotion;
    BuffSettings calories;
    calories.type = BuffType::UpInsectsCalories;
    buffs_->executeBuff(calories, nullptr);
    buffs_->executeBuff(slow, nullptr);
    StopRecorder recorder;
    buffs_->executeBuff(slow, nullptr);
    buffs_->executeBuff(calories, nullptr);
    // The first calories buff holds 0 and the first slow motion 1. The second slow motion stops
    // number 1, while the second calories buff joins the first without stopping it.
    EXPECT_EQ(recorder.stops,
              (std::vector<std::pair<std::string, int>>{{Events::BUFF_FORCE_STOPPED, 1}}));
    EXPECT_EQ(buffs_->getActiveBuffsTypes(),
              (std::vector<BuffType>{BuffType::UpInsectsCalories, BuffType::SlowMotion,
                                     BuffType::UpInsectsCalories}));
    // A type outside the table builds nothing.
    BuffSettings unknown;
    buffs_->executeBuff(unknown, nullptr);
    EXPECT_EQ(buffs_->getAmountBuffs(), 3);
}

TEST_F(BuffsManagerTest, OnlyTheKindsThatRunAloneForceStopTheirRunningBuff) {
    const std::set<BuffType> alone = {BuffType::UpPlantSpeed,       BuffType::InsectsToPattern,
                                      BuffType::DisableWaspsDamage, BuffType::FreezeSatietyScale,
                                      BuffType::SlowMotion,         BuffType::FrightWasps};
    for (int value = 2; value <= 16; ++value) {
        const auto type = static_cast<BuffType>(value);
        BuffsManager::registerBuffFactory(type, [this, type](const BuffSettings&, Insect*) {
            return new ProbeBuff(type, &updates_);
        });
        BuffSettings settings;
        settings.type = type;
        buffs_->executeBuff(settings, nullptr);
        // Created after the first buff has started, so it records just what starting the second
        // one does.
        StopRecorder recorder;
        buffs_->executeBuff(settings, nullptr);
        const bool runsAlone = alone.count(type) != 0;
        EXPECT_EQ(buffs_->getBuffs(type, nullptr).size(), runsAlone ? 1u : 2u) << value;
        EXPECT_EQ(recorder.stops.size(), runsAlone ? 1u : 0u) << value;
        // Empties the manager so that the next type starts with no buffs; this round's stops have
        // been checked by now.
        buffs_->removeAllBuffs();
        // An empty factory takes the place of the lambda, which captured this fixture and must not
        // be called after it is gone.
        BuffsManager::registerBuffFactory(type, {});
    }
}

TEST_F(BuffsManagerTest, UpdatesSurviveABuffStoppingItselfAndStopWhilePaused) {
    registered(BuffType::UpInsectsCalories);
    buffs_->executeBuff(new ProbeBuff(BuffType::UpInsectsScores, &updates_, true));
    registered(BuffType::UpInsectsSize);
    buffs_->update(gameplay_test::TICK);
    // The middle buff stops itself during the pass, yet the third still gets its update: three
    // updates, two buffs left.
    EXPECT_EQ(updates_, 3);
    EXPECT_EQ(buffs_->getAmountBuffs(), 2);
    buffs_->pause();
    buffs_->update(gameplay_test::TICK);
    // Still 3, since the paused manager updated nothing; after the resume the two remaining buffs
    // bring it to 5.
    EXPECT_EQ(updates_, 5 - 2);
    buffs_->resume();
    buffs_->update(gameplay_test::TICK);
    EXPECT_EQ(updates_, 5);
}

TEST_F(BuffsManagerTest, ABuffStoppedByAnEarlierOnesUpdateIsNotUpdatedAfterwards) {
    auto* first = static_cast<ProbeBuff*>(registered(BuffType::UpInsectsCalories));
    Buff* second = registered(BuffType::UpInsectsScores);
    registered(BuffType::UpInsectsSize);
    // Takes effect in one update only, so the second pass below updates the first and third buffs
    // and stops nothing.
    first->forceStopInNextUpdate(second);
    buffs_->update(gameplay_test::TICK);
    EXPECT_EQ(updates_, 2) << "the first and the third";
    EXPECT_EQ(buffs_->getAmountBuffs(), 2);
    buffs_->update(gameplay_test::TICK);
    EXPECT_EQ(updates_, 4);
}

TEST_F(BuffsManagerTest, RemovingAllBuffsForceStopsEachOnce) {
    for (int index = 0; index < 4; ++index) {
        registered(BuffType::UpInsectsCalories);
    }
    StopRecorder recorder;
    buffs_->removeAllBuffs();
    EXPECT_EQ(recorder.stops.size(), 4u);
    EXPECT_EQ(buffs_->getAmountBuffs(), 0);
}

// Dying refuses the calories buff but lets FrightWasps in. After the level-up even FrightWasps is
// refused, so the one buff counted at the end is the one accepted earlier.
TEST_F(BuffsManagerTest, RefusesBuffsAfterALevelUpAndAllButFrighteningWhileDead) {
    level_->minSatiety = 10;
    level_->startingSatiety = 50;
    level_->maxSatiety = 100;
    makePlant();
    beginPlay();
    plant_->beginDying();
    registered(BuffType::UpInsectsCalories);
    registered(BuffType::FrightWasps);
    EXPECT_EQ(buffs_->getActiveBuffsTypes(), std::vector<BuffType>{BuffType::FrightWasps});
    beginPlay();
    // 50 + 100 goes past the maximum of 100, which triggers the level-up.
    plant_->addCalories(100, true);
    ASSERT_TRUE(plant_->isLevelUpped());
    registered(BuffType::FrightWasps);
    EXPECT_EQ(buffs_->getAmountBuffs(), 1);
}

class BuffMainTest : public gameplay_test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        level_->minSatiety = 10;
        level_->startingSatiety = 20;
        level_->maxSatiety = 100;
        // Without hunger the satiety moves only through the bites, so the tests can expect exact
        // values from the start of 20.
        level_->satietySpeed = 0;
        makePlant();
        beginPlay();
    }

    // The amounts are written before executeBuff because the bite is applied within that call. A
    // bite that ends there is already gone on return, so the tests read the plant and the manager
    // instead of the pointer.
    BuffMain* bite(float calories, float scores) {
        auto* buff = new BuffMain();
        *buff->getCalories() = calories;
        *buff->getScores() = scores;
        buffs_->executeBuff(buff);
        return buff;
    }
};

TEST_F(BuffMainTest, AddsTheScoreThenTheCaloriesAndEnds) {
    StopRecorder recorder;
    bite(15, 7);
    EXPECT_EQ(plant_->getScores(), 7);
    // 20 at the start + 15 from the bite.
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 35);
    EXPECT_EQ(recorder.stops.size(), 1u);
    EXPECT_EQ(buffs_->getAmountBuffs(), 0);
}

TEST_F(BuffMainTest, ABiteBelowTheMinimumKillsByWaspOnlyWhenItsCaloriesAreNotPositive) {
    // 20 - 30 falls below the minimum of 10 with negative calories, so the death counts as a
    // wasp's; the score of 4 is still added.
    bite(-30, 4);
    EXPECT_EQ(plant_->getScores(), 4);
    EXPECT_TRUE(plant_->isDeadByWasp());
    // The buff is not stopped: it stays until the session removes every buff.
    EXPECT_EQ(buffs_->getAmountBuffs(), 1);
}

TEST_F(BuffMainTest, ABiteThatFillsTheScaleLevelsUpAndStaysRegistered) {
    bite(500, 1);
    EXPECT_TRUE(plant_->isLevelUpped());
    // 20 + 500 is held at the maximum of 100.
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 100);
    EXPECT_EQ(buffs_->getAmountBuffs(), 1);
}

TEST_F(BuffMainTest, AForcedStopRemovesOnlyWhatTheBuffDrew) {
    // Stands for something drawn by another buff on the shared layer; the forced stop must leave
    // it there.
    ve::Node* otherBuffsNode = ve::Node::create();
    buffs_->getBuffsLayer()->addChild(otherBuffsNode);
    Insect* fly = addInsect("Fly", 1);
    untilFlying(fly);
    auto* buff = new BuffMain();
    buff->addInsect(fly);
    *buff->getCalories() = 500;
    buffs_->executeBuff(buff);
    ASSERT_EQ(buffs_->getAmountBuffs(), 1);
    // Taken once the buff has drawn, so a lower count after the stop shows that its own nodes were
    // removed.
    const size_t drawnBefore = scene_->getChildrenCount();
    buffs_->removeAllBuffs();
    EXPECT_EQ(otherBuffsNode->getParent(), buffs_->getBuffsLayer());
    EXPECT_LT(scene_->getChildrenCount(), drawnBefore);
    EXPECT_EQ(buffs_->getAmountBuffs(), 0);
}

}  // namespace
