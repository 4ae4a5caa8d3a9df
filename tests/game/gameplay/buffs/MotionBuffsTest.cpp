// The motion buffs on a playing plant with a spawner.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/data/GlobalZOrder.h"
#include "game/gameplay/buffs/BuffInsectsToPattern.h"
#include "game/gameplay/buffs/BuffSlowMotion.h"
#include "game/gameplay/buffs/BuffUpPlantSpeed.h"
#include "game/gameplay/plant/Plant.h"
#include "tests/game/support/BuffsFixture.h"

namespace {

using gameplay_test::BuffsFixture;
using gameplay_test::EventRecorder;
using gameplay_test::TICK;

// Starts the plant speed, slow motion and lamp buffs on a live plant and checks, step by step,
// what each one changes and what it gives back. A test takes a copy of a carrier insect's first
// buff settings, edits it if it needs other numbers and hands it to the buff manager. It then
// looks up the running buff and alternates ticks with checks of its phase, counts and nodes. The
// tests count 60 ticks to a second. The lamp tests add a carrier moth and a bounded wait for a
// phase to the same base.
class MotionBuffsTest : public BuffsFixture {
protected:
    // Returns by value, so a test can change parameters without touching the settings that
    // findSettings points to. The carrier has to be a known insect with at least one buff, because
    // neither the pointer nor front() is checked here.
    BuffSettings settingsOf(const std::string& carrier) const {
        return findSettings(carrier)->buffs.front();
    }

    // One whole attack of the plant from idle to idle.
    void attackOnce() {
        // An attack may still be going on from before. The cap of 200 steps turns a plant that
        // never idles into a failed expectation in the caller instead of an endless loop.
        for (int step = 0; step < 200 && !plant_->isIdling(); ++step) {
            tick();
        }
        plant_->attack();
        // The condition is read before the first tick, so this wait relies on attack() taking the
        // plant out of idle at once. Otherwise the loop would end without a single step.
        for (int step = 0; step < 200 && !plant_->isIdling(); ++step) {
            tick();
        }
    }

