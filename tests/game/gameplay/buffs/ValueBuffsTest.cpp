// The value buffs on a playing plant with a spawner, as the plant's bite runs them.
#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/buffs/BuffDisableWaspsDamage.h"
#include "game/gameplay/buffs/BuffFreezeSatietyScale.h"
#include "game/gameplay/buffs/BuffInsectsMultiplier.h"
#include "game/gameplay/insects/AgressiveInsect.h"
#include "game/gameplay/plant/Plant.h"
#include "tests/game/support/BuffsFixture.h"

namespace {

using gameplay_test::BuffsFixture;
using gameplay_test::EventRecorder;

// Checks the buffs that change numbers: the calories, scores and size of insects, nectar, satiety,
// and the harm that wasps do. Values are read before a carrier is eaten or its buff is run
// directly, then compared with what the insects, the plant or the session statistics hold
// afterwards. Each test also follows when the buff ends, at once, with its last insect, after its
// time or not before the session does. The wasp tests share a start that leaves the plant paused
// while its armour is put on, so they wait for the armour before they go on.
class ValueBuffsTest : public BuffsFixture {
protected:
    // A copy of a bonus insect's settings whose first buff has one parameter changed.
    Insect* addWithParameter(const std::string& name, const std::string& key, float value) {
        // The settings are copied, so the changed parameter reaches this one insect and later ones
        // of the same kind keep the usual value.
        InsectSettings settings = *findSettings(name);
        settings.buffs.front().floatParameters[key] = value;
        Insect* insect = manager_->addInsect(settings, true);
        untilFlying(insect);
        return insect;
    }
};

// One row for each carrier. The numbers are factors on the values read before the bite, so 1
// stands for no change.
struct MultiplierCase {
    const char* carrier;
    BuffType type;
    // What one usual insect and one wasp carry after the bite, from what they carried before.
    float flyCalories;
    float flyScore;
    float waspScore;
    float flyScale;
    bool endsWithNoneInPlay;
};

TEST_F(ValueBuffsTest, MultipliersChangeWhatIsInPlayAndEndWhenTheLastOfItLeaves) {
    const MultiplierCase cases[] = {
        {"Ladybug", BuffType::UpInsectsCalories, 1.5f, 1, 1, 1, true},
        {"Cicada", BuffType::UpInsectsScores, 1, 2, 2, 1, false},
        {"Grasshopper", BuffType::UpInsectsSize, 1, 1, 1, 1.5f, false},
    };
    // All three insects added for a case leave at its end, so the next case starts without them
    // and counts only its own.
    for (const MultiplierCase& test : cases) {
        SCOPED_TRACE(test.carrier);
        Insect* fly = add("Fly");
        Insect* wasp = add("Wasp");
        const float calories = fly->getCalories();
        const int score = fly->getScores();
        const int waspScore = wasp->getScores();
        const float scale = fly->getScale();
        const float radius = fly->getCollisionCircleGlobalRadius();
        Insect* carrier = add(test.carrier);
        eat(carrier);
        auto* buff = runningBuff<BuffInsectsMultiplier>(test.type);
        ASSERT_NE(buff, nullptr);
        EXPECT_FLOAT_EQ(fly->getCalories(), calories * test.flyCalories);
        // The product is cut to a whole number in the same way as the expected score, so the two
        // can be compared exactly.
        EXPECT_EQ(fly->getScores(), static_cast<int>(static_cast<float>(score) * test.flyScore));
        EXPECT_EQ(wasp->getScores(),
                  static_cast<int>(static_cast<float>(waspScore) * test.waspScore));
        EXPECT_FLOAT_EQ(fly->getScale(), scale * test.flyScale);
        // Scale and radius both grow: the catch radius grows by the square of the factor.
        EXPECT_NEAR(fly->getCollisionCircleGlobalRadius(), radius * test.flyScale * test.flyScale,
                    1e-3f);
        EXPECT_EQ(wasp->getCalories() < 0, true) << "a wasp is not a usual insect";
        // A later insect is not changed.
        Insect* later = add("Fly");
        EXPECT_FLOAT_EQ(later->getCalories(), calories);
        // The affected insects leave: the buff ends with the last one.
        fly->left();
        // The wasp is still here, and so is the later fly. Only the scores buff changed the wasp
        // and waits for it; the later fly was never changed and holds none of them open.
        EXPECT_EQ(running(test.type).size(), test.type == BuffType::UpInsectsScores ? 1u : 0u)
            << "only the scores touched the wasp";
        wasp->left();
        later->left();
        EXPECT_TRUE(running(test.type).empty());
        tick(2);
    }
}

TEST_F(ValueBuffsTest, WithNothingInPlayCaloriesEndAtOnceScoresAndSizeStayForTheSession) {
    const std::pair<const char*, BuffType> cases[] = {{"Ladybug", BuffType::UpInsectsCalories},
                                                      {"Cicada", BuffType::UpInsectsScores},
                                                      {"Grasshopper", BuffType::UpInsectsSize}};
    for (const auto& [carrier, type] : cases) {
        SCOPED_TRACE(carrier);
        BuffSettings settings = findSettings(carrier)->buffs.front();
        // Started without a carrier, so there is no insect in play that the buff could change.
        buffs_->executeBuff(settings, nullptr);
        EXPECT_EQ(running(type).size(), type == BuffType::UpInsectsCalories ? 0u : 1u);
        buffs_->removeAllBuffs();
    }
}

TEST_F(ValueBuffsTest, ScoresTakeAWholeResult) {
    Insect* fly = add("Fly");
    fly->setScores(7);
    Insect* carrier = addWithParameter("Cicada", "UpInsectsScoresFactor", 1.5f);
    eat(carrier);
    // 7 * 1.5 is 10.5, and the fraction is dropped, not rounded up.
    EXPECT_EQ(fly->getScores(), 10);
}

TEST_F(ValueBuffsTest, CurrencyAddsAndCountsTheWholeNectarOnly) {
    // Of 2.7 only the whole 2 may be added, and the statistics below must agree with what was
    // added.
    Insect* bee = addWithParameter("Bee", "UpGameCurrencySize", 2.7f);
    eat(bee);
    EXPECT_EQ(blockedNectar_, 2u);
    EXPECT_EQ(running(BuffType::UpGameCurrency).size(), 1u) << "it stays to the session's end";
    // The session statistics count what the buff added (they used to count 2.7).
    tick(2);
    EXPECT_FLOAT_EQ(statistics_.getRecievedNectarByBonus(), 2.0f);
}

TEST_F(ValueBuffsTest, SatietyBecomesScoreAndTheSatietyStays) {
    plant_->setSatiety(120.7f);
    plant_->setScores(30);
    // Takes the last buff of this carrier, not the first one, which changes the insects' scores.
    buffs_->executeBuff(findSettings("Cicada")->buffs.back(), nullptr);
    // 30 + 120 = 150: the 0.7 of the satiety is dropped for the score but stays in the satiety
    // itself.
    EXPECT_EQ(plant_->getScores(), 150);
    EXPECT_FLOAT_EQ(plant_->getSatiety(), 120.7f);
    EXPECT_TRUE(running(BuffType::SatietyToScores).empty());
}

TEST_F(ValueBuffsTest, ASecondFreezeFreezesForItsOwnTimeNotTheSumOfBoth) {
    BuffSettings freeze = findSettings("Icefly")->buffs.front();
    freeze.floatParameters["FreezeSatietyTime"] = 5;
    buffs_->executeBuff(freeze, nullptr);
    EXPECT_TRUE(plant_->isSatietyFrozen());
    ASSERT_NE(runningBuff<BuffFreezeSatietyScale>(BuffType::FreezeSatietyScale), nullptr);
    tick(120);
    EXPECT_NEAR(scale_->getRemainingFreezeTime(), 3, 0.05f);
    // Recorded from here on, so the events count the replacement and the second buff's own end,
    // not the first start.
    EventRecorder events({Events::BUFF_FORCE_STOPPED, Events::BUFF_STOPPED});
    buffs_->executeBuff(freeze, nullptr);
    EXPECT_EQ(events.count(Events::BUFF_FORCE_STOPPED), 1u);
    // 3 s were left of the first freeze. The second must show 5, where adding them up would show
    // 8.
    EXPECT_NEAR(scale_->getRemainingFreezeTime(), 5, 0.05f);
    // 294 of 300 steps: still frozen. The 12 that follow reach 306, so the end is bracketed within
    // a tenth of a second.
    tick(5 * 60 - 6);
    EXPECT_TRUE(plant_->isSatietyFrozen());
    tick(12);
    EXPECT_FALSE(plant_->isSatietyFrozen());
    // The replaced buff was reported as force stopped, so the one ordinary stop belongs to the
    // second buff.
    EXPECT_EQ(events.count(Events::BUFF_STOPPED), 1u);
    EXPECT_TRUE(running(BuffType::FreezeSatietyScale).empty());
    EXPECT_EQ(buffs_->getBuffsLayer()->getChildrenCount(), 0u) << "the snowflake is gone";
}

class WaspsDamageTest : public ValueBuffsTest {
protected:
    // The wasp comes before the beetle, so it is in play when the buff makes wasps safe, and its
    // harmful calories are noted while they still apply. The mouth event is sent by hand, and the
    // plant then stays paused until the armour is on.
    BuffDisableWaspsDamage* start() {
        wasp_ = static_cast<AgressiveInsect*>(add("Wasp"));
        harmful_ = wasp_->getCalories();
        eat(add("Beetle"));
        // The bite's mouth closes: the plant holds still until the armour is on.
        ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            Events::PLANT_CLOSED_MOUTH);
        return runningBuff<BuffDisableWaspsDamage>(BuffType::DisableWaspsDamage);
    }

