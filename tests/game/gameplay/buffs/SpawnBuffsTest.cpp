// The spawn buffs on a playing plant with a spawner, with scripted draws for kinds, subtypes,
// sides and lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Random.h"
#include "game/data/Settings.h"
#include "game/gameplay/buffs/BuffInsectsCouples.h"
#include "game/gameplay/buffs/BuffRespawnInsects.h"
#include "game/gameplay/plant/Plant.h"
#include "tests/game/support/BuffsFixture.h"

namespace {

using gameplay_test::BuffsFixture;
using gameplay_test::TICK;

// Checks the buffs that add insects to play, singly or in couples, and the one that eats those
// already there. The level's list of kinds is narrowed and the random draws are queued before a
// buff starts, so the kinds, subtypes and flight lines are known in advance. The buff is then run
// through the manager, and insects leave or are eaten to see when it ends. Scripted draws are used
// up in order, so they must be queued right before the step that takes them.
class SpawnBuffsTest : public BuffsFixture {
protected:
    BuffSettings settingsOf(const std::string& carrier) const {
        return findSettings(carrier)->buffs.front();
    }

    // Only these usual kinds may spawn (the bonus insects stay).
    void keepUsualKinds(const std::vector<std::string>& names) {
        // Looks up the type of each available insect by its name and erases just the usual kinds
        // that are not listed. Other types stay, so carriers can still be added.
        std::erase_if(level_->availableInsects, [&names](const AvailableInsectData& available) {
            const InsectType type = Cache::getInsectsSettings()->getInsectType(available.name);
            return type == InsectType::Usual &&
                   std::find(names.begin(), names.end(), available.name) == names.end();
        });
        // The manager takes the shortened list from the cache here, so the edit has to come first.
        manager_->updateDataFromCache();
    }

    // A point straight above the plant's default position, for placing an insect where the head
    // can bite it.
    ve::Vec2 above(float height) const {
        return plant_->getDefaultPosition() + ve::Vec2{0, height};
    }

    // Returns at once if the plant is not attacking, so attack() must have taken effect before the
    // call. The cap of 300 steps keeps a stuck attack from hanging the test.
    void untilAttackEnds() {
        for (int step = 0; step < 300 && plant_->isAttacking(); ++step) {
            tick();
        }
    }
};

TEST_F(SpawnBuffsTest, RespawnAddsTheFewestKindsFirstInNameOrder) {
    keepUsualKinds({"Butterfly", "Fly"});
    // Two Butterflies and no Fly are in play. The first two picks go to Fly, the rarer kind, which
    // makes it 2 to 2, and the tie then goes to Butterfly by name. The scripted draws count
    // subtypes from 0, so 1, 0, 1 give subtypes 2, 1, 2.
    add("Butterfly", 1);
    add("Butterfly", 2);
    BuffSettings settings = settingsOf("Cricket");
    settings.floatParameters["NumberRespawnInsects"] = 3;
    // The subtype of each: Fly's second, Fly's first, Butterfly's second.
    ve::Random::scriptInts({1, 0, 1});
    buffs_->executeBuff(settings, nullptr);
    auto* buff = runningBuff<BuffRespawnInsects>(BuffType::RespawnInsects);
    ASSERT_NE(buff, nullptr);
    ASSERT_EQ(buff->getAdded().size(), 3u);
    const std::pair<std::string, unsigned> expected[] = {{"Fly", 2}, {"Fly", 1}, {"Butterfly", 2}};
    for (size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(buff->getAdded()[index]->getName(), expected[index].first) << index;
        EXPECT_EQ(buff->getAdded()[index]->getSubtype(), expected[index].second) << index;
        EXPECT_FALSE(buff->getAdded()[index]->isRespawnWaiting());
    }
    // It ends when the last of them leaves.
    const std::vector<ve::RefPtr<Insect>> added = buff->getAdded();
    // Walks a copy, so the loop does not depend on what the buff does to its own list as insects
    // leave. The check comes before each departure, so an end after the first or second insect
    // would be noticed.
    for (const auto& insect : added) {
        EXPECT_EQ(running(BuffType::RespawnInsects).size(), 1u);
        insect->left();
    }
    EXPECT_TRUE(running(BuffType::RespawnInsects).empty());
}

TEST_F(SpawnBuffsTest, RespawnOfNothingStaysAndInsectsThatCannotBeMadeCountAsAdded) {
    BuffSettings settings = settingsOf("Cricket");
    settings.floatParameters["NumberRespawnInsects"] = 0;
    buffs_->executeBuff(settings, nullptr);
    // Asked for none, the buff keeps running until it is removed. That differs from the second
    // half, where five are asked for and none can be made.
    EXPECT_EQ(running(BuffType::RespawnInsects).size(), 1u);
    buffs_->removeAllBuffs();

    keepUsualKinds({"Mosquito"});
    // The broken file name goes into a local copy that then replaces the level's settings. The
    // getter returns a const pointer, hence the cast.
    InsectsSettings broken = level_->insectsSettings;
    const_cast<InsectSettings*>(broken.getInsectSettings(InsectType::Usual, "Mosquito", 1))
        ->sett.gafFile = "missing.gaf";
    level_->insectsSettings = broken;
    manager_->updateDataFromCache();
    settings.floatParameters["NumberRespawnInsects"] = 5;
    const size_t before = insects_.size();
    buffs_->executeBuff(settings, nullptr);
    // An insect that could not be made must not be left in the list of those in play.
    EXPECT_EQ(insects_.size(), before);
    EXPECT_TRUE(running(BuffType::RespawnInsects).empty()) << "nothing to wait for: it ends";
}

class CouplesTest : public SpawnBuffsTest {
protected:
    // Leaves Fly as the only usual kind and starts the buff from a Lovebug. The draws are queued
    // after the carrier is added, so adding it cannot use them up. They cover one couple, and a
    // test that waits for another queues them again.
    BuffInsectsCouples* start(uint16_t couples) {
        keepUsualKinds({"Fly"});
        BuffSettings settings = settingsOf("Lovebug");
        settings.floatParameters["NumberCouples"] = couples;
        Insect* carrier = add("Lovebug");
        scriptCouple();
        buffs_->executeBuff(settings, carrier);
        return runningBuff<BuffInsectsCouples>(BuffType::InsectsCouples);
    }