    // Patterns are compared by name. The name is dereferenced unchecked, so the insect's pattern
    // must have one.
    static std::string patternOf(const Insect* insect) { return *insect->getFlyPattern().name; }
};

TEST_F(MotionBuffsTest, PlantSpeedCountsItsAttacksDownAndGivesTheSpeedBackAfterTheLast) {
    // Read before the buff starts, because this exact value has to come back after the last
    // attack.
    const float former = plant_->getAttackSpeed();
    BuffSettings settings = settingsOf("Colibri");
    buffs_->executeBuff(settings, nullptr);
    auto* buff = runningBuff<BuffUpPlantSpeed>(BuffType::UpPlantSpeed);
    ASSERT_NE(buff, nullptr);
    EXPECT_FLOAT_EQ(plant_->getAttackSpeed(), settings.floatParameter("PlantSpeed"));
    ASSERT_NE(buff->getCounter(), nullptr);
    EXPECT_EQ(buff->getCounter()->getParent(), buffs_->getBuffsLayer());
    EXPECT_EQ(buff->getCounter()->getLocalZOrder(), 2);
    // The count starts at 3 with these settings, so two whole attacks leave 2 and then 1, with the
    // counter still shown after each.
    for (uint16_t left : {2, 1}) {
        attackOnce();
        EXPECT_EQ(buff->getAttacksLeft(), left);
        EXPECT_NE(buff->getCounter(), nullptr);
    }
    // The third attack is not run through attackOnce(), because the checks need the moment one
    // tick into it: the count is already 0 and the counter gone, but the buff itself still runs.
    plant_->attack();
    tick();
    EXPECT_EQ(buff->getAttacksLeft(), 0);
    EXPECT_EQ(buff->getCounter(), nullptr);
    ASSERT_EQ(buff->getCopiesCount(), 1u);
    // 0.35 s is about 21 steps. One was taken above and 18 more follow here, so the buff must
    // still run at about 19. The next 6 steps carry it past the limit, which brackets the end
    // within a few steps.
    tick(static_cast<int>(0.35f / TICK) - 3);
    EXPECT_EQ(running(BuffType::UpPlantSpeed).size(), 1u) << "0.35 s after the third";
    tick(6);
    EXPECT_TRUE(running(BuffType::UpPlantSpeed).empty());
    EXPECT_FLOAT_EQ(plant_->getAttackSpeed(), former);
    // Two more seconds let whatever the buff left on its layer finish, so the layer must then be
    // empty.
    tick(120);
    EXPECT_EQ(buffs_->getBuffsLayer()->getChildrenCount(), 0u);
}

// Each sped-up attack puffs smoke twice, mirrored, under the head where the attack began; the
// darkening fades with the second flame and leaves the layer while the counts go on.
TEST_F(MotionBuffsTest, PlantSpeedSmokeSitsUnderTheHeadAndTheDarkeningGoes) {
    buffs_->executeBuff(settingsOf("Colibri"), nullptr);
    auto* buff = runningBuff<BuffUpPlantSpeed>(BuffType::UpPlantSpeed);
    ASSERT_NE(buff, nullptr);
    ASSERT_NE(buff->getOverlay(), nullptr);
    EXPECT_EQ(buff->getOverlay()->getParent(), buffs_->getBuffsLayer());
    tick(120);
    // The buff still returns the darkening after it has left the layer, so the check asks for its
    // parent and not for a null pointer.
    EXPECT_EQ(buff->getOverlay()->getParent(), nullptr) << "faded and gone";
    ASSERT_GT(buff->getAttacksLeft(), 1);

    // The plant has to idle first, so that the attack begins right at the call and the head
    // position read below is the one where it begins.
    for (int step = 0; step < 200 && !plant_->isIdling(); ++step) {
        tick();
    }
    // New effects are appended, so the size before the attack is the index of the first puff that
    // this attack adds.
    const size_t flames = buff->getEffects().size();
    const ve::Vec2 head = plant_->getPositionBaseOnCollisionCircle();
    plant_->attack();
    tick();
    ASSERT_EQ(buff->getEffects().size(), flames + 2);
    // The copies hold references, so the puffs can still be read after the waiting below even if
    // the buff drops them from its own list meanwhile.
    const std::vector<ve::RefPtr<AObject>> puffs(buff->getEffects().begin() + flames,
                                                 buff->getEffects().end());
    // A puff is in the list before it is created. Its position and mirroring are read only once
    // both are created, with at most 30 steps of waiting.
    for (int step = 0; step < 30 && !(puffs[0]->isCreated() && puffs[1]->isCreated()); ++step) {
        tick();
    }
    std::vector<bool> flipped;
    for (size_t index = 0; index < puffs.size(); ++index) {
        const AObject* puff = puffs[index].get();
        ASSERT_TRUE(puff->isCreated()) << index;
        const ve::Vec2 at = puff->getPositionBaseOnCollisionCircle();
        EXPECT_NEAR(at.x, head.x, 0.5f) << index;
        EXPECT_NEAR(at.y, head.y - 20, 0.5f) << index;
        flipped.push_back(puff->isFlippedX());
    }
    // The order matters too: the first puff is plain and the second is the mirrored one.
    EXPECT_EQ(flipped, (std::vector<bool>{false, true}));
}

TEST_F(MotionBuffsTest, PlantSpeedAttackCountsOutsideOneToFour) {
    const float former = plant_->getAttackSpeed();
    // Each pair is the number of attacks asked for and the number of buffs left running. 0 and -3
    // leave none, 7 is kept as 7 although the counter shows four, and 1e6 is held at 65535, the
    // largest 16-bit count.
    const std::pair<float, size_t> cases[] = {{0, 0}, {7, 1}, {1e6f, 1}, {-3, 0}};
    for (const auto& [attacks, runs] : cases) {
        SCOPED_TRACE(attacks);
        BuffSettings settings = settingsOf("Colibri");
        settings.floatParameters["NumberAttacks"] = attacks;
        buffs_->executeBuff(settings, nullptr);
        EXPECT_EQ(running(BuffType::UpPlantSpeed).size(), runs) << "0 ends at once";
        if (auto* buff = runningBuff<BuffUpPlantSpeed>(BuffType::UpPlantSpeed)) {
            EXPECT_NE(buff->getCounter(), nullptr) << "above four it shows four";
            EXPECT_EQ(buff->getAttacksLeft(), attacks > 65535 ? 65535 : 7);
        }
        // Ends the cases that still run, so that each case begins at the plain speed and a
        // leftover speed-up shows up in the case that caused it.
        buffs_->removeAllBuffs();
        EXPECT_FLOAT_EQ(plant_->getAttackSpeed(), former);
    }
}

TEST_F(MotionBuffsTest, ASecondPlantSpeedReplacesTheFirstFromItsOwnCount) {
    const float former = plant_->getAttackSpeed();
    BuffSettings settings = settingsOf("Colibri");
    buffs_->executeBuff(settings, nullptr);
    // Spends one attack of the first buff, so it has 2 of its 3 left. The second must then show
    // its own 2, not a sum of both.
    attackOnce();
    EventRecorder events({Events::BUFF_FORCE_STOPPED});
    settings.floatParameters["NumberAttacks"] = 2;
    buffs_->executeBuff(settings, nullptr);
    EXPECT_EQ(events.count(Events::BUFF_FORCE_STOPPED), 1u);
    auto* second = runningBuff<BuffUpPlantSpeed>(BuffType::UpPlantSpeed);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getAttacksLeft(), 2);
    buffs_->removeAllBuffs();
    // The second buff starts while the plant is sped up. If it noted the speed before the first
    // had given it back, removing it would leave the plant fast for good.
    EXPECT_FLOAT_EQ(plant_->getAttackSpeed(), former) << "not the first buff's speed";
}