    // Waits for the armour node to go, for at most 200 steps. It returns at once if there is none,
    // so it has to follow start().
    void untilArmorEnds(BuffDisableWaspsDamage* buff) {
        for (int step = 0; step < 200 && buff->getArmor() != nullptr; ++step) {
            tick();
        }
    }

    AgressiveInsect* wasp_ = nullptr;
    float harmful_ = 0;
};

TEST_F(WaspsDamageTest, WaspsAreSafeUntilTheArmouredPlantEatsOne) {
    BuffDisableWaspsDamage* buff = start();
    ASSERT_NE(buff, nullptr);
    EXPECT_TRUE(wasp_->isSafe());
    EXPECT_TRUE(wasp_->canEated());
    EXPECT_TRUE(buff->holdsPlantPaused());
    EXPECT_TRUE(plant_->isPaused());
    EXPECT_NE(buff->getOverlay(), nullptr);
    auto* later = static_cast<AgressiveInsect*>(add("Wasp"));
    EXPECT_TRUE(later->isSafe()) << "a wasp arriving meanwhile comes safe";
    untilArmorEnds(buff);
    EXPECT_TRUE(plant_->isArmored());
    EXPECT_FALSE(plant_->isPaused());
    tick(40);
    EXPECT_EQ(buff->getOverlay(), nullptr) << "the overlay faded and went";
    // The fixture collects the effect names in one string. Emptying it first lets the check see
    // only what the landing adds.
    parallax_.clear();
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(Events::PLANT_LANDED);
    EXPECT_EQ(parallax_, "Landing-Beetle;");
    later->die(true, true);
    tick(2);
    EXPECT_TRUE(running(BuffType::DisableWaspsDamage).empty());
    EXPECT_FALSE(plant_->isArmored());
    EXPECT_FALSE(wasp_->isSafe());
    // The wasp that survived gets back its exact harmful value, not merely a negative one.
    EXPECT_FLOAT_EQ(wasp_->getCalories(), harmful_);
}

