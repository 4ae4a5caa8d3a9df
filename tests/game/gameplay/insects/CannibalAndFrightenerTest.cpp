// The cannibal insect and the wasp frightener, created by the spawner and armed by their buffs.
#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/insects/InsectCannibal.h"
#include "game/gameplay/insects/InsectWaspsFrighter.h"
#include "game/gameplay/plant/Plant.h"
#include "tests/game/support/BuffsFixture.h"

namespace {

using gameplay_test::BuffsFixture;

// Helpers for bringing a mantis to its hunt and putting prey at known points. Distances are
// measured from collision circle centres, so victims are placed relative to
// getPositionBaseOnCollisionCircle.
class CannibalTest : public BuffsFixture {
protected:
    // A mantis with its data's buff changed, added by the spawner (which builds a cannibal).
    InsectCannibal* addMantis(const std::map<std::string, float>& parameters = {},
                              const char* pattern = "Hunt") {
        // A copy, so that changing the buff leaves the level's own settings as they are for other
        // insects.
        InsectSettings settings = *findSettings("Mantis");
        for (const auto& [key, value] : parameters) {
            settings.buffs.front().floatParameters[key] = value;
        }
        settings.buffs.front().stringParameters["CannibalPattern"] = pattern;
        auto* mantis = dynamic_cast<InsectCannibal*>(manager_->addInsect(settings, true));
        EXPECT_NE(mantis, nullptr);
        untilFlying(mantis);
        return mantis;
    }

    // Ticks until the cannibal hunts (its ordinary flights are over).
    void untilHunting(InsectCannibal* mantis, int limit = 3000) {
        for (int step = 0; step < limit && mantis->isNormal(); ++step) {
            tick();
        }
        // An ASSERT leaves only this helper, not the test that called it, and it needs a void
        // function; addMantis returns a value and so uses EXPECT.
        ASSERT_FALSE(mantis->isNormal());
    }