    // The first kind twice, from the left, on the middle line.
    static void scriptCouple() {
        ve::Random::scriptInts({0, 0, 1});
        ve::Random::scriptReals({0, 0, 0, 0, 0.5});
    }

    // The scripted 0.5 lies half way between the lines at 0.3 and 0.8 of the fly zone's height, so
    // at 0.55 of it, moved by the zone's indent and the screen offset.
    static float middleLine() {
        return (0.3f + 0.8f) / 2 * Settings::FlyZoneHeight + Settings::FlyZoneVIndent +
               Settings::offsetY;
    }
};

TEST_F(CouplesTest, CouplesFlyAcrossOneAfterAnotherWithAHeartOnTheFirst) {
    BuffInsectsCouples* buff = start(2);
    ASSERT_NE(buff, nullptr);
    ASSERT_EQ(buff->getCouples().size(), 1u);
    ve::Node* layer = buffs_->getBuffsLayer()->getParent();
    ASSERT_NE(buff->getGlow(), nullptr);
    EXPECT_EQ(buff->getGlow()->getParent(), layer);
    EXPECT_EQ(buff->getGlow()->getLocalZOrder(), BuffInsectsCouples::GLOW_Z);
    EXPECT_FLOAT_EQ(buff->getGlow()->getGlobalZOrder(), 0) << "under the pop-ups";
    // This copy is taken before the couple flies, so the heart is read from the buff's own list
    // further down and not from here.
    const BuffInsectsCouples::Couple couple = buff->getCouples().front();
    untilFlying(couple.first.get());
    tick();
    EXPECT_NEAR(couple.first->getPositionBaseOnCollisionCircle().y, middleLine(), 1.5f);
    // The partner flies 2 units above the line of the first insect and behind it, which means
    // further left on this flight to the right.
    EXPECT_NEAR(couple.second->getPositionBaseOnCollisionCircle().y, middleLine() + 2, 1.5f);
    EXPECT_LT(couple.second->getPositionBaseOnCollisionCircle().x,
              couple.first->getPositionBaseOnCollisionCircle().x);
    EXPECT_GT(couple.first->getDestination().x, Settings::VirtualScreenWidth);
    ASSERT_NE(buff->getCouples().front().heart, nullptr);
    EXPECT_EQ(buff->getCouples().front().heart->getParent(), layer);
    EXPECT_EQ(buff->getCouplesSent(), 1);
    scriptCouple();
    // The next couple follows after 1.2 s, about 72 steps. The 2 extra steps absorb the rounding
    // down in the cast.
    tick(static_cast<int>(1.2f / TICK) + 2);
    EXPECT_EQ(buff->getCouplesSent(), 2);
    EXPECT_EQ(buff->getCouples().size(), 2u);
}

TEST_F(CouplesTest, ThePartnerGoesInTheSameBite) {
    BuffInsectsCouples* buff = start(1);
    ASSERT_NE(buff, nullptr);
    const BuffInsectsCouples::Couple couple = buff->getCouples().front();
    untilFlying(couple.first.get());
    untilFlying(couple.second.get());
    // Just the first insect is put within reach of the head. The partner stays where it was, so it
    // can be eaten only through its tie to the first.
    hover(couple.first.get(), above(70));
    plant_->attack();
    untilAttackEnds();
    EXPECT_TRUE(couple.first->isEated());
    EXPECT_TRUE(couple.second->isEated()) << "far from the head, but its partner was bitten";
    EXPECT_TRUE(running(BuffType::InsectsCouples).empty()) << "the last couple is gone";
}

TEST_F(CouplesTest, AnUneatenCoupleTakesItsHeartAndTheBuffEndsHalfASecondAfterTheLast) {
    BuffInsectsCouples* buff = start(1);
    ASSERT_NE(buff, nullptr);
    const BuffInsectsCouples::Couple couple = buff->getCouples().front();
    untilFlying(couple.first.get());
    tick(2);
    const ve::RefPtr<ve::Node> heart = buff->getCouples().front().heart;
    ASSERT_TRUE(heart);
    // The partner leaves first, which shows that the heart goes as soon as either of the two is
    // gone and does not wait for the first insect.
    couple.second->left();
    EXPECT_EQ(heart->getParent(), nullptr);
    couple.first->left();
    // The half second is about 30 steps from the first insect's departure. The buff must still run
    // after about 28 and be gone after about 32.
    tick(static_cast<int>(0.5f / TICK) - 2);
    EXPECT_EQ(running(BuffType::InsectsCouples).size(), 1u);
    tick(4);
    EXPECT_TRUE(running(BuffType::InsectsCouples).empty());
}

TEST_F(CouplesTest, ASecondBuffTakesTheCouplesOverAndNeverSendsBelowZero) {
    BuffInsectsCouples* first = start(2);
    ASSERT_NE(first, nullptr);
    scriptCouple();
    tick(static_cast<int>(1.2f / TICK) + 2);
    ASSERT_EQ(first->getCouples().size(), 2u);
    // Copied before the second buff starts, because the couples then move to it and the test still
    // needs their insects and hearts.
    const std::vector<BuffInsectsCouples::Couple> couples = first->getCouples();
    BuffSettings settings = settingsOf("Lovebug");
    // One couple is asked for while two are already out. 1 - 2 in an unsigned 16-bit count would
    // wrap to 65535 and keep sending couples.
    settings.floatParameters["NumberCouples"] = 1;
    buffs_->executeBuff(settings, nullptr);
    auto* second = runningBuff<BuffInsectsCouples>(BuffType::InsectsCouples);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(running(BuffType::InsectsCouples).size(), 1u);
    EXPECT_EQ(second->getCouplesToSend(), 0) << "held at 0, not 65535";
    EXPECT_EQ(second->getCouples().size(), 2u);
    EXPECT_TRUE(couples.back().heart->getParent() != nullptr) << "the hearts stay";
    const size_t inPlay = insects_.size();
    // Three seconds are more than two of the 1.2 s intervals, so a couple wrongly due would have
    // appeared.
    tick(180);
    EXPECT_EQ(insects_.size(), inPlay) << "no couple sent";
    // Its listeners cover the taken-over couples.
    couples.front().first->die(true, false);
    EXPECT_TRUE(couples.front().second->isMustBeEaten());
    // It ends 0.5 s after the newest taken-over couple's first insect is gone.
    couples.back().first->left();
    tick(static_cast<int>(0.5f / TICK) + 2);
    EXPECT_TRUE(running(BuffType::InsectsCouples).empty());
}

TEST_F(SpawnBuffsTest, EatInsectsEatsUsualFliersAndWaitersOnly) {
    Insect* fly = add("Fly");
    Insect* waiting = add("Butterfly");
    Insect* leaving = add("Mosquito");
    leaving->leave();
    Insect* wasp = add("Wasp");
    Insect* bee = add("Bee");
    Insect* firefly = add("Firefly");
    // Added through the manager without waiting for flight, so it is still being created when the
    // firefly is eaten and must be left alone.
    Insect* appearing = manager_->addInsect("Fly", 2, true);
    ASSERT_TRUE(appearing->isCreating());
    const float satiety = plant_->getSatiety();
    // Summed before the bite. The firefly is not in the sum, so the plant must gain just what the
    // two eaten insects carry.
    const float calories = fly->getCalories() + waiting->getCalories();
    eat(firefly);
    EXPECT_TRUE(fly->isEated() && fly->isDying());
    EXPECT_TRUE(waiting->isEated());
    // Eaten by the buff is kept apart from eaten by the plant: isEated() is set, isEatedByPlant()
    // is not.
    EXPECT_FALSE(fly->isEatedByPlant());
    for (Insect* kept : {leaving, wasp, bee, appearing}) {
        EXPECT_FALSE(kept->isDying()) << kept->getName();
    }
    EXPECT_NEAR(plant_->getSatiety(), satiety + calories, 1e-3f);
    EXPECT_EQ(parallax_, "Firefly;");
    EXPECT_TRUE(running(BuffType::EatInsects).empty()) << "it ends at once";
}

TEST_F(SpawnBuffsTest, EatInsectsThatFillTheScaleStaysToTheSessionsEnd) {
    Insect* fly = add("Fly");
    // The scale is half a fly short of full, so eating this one fly overfills it and the level is
    // won while the buff runs.
    plant_->setSatiety(static_cast<float>(plant_->getMaxSatiety()) - fly->getCalories() / 2);
    buffs_->executeBuff(findSettings("Firefly")->buffs.front(), nullptr);
    EXPECT_TRUE(plant_->isLevelUpped());
    EXPECT_EQ(running(BuffType::EatInsects).size(), 1u);
}

}  // namespace