TEST_F(MotionBuffsTest, SlowMotionEasesInHoldsAndEasesOut) {
    // A known base speed of 6 makes the slowed satiety speed easy to check: it must be 6 times the
    // buff's factor at any moment.
    level_->satietySpeed = 6;
    plant_->updateGeneralSettingsFromCache();
    Insect* fly = add("Fly");
    BuffSettings settings = settingsOf("Dragonfly");
    // SlowTime covers the whole run, easings included: 1 s in, 3 s calm and 1 s out make 5 s. The
    // checks below fall on steps 1, 30, 61, 241, 271 and 303 of a run of 300.
    settings.floatParameters = {
        {"SlowSpeed", 0.3f}, {"SlowBeginTime", 1}, {"SlowEndTime", 1}, {"SlowTime", 5}};
    // Listening starts before the buff does, so the comparison at the end also shows that no began
    // event came from this run.
    EventRecorder events({Events::SLOW_MOTION_ENDED, Events::SLOW_MOTION_BEGAN});
    buffs_->executeBuff(settings, nullptr);
    EXPECT_EQ(parallax_, "Dragonfly;");
    auto* buff = runningBuff<BuffSlowMotion>(BuffType::SlowMotion);
    ASSERT_NE(buff, nullptr);
    // The factor of the start holds one step, then the easing starts near 1.
    EXPECT_FLOAT_EQ(buff->getFactor(), 0.3f);
    EXPECT_FLOAT_EQ(fly->getSlowFactor(), 0.3f);
    tick();
    // The easing is linear from 1 to 0.3 over 60 steps, so the first step takes off 0.7 / 60 and
    // gives about 0.988. Half way, after 30 steps, it is 1 - 0.35 = 0.65.
    EXPECT_NEAR(buff->getFactor(), 1 - 0.7f / 60, 1e-3f);
    EXPECT_NEAR(plant_->getSatietySpeed(), 6 * buff->getFactor(), 1e-3f);
    tick(29);
    EXPECT_NEAR(buff->getFactor(), 0.65f, 0.02f);
    tick(31);
    EXPECT_EQ(buff->getPhase(), BuffSlowMotion::Phase::Calm);
    EXPECT_FLOAT_EQ(buff->getFactor(), 0.3f);
    Insect* later = add("Butterfly");
    EXPECT_FLOAT_EQ(later->getSlowFactor(), 0.3f) << "an insect appearing now moves slowed";
    tick(180);
    EXPECT_EQ(buff->getPhase(), BuffSlowMotion::Phase::EasingOut);
    tick(30);
    EXPECT_NEAR(buff->getFactor(), 0.65f, 0.03f);
    EXPECT_TRUE(events.events.empty());
    tick(32);
    EXPECT_TRUE(running(BuffType::SlowMotion).empty());
    EXPECT_EQ(events.events, std::vector<std::string>{Events::SLOW_MOTION_ENDED});
    EXPECT_FALSE(fly->isSlowed());
    EXPECT_FLOAT_EQ(plant_->getSatietySpeed(), 6);
}