    Insect* victimAt(const std::string& name, const ve::Vec2& point) {
        Insect* insect = add(name);
        hover(insect, point);
        return insect;
    }
};

// The dynamic casts check the class the spawner really built. The buff counts show the difference
// in timing: a cannibal's buff starts on creation, a frightener's only at its first wait.
TEST_F(CannibalTest, TheSpawnerBuildsTheTwoKindsByTheirFirstBuff) {
    EXPECT_NE(dynamic_cast<InsectCannibal*>(add("Mantis")), nullptr);
    EXPECT_NE(dynamic_cast<InsectWaspsFrighter*>(add("Bumblebee")), nullptr);
    EXPECT_EQ(dynamic_cast<InsectCannibal*>(add("Bee")), nullptr);
    EXPECT_EQ(running(BuffType::Cannibal).size(), 1u) << "the cannibal runs its buff at once";
    EXPECT_TRUE(running(BuffType::FrightWasps).empty()) << "the frightener waits for its wait";
}

TEST_F(CannibalTest, AfterItsFlightsItHuntsTheNearestEatsItGrowsAndGains) {
    // With 0 normal flights the mantis hunts as soon as its first flight ends. With two victims
    // allowed, the first meal leads to a rest and the second to trolling.
    InsectCannibal* mantis = addMantis({{"CannibalNormalFlights", 0}, {"MaxVictims", 2}});
    ASSERT_TRUE(mantis->isPrepared());
    const float speed = mantis->getSpeed();
    const float scale = mantis->getScale();
    untilHunting(mantis);
    EXPECT_FLOAT_EQ(mantis->getSpeed(), speed * 1.6f);
    EXPECT_EQ(mantis->getColor(), ve::Color3B::RED);
    EXPECT_FALSE(mantis->withBuff()) << "eating it later gives no buff";
    const ve::Vec2 at = mantis->getPositionBaseOnCollisionCircle();
    // Puts the prey on the side with more room, so it stays on the 200 wide screen: a mantis at 30
    // gets prey at 70, one at 150 gets it at 110.
    const float x = at.x < 100 ? at.x + 40 : at.x - 40;
    // The first that comes is taken; after each meal the nearest of the rest.
    ve::RefPtr<Insect> near = victimAt("Fly", {x, at.y});
    // Added before the nearer Butterfly, so picking by order of arrival would fail. Seen from the
    // first meal's place, this one is 120 away and the Butterfly 60.
    ve::RefPtr<Insect> farther = victimAt("Mosquito", {x, at.y + 120});
    ve::RefPtr<Insect> far = victimAt("Butterfly", {x, at.y + 60});
    victimAt("Bee", {at.x, at.y + 5});  // bonuses are never prey
    // Both values are read before the hunt, as the gain is reckoned from the victim's calories
    // while alive and the mantis's default. Half is gained, rounded up: a victim of 7 would add
    // ceil(3.5) = 4.
    const float calories = near->getCalories();
    const float defaultCalories = mantis->getDefaultCalories();
    for (int step = 0; step < 600 && !near->isEated(); ++step) {
        tick();
    }
    ASSERT_TRUE(near->isEated()) << "the nearer one is taken first";
    EXPECT_FALSE(near->isEatedByPlant());
    EXPECT_FALSE(far->isDying());
    EXPECT_FLOAT_EQ(mantis->getScale(), scale * 1.3f) << "a growth of 0.3 a victim";
    EXPECT_FLOAT_EQ(mantis->getCalories(), defaultCalories + std::ceil(calories * 0.5f));
    EXPECT_EQ(mantis->getCannibalState(), InsectCannibal::CannibalState::Resting);
    for (int step = 0; step < 900 && !far->isEated(); ++step) {
        tick();
    }
    EXPECT_TRUE(far->isEated()) << "after its rest it takes the nearest of the rest";
    EXPECT_FALSE(farther->isDying());
    EXPECT_EQ(mantis->getCannibalState(), InsectCannibal::CannibalState::Trolling);
    EXPECT_EQ(*mantis->getFlyPattern().name, "Hunt");
}

// The growth is added to 1 and multiplied in for each victim: 1.3 to the fourth power is about
// 2.86. Stored as 1.3 instead of 0.3, it would give 2.3 to the fourth, about 28.
TEST_F(CannibalTest, FourVictimsMakeItAboutThreeTimesItsSizeNotTwentyEight) {
    const float growth = findSettings("Mantis")->buffs.front().floatParameter("CannibalSizeUp");
    EXPECT_FLOAT_EQ(growth, 0.3f);
    EXPECT_NEAR(std::pow(1 + growth, 4), 2.86f, 0.01f);
}

// A harmful wasp has negative calories, so half of them would make the mantis worth less. The gain
// is taken from the SafeWasp grade data instead.
TEST_F(CannibalTest, AWaspGivesTheSafeWaspsCaloriesNeverItsBite) {
    InsectCannibal* mantis = addMantis({{"CannibalNormalFlights", 0}, {"MaxVictims", 1}});
    untilHunting(mantis);
    const ve::Vec2 at = mantis->getPositionBaseOnCollisionCircle();
    ve::RefPtr<Insect> wasp = victimAt("Wasp", at + ve::Vec2{1, 0});
    for (int step = 0; step < 300 && !wasp->isEated(); ++step) {
        tick();
    }
    ASSERT_TRUE(wasp->isEated());
    const float safe = Cache::getInsectCurrentGradeData("SafeWasp")->calories;
    EXPECT_FLOAT_EQ(mantis->getCalories(), mantis->getDefaultCalories() + std::ceil(safe * 0.5f));
    EXPECT_EQ(mantis->getCannibalState(), InsectCannibal::CannibalState::Trolling)
        << "one victim of one: it trolls at once";
}

TEST_F(CannibalTest, AnUnknownTrollingPatternKeepsItsOwnAndAnEmptyOneSendsItAway) {
    const std::pair<const char*, bool> cases[] = {{"NoSuchPattern", false}, {"", true}};
    for (const auto& [pattern, leaves] : cases) {
        SCOPED_TRACE(pattern);
        InsectCannibal* mantis =
            addMantis({{"CannibalNormalFlights", 0}, {"MaxVictims", 1}}, pattern);
        // Read before the hunt begins, so it can be compared with the pattern the mantis has once
        // it trolls.
        const std::string own = *mantis->getFlyPattern().name;
        untilHunting(mantis);
        // The reference keeps the fly readable after it is eaten and taken out of the scene.
        ve::RefPtr<Insect> fly =
            victimAt("Fly", mantis->getPositionBaseOnCollisionCircle() + ve::Vec2{1, 0});
        for (int step = 0; step < 300 && !fly->isEated(); ++step) {
            tick();
        }
        ASSERT_EQ(mantis->getCannibalState(), InsectCannibal::CannibalState::Trolling);
        tick(2);
        if (leaves) {
            EXPECT_TRUE(mantis->isLeaving());
        } else {
            EXPECT_EQ(*mantis->getFlyPattern().name, own);
            EXPECT_FALSE(mantis->isLeaving());
        }
        // Takes this mantis out before the next case adds its own, which would otherwise share the
        // scene with it.
        mantis->left();
    }
}

// Hunting with no prey must not block or end the hunt: the mantis stays Calm with a null victim,
// and one tick after a fly appears 30 away it has a target.
TEST_F(CannibalTest, WithNothingToHuntItHoversAndTakesTheFirstThatComes) {
    InsectCannibal* mantis = addMantis({{"CannibalNormalFlights", 0}});
    untilHunting(mantis);
    tick(5);
    EXPECT_EQ(mantis->getState(), InsectState::Calm);
    EXPECT_EQ(mantis->getVictim(), nullptr);
    ve::RefPtr<Insect> fly =
        victimAt("Fly", mantis->getPositionBaseOnCollisionCircle() + ve::Vec2{30, 0});
    tick();
    EXPECT_EQ(mantis->getVictim(), fly.get());
}

TEST_F(CannibalTest, AVictimLeavingTheSceneIsDroppedNotHeld) {
    InsectCannibal* mantis = addMantis({{"CannibalNormalFlights", 0}});
    untilHunting(mantis);
    ve::RefPtr<Insect> fly =
        victimAt("Fly", mantis->getPositionBaseOnCollisionCircle() + ve::Vec2{60, 0});
    tick();
    ASSERT_EQ(mantis->getVictim(), fly);
    fly->left();
    // The victim is cleared by the departure itself, before another tick. The ticks that follow
    // check that the hunt goes on without it.
    EXPECT_EQ(mantis->getVictim(), nullptr);
    tick(3);
}

TEST_F(CannibalTest, LeavingAfterItsFlightsItFliesOutInsteadOfHoveringForEver) {
    InsectCannibal* mantis = addMantis({{"CannibalNormalFlights", 0}});
    // The scene may hold the last other reference, so without this one the loop's getParent call
    // could read a freed mantis.
    ve::RefPtr<Insect> keep(mantis);
    // Its time is up at the end of its first flight, when it would start hunting: it leaves.
    mantis->setMaxFlyTime(0);
    for (int step = 0; step < 3000 && mantis->getParent() != nullptr; ++step) {
        tick();
    }
    EXPECT_EQ(mantis->getParent(), nullptr) << "it flew out of the scene";
    EXPECT_TRUE(mantis->isNormal());
    EXPECT_TRUE(running(BuffType::Cannibal).empty()) << "its buff ended with it";
}

TEST_F(CannibalTest, OneBornWhileThePlantIsDeadStaysAnOrdinaryInsect) {
    // The plant must die before the mantis is added, because the buff is asked for, and here
    // refused, at creation.
    plant_->dieByWasp();
    InsectCannibal* mantis = addMantis({{"CannibalNormalFlights", 0}});
    EXPECT_FALSE(mantis->isPrepared());
    EXPECT_TRUE(running(BuffType::Cannibal).empty()) << "refused while dead";
    // Ten seconds at 60 ticks a second, in which a mantis with 0 normal flights gets the chance to
    // turn hunter.
    tick(600);
    EXPECT_TRUE(mantis->isNormal()) << "it never hunts at speed 0";
}

// Gives the spawner a player who owns one paid Bumblebee and records what is spent. The available
// count and the spending are separate: adding the insect takes it from the count, and only a spend
// is written to spent_.
class FrightenerTest : public BuffsFixture {
protected:
    void SetUp() override {
        BuffsFixture::SetUp();
        SpawnPlayerData player;
        player.isEnabledBonuses = [] { return true; };
        player.getAvailablePaidBonuses = [] {
            return std::map<std::string, unsigned>{{"Bumblebee", 1}};
        };
        // Each spend appends its name, so a double spend would show as "Bumblebee;Bumblebee;" and
        // fail the comparison.
        player.spendPaidBonus = [this](const std::string& name) { spent_ += name + ";"; };
        manager_->setPlayerData(player);
        // Comes after setPlayerData, so that the count is taken from the functions just set.
        manager_->updateAvailablePaidInsects();
    }