// The safe wasp the armoured plant eats is out of play: it keeps its safe values while it dies, so
// the session counts the calories the plant gained; a wasp still in play bites again.
TEST_F(WaspsDamageTest, TheEatenSafeWaspCountsItsSafeCalories) {
    BuffDisableWaspsDamage* buff = start();
    ASSERT_NE(buff, nullptr);
    untilArmorEnds(buff);
    auto* later = static_cast<AgressiveInsect*>(add("Wasp"));
    // Safe calories are positive where harmful ones are negative, so the sign tells below which of
    // the two a wasp carries.
    const float safe = wasp_->getCalories();
    ASSERT_GT(safe, 0);
    const uint32_t before = statistics_.getCalories();
    eat(wasp_);
    tick(2);
    EXPECT_TRUE(running(BuffType::DisableWaspsDamage).empty());
    EXPECT_FALSE(later->isSafe());
    EXPECT_LT(later->getCalories(), 0);
    tick(240);  // the eaten wasp's dying ends and the spawner records it
    // The statistics count whole calories, so the safe value is cut in the same way before it is
    // added.
    EXPECT_EQ(statistics_.getCalories(), before + static_cast<uint32_t>(safe));
}

TEST_F(WaspsDamageTest, ThePauseScreenNeitherLosesTheArmourNorResumesThePlant) {
    BuffDisableWaspsDamage* buff = start();
    ASSERT_NE(buff, nullptr);
    // The session pauses over the armour's frame 19 and the end of its animation.
    buffs_->pause();
    // Two seconds are enough for the armour animation to end under the pause. Putting the armour
    // on and resuming the plant are held back until the buffs resume, and one tick after that does
    // both.
    tick(120);
    EXPECT_EQ(buff->getArmor(), nullptr) << "the armour animation ended meanwhile";
    EXPECT_TRUE(plant_->isPaused()) << "not resumed under the pause screen";
    EXPECT_FALSE(plant_->isArmored());
    buffs_->resume();
    tick();
    EXPECT_TRUE(plant_->isArmored());
    EXPECT_FALSE(plant_->isPaused());
}

TEST_F(WaspsDamageTest, AnEarlyEndGivesThePlantBackPlain) {
    BuffDisableWaspsDamage* buff = start();
    ASSERT_NE(buff, nullptr);
    // Three steps in, the armour is still being put on and the buff holds the plant paused. Ending
    // it now must release the plant as well, or it would stay paused with nothing left to resume
    // it.
    tick(3);
    EXPECT_TRUE(plant_->isPaused());
    buffs_->removeAllBuffs();
    EXPECT_FALSE(plant_->isPaused());
    EXPECT_FALSE(plant_->isArmored());
    EXPECT_FALSE(wasp_->isSafe());
    EXPECT_EQ(buffs_->getBuffsLayer()->getChildrenCount(), 0u);
}

}  // namespace