TEST_F(MotionBuffsTest, SlowMotionWithoutEasingTimesJumpsToEachPhasesEndFactor) {
    BuffSettings settings = settingsOf("Dragonfly");
    // Both easing times are left out and count as zero. A phase of no length gives no progress to
    // divide by, so the factor has to take the phase's end value directly and stay finite.
    settings.floatParameters = {{"SlowSpeed", 0.4f}, {"SlowTime", 1}};
    buffs_->executeBuff(settings, nullptr);
    auto* buff = runningBuff<BuffSlowMotion>(BuffType::SlowMotion);
    ASSERT_NE(buff, nullptr);
    tick();
    EXPECT_FLOAT_EQ(buff->getFactor(), 0.4f);
    EXPECT_TRUE(std::isfinite(buff->getFactor()));
    // With 1 s in all, 59 steps are still inside the calm phase and 63 are past the end.
    tick(58);
    EXPECT_EQ(buff->getPhase(), BuffSlowMotion::Phase::Calm);
    tick(4);
    EXPECT_TRUE(running(BuffType::SlowMotion).empty());
}

TEST_F(MotionBuffsTest, SlowMotionPausesWithThePlantAndStopsOnlyItsOwnAction) {
    BuffSettings settings = settingsOf("Dragonfly");
    // The freeze is a second timed action on the same plant, started before the buff so that both
    // are there when the buff is removed.
    plant_->freezeSatiety(3);
    buffs_->executeBuff(settings, nullptr);
    plant_->pause();
    tick(600);
    EXPECT_EQ(running(BuffType::SlowMotion).size(), 1u) << "its phases wait for the plant";
    plant_->resume();
    buffs_->removeAllBuffs();
    EXPECT_TRUE(plant_->isSatietyFrozen()) << "the freeze's action is not the buff's";
    // The freeze waited through the pause as well, so its full 3 s are still to run after
    // resume(): 180 steps, with 2 to spare.
    tick(3 * 60 + 2);
    EXPECT_FALSE(plant_->isSatietyFrozen());
}

class LampTest : public MotionBuffsTest {
protected:
    // Adds a new moth on every call and starts the buff from it. Insects that the lamp should
    // catch at its start are therefore added by the test before this call.
    BuffInsectsToPattern* start(const BuffSettings& settings) {
        Insect* moth = add("Moth");
        buffs_->executeBuff(settings, moth);
        return runningBuff<BuffInsectsToPattern>(BuffType::InsectsToPattern);
    }

    // Steps until the phase is reached and spends no tick if it already is. The assertion leaves
    // only this helper, so a test goes on after a timeout and its later checks may fail too.
    void until(BuffInsectsToPattern* buff, BuffInsectsToPattern::Phase phase, int limit = 900) {
        for (int step = 0; step < limit && buff->getPhase() != phase; ++step) {
            tick();
        }
        ASSERT_EQ(buff->getPhase(), phase);
    }
};