    InsectWaspsFrighter* addPaidFrightener() {
        const InsectSettings* settings =
            level_->insectsSettings.getInsectSettings(InsectType::PaidBonus, "Bumblebee", 1);
        auto* frightener = dynamic_cast<InsectWaspsFrighter*>(manager_->addInsect(*settings, true));
        EXPECT_NE(frightener, nullptr);
        // So long a flight time keeps it from leaving by itself, so it ends only when the test
        // calls left.
        frightener->setMaxFlyTime(1e6f);
        return frightener;
    }

    // The buff starts at the first wait, so hasRunBuffs marks that moment. The limit of 3000 ticks
    // turns a frightener that never waits into a failure instead of a hang.
    void untilItWaits(InsectWaspsFrighter* frightener) {
        for (int step = 0; step < 3000 && !frightener->hasRunBuffs(); ++step) {
            tick();
        }
        ASSERT_TRUE(frightener->hasRunBuffs());
    }

    std::string spent_;
};

TEST_F(FrightenerTest, ItFrightensAtItsFirstWaitOnlyAndAPaidOneIsSpentOnce) {
    Insect* wasp = add("Wasp");
    tick(120);
    InsectWaspsFrighter* frightener = addPaidFrightener();
    EXPECT_EQ(manager_->getAvailablePaidCount("Bumblebee"), 0u);
    untilItWaits(frightener);
    EXPECT_TRUE(wasp->isLeaving());
    EXPECT_EQ(wasp->getColor(), ve::Color3B::ORANGE);
    // Added after the buff has started, to show that it keeps acting on new wasps and not just on
    // those present at the start. It must do so with a single running buff.
    Insect* later = add("Wasp");
    for (int step = 0; step < 600 && !later->isLeaving(); ++step) {
        tick();
    }
    EXPECT_TRUE(later->isLeaving()) << "a wasp arriving meanwhile is frightened too";
    EXPECT_EQ(running(BuffType::FrightWasps).size(), 1u);
    frightener->left();
    EXPECT_TRUE(running(BuffType::FrightWasps).empty());
    EXPECT_EQ(spent_, "Bumblebee;") << "spent once, by the buff";
    EXPECT_EQ(manager_->getAvailablePaidCount("Bumblebee"), 0u) << "and not given back";
}

TEST_F(FrightenerTest, NothingIsSpentWhenThePlantDiedOrWasAlreadyDead) {
    // Both passes share one plant, and nothing here revives it, so the case that needs it alive
    // has to come first. The second pass also needs the Bumblebee given back by the first.
    for (bool deadBefore : {false, true}) {
        SCOPED_TRACE(deadBefore);
        add("Wasp");
        tick(120);
        if (deadBefore) {
            plant_->dieByWasp();
        }
        InsectWaspsFrighter* frightener = addPaidFrightener();
        untilItWaits(frightener);
        EXPECT_EQ(running(BuffType::FrightWasps).size(), 1u) << "it runs while the plant is dead";
        if (!deadBefore) {
            // The buff is already running when the plant dies, yet nothing may be spent. A spend
            // made as the buff starts would therefore fail here.
            plant_->dieByWasp();
        }
        frightener->left();
        EXPECT_EQ(spent_, "");
        EXPECT_EQ(manager_->getAvailablePaidCount("Bumblebee"), 1u) << "given back";
    }
}

}  // namespace