TEST_F(LampTest, TheLampHoldsUsualInsectsOnItsPatternForItsTimeThenGivesThemBack) {
    Insect* fly = add("Fly");
    // Held by reference, because it dies during the test and is still read after it may have left
    // the scene.
    ve::RefPtr<Insect> eaten = add("Butterfly");
    Insect* wasp = add("Wasp");
    const std::string flyPattern = patternOf(fly);
    const std::string waspPattern = patternOf(wasp);
    BuffInsectsToPattern* buff = start(settingsOf("Moth"));
    ASSERT_NE(buff, nullptr);
    tick();
    ASSERT_NE(buff->getLamp(), nullptr);
    // The lamp is drawn on the parent of the buffs layer, not on the buffs layer itself as the
    // plant speed counter is.
    ve::Node* layer = buffs_->getBuffsLayer()->getParent();
    EXPECT_EQ(buff->getLamp()->getParent(), layer);
    until(buff, BuffInsectsToPattern::Phase::Appearing, 10);
    ASSERT_NE(buff->getOverlay(), nullptr);
    EXPECT_EQ(buff->getOverlay()->getParent(), layer) << "the lamp's parent, not the scene's";
    EXPECT_EQ(buff->getOverlay()->getLocalZOrder(),
              Data::GlobalZOrder::HeadLayer::backgroundFourthPlan);
    EXPECT_EQ(buff->getLamp()->getLocalZOrder(),
              Data::GlobalZOrder::HeadLayer::backgroundFourthPlan + 1);
    until(buff, BuffInsectsToPattern::Phase::Bolt);
    ASSERT_NE(buff->getFlash(), nullptr);
    EXPECT_EQ(buff->getFlash()->getParent(), layer);
    EXPECT_EQ(buff->getFlash()->getLocalZOrder(), 10);
    // The lamp is still on its way here, so the fly must have its own pattern. The switch is
    // checked only in Working.
    until(buff, BuffInsectsToPattern::Phase::FlyingToTop);
    ASSERT_NE(buff->getMask(), nullptr);
    EXPECT_EQ(buff->getMask()->getParent(), layer);
    EXPECT_EQ(patternOf(fly), flyPattern) << "nothing changes before the lamp is up";
    until(buff, BuffInsectsToPattern::Phase::Working);
    EXPECT_LT(buff->getLampPosition().distance(BuffInsectsToPattern::target()), 0.5f);
    EXPECT_EQ(patternOf(fly), "LampCircle");
    EXPECT_EQ(patternOf(eaten.get()), "LampCircle");
    EXPECT_EQ(patternOf(wasp), waspPattern) << "wasps keep theirs";
    Insect* later = add("Mosquito");
    EXPECT_EQ(patternOf(later), "LampCircle") << "an insect appearing meanwhile joins";
    // Dies while the lamp still holds it, so the return of the insects at Dipping meets one that
    // must be skipped.
    eaten->die(true, false);
    until(buff, BuffInsectsToPattern::Phase::Dipping);
    EXPECT_EQ(patternOf(fly), flyPattern);
    EXPECT_TRUE(eaten->isDying() || eaten->getParent() == nullptr);
    EXPECT_FALSE(eaten->isFlying()) << "an eaten insect is not sent flying again";
    // References to the nodes keep them readable after the buff has ended, so the test can see
    // that both were taken off their parent.
    const ve::RefPtr<ve::Node> lamp = buff->getLamp();
    const ve::RefPtr<ve::Node> mask = buff->getMask();
    until(buff, BuffInsectsToPattern::Phase::Done, 200);
    tick(30);
    EXPECT_TRUE(running(BuffType::InsectsToPattern).empty());
    EXPECT_EQ(lamp->getParent(), nullptr);
    EXPECT_EQ(mask->getParent(), nullptr);
}

TEST_F(LampTest, TheReturnLeavesAnInsectOnItsWayOutAlone) {
    Insect* fly = add("Fly");
    BuffSettings settings = settingsOf("Moth");
    // With no working time the phase ends on the next step. The fly can leave during Working, and
    // a single tick then brings the return of the insects.
    settings.floatParameters["PatternWorkTime"] = 0;
    BuffInsectsToPattern* buff = start(settings);
    until(buff, BuffInsectsToPattern::Phase::Working);
    fly->leave();
    const ve::Vec2 exit = fly->getDestination();
    tick();
    ASSERT_EQ(buff->getPhase(), BuffInsectsToPattern::Phase::Dipping);
    EXPECT_TRUE(fly->isLeaving());
    EXPECT_EQ(fly->getDestination(), exit) << "not sent on a new first flight";
}

TEST_F(LampTest, PatternNamesThatAreUnknownOrEmpty) {
    Insect* fly = add("Fly");
    const std::string own = patternOf(fly);
    BuffSettings settings = settingsOf("Moth");
    settings.stringParameters["PatternName"] = "NoSuchPattern";
    BuffInsectsToPattern* buff = start(settings);
    until(buff, BuffInsectsToPattern::Phase::Working);
    EXPECT_EQ(patternOf(fly), own) << "an unknown pattern changes none";
    buffs_->removeAllBuffs();
    settings.stringParameters["PatternName"] = "";
    buff = start(settings);
    until(buff, BuffInsectsToPattern::Phase::Working);
    EXPECT_TRUE(fly->isLeaving()) << "an empty pattern sends insects away";
}

TEST_F(LampTest, ALampStartingOnItsTargetStaysThere) {
    Insect* moth = add("Moth");
    // The moth is moved before the buff starts, which is why start() is not used here. The way to
    // the target has length zero, so a direction found by dividing by that length would not be a
    // finite number.
    hover(moth, BuffInsectsToPattern::target());
    BuffSettings settings = settingsOf("Moth");
    buffs_->executeBuff(settings, moth);
    auto* buff = runningBuff<BuffInsectsToPattern>(BuffType::InsectsToPattern);
    ASSERT_NE(buff, nullptr);
    until(buff, BuffInsectsToPattern::Phase::Working);
    const ve::Vec2 at = buff->getLampPosition();
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_LT(at.distance(BuffInsectsToPattern::target()), 0.5f);
}

TEST_F(LampTest, ALampThatCannotBeShownStillGoesThroughItsPhases) {
    // Without a gameplay layer under the buffs layer the lamp has nowhere to be drawn.
    buffs_->getBuffsLayer()->removeFromParent();
    Insect* fly = add("Fly");
    BuffInsectsToPattern* buff = start(settingsOf("Moth"));
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->getLamp(), nullptr);
    until(buff, BuffInsectsToPattern::Phase::Working);
    EXPECT_EQ(patternOf(fly), "LampCircle");
    // Waits on the list of running buffs and not on a phase, so the buff pointer is not read once
    // the buff may be gone.
    for (int step = 0; step < 900 && !running(BuffType::InsectsToPattern).empty(); ++step) {
        tick();
    }
    EXPECT_TRUE(running(BuffType::InsectsToPattern).empty()) << "it ends without its mask too";
    EXPECT_NE(patternOf(fly), "LampCircle") << "and gave the insects back";
}

TEST_F(LampTest, AForcedEndLeavesTheInsectsOnItsPatternAndRemovesWhatItDrew) {
    Insect* fly = add("Fly");
    BuffInsectsToPattern* buff = start(settingsOf("Moth"));
    until(buff, BuffInsectsToPattern::Phase::Working);
    // Counted during Working, when the lamp and its mask are what the buff still has on the scene.
    const size_t children = scene_->getChildrenCount();
    // A forced end skips the return that Dipping makes, so the fly stays on the lamp's pattern
    // while the drawn nodes go.
    buffs_->removeAllBuffs();
    EXPECT_EQ(patternOf(fly), "LampCircle");
    EXPECT_EQ(scene_->getChildrenCount(), children - 2) << "lamp and mask";
}

}  // namespace
