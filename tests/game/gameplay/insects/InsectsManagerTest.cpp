/*
 * Checks how the manager chooses, adds, counts and removes insects on level 6, with respawn
 * formulas fixed by the tests. Random draws are scripted: integers decide whether an insect comes,
 * reals decide which one is chosen or how long a timer runs. Tests edit the level first, then call
 * updateDataFromCache() so that the manager takes the change in, and start it before asking for
 * insects. Paid bonuses also depend on callbacks of the player, which stand on a fixed owned count
 * and a switch that can be flipped during a session.
 */
#include "game/gameplay/insects/InsectsManager.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>

#include "game/data/Events.h"
#include "game/gameplay/buffs/Buff.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

// Usual insects: always the first, half the time the second, never a third. Free bonuses always.
const char* const RESPAWN = R"({
  "Timers": {"UsualInsects": ["2", "5"], "AgressiveInsects": ["100", "100"],
             "FreeBonuses": ["100", "100"], "PaidBonuses": ["100", "100"]},
  "ProbabilityRespawnNewInsect": {"UsualInsects": ["100", "50", "0"], "AgressiveInsects": [],
                                  "FreeBonuses": ["100", "100"], "PaidBonuses": ["100", "100", "100"]}})";

// Calls run() and not stop(), so a test can keep a buff of a chosen type in play while it asks the
// manager for insects.
class RunningBuff : public Buff {
public:
    explicit RunningBuff(BuffType type) : Buff(type) {}
    void execute() override { run(); }
};

class InsectsManagerTest : public gameplay_test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        level_ = Cache::setCurrentLevel(6);
        rapidjson::Document document;
        document.Parse(RESPAWN);
        level_->respawnSettings = InsectsRespawnSettings(document);
        // Without start insects the map is empty after start(), so the counts in the tests cover
        // only what they add themselves.
        level_->startInsects.clear();
        // Only the first fly keeps a weight, 3. All other kinds, paid ones included, get 0 and
        // can't be drawn until a test raises them with setRespawnSize().
        for (AvailableInsectData& available : level_->availableInsects) {
            const bool firstFly = available.name == "Fly" && available.subtype == 1;
            available.respawnSize = std::string(firstFly ? "3" : "0");
        }
        manager_ = std::make_unique<InsectsManager>();
        manager_->setInsectsLayer(scene_.get());
        manager_->setBuffsManager(buffs_);
        manager_->setBuffsRespawnSettings(Cache::getBuffsRespawnSettings());
        manager_->setGameSessionsStatistics(&statistics_);
        // The link goes both ways: the manager was given buffs_ above and buffs_ now gets the
        // manager, which therefore has to exist by this point.
        buffs_->setInsectsManager(manager_.get());
    }

    void TearDown() override {
        // The manager goes before the base tear-down because it was given the base's scene and
        // buffs. It also has to go before statistics_, whose address it was given: that member is
        // declared later and would otherwise be destroyed first.
        manager_->stop();
        manager_.reset();
        GameplayFixture::TearDown();
    }

    // Name, subtype and paid flag must all match; if nothing matches, the level stays as it was
    // without any error. The size is a formula in text form, and the tests refresh the manager
    // afterwards for it to count.
    void setRespawnSize(const std::string& name, unsigned subtype, bool paid, const char* size) {
        for (AvailableInsectData& available : level_->availableInsects) {
            if (available.name == name && available.subtype == subtype && available.paid == paid) {
                available.respawnSize = size;
            }
        }
    }

    // The callback reports the same count on every call, whatever is in play, so taking off the
    // dragonflies in play is left to the manager. The switch reads bonusesOn_ at the time of the
    // call, so a test can flip it without setting the player data again.
    void ownDragonflies(unsigned count) {
        SpawnPlayerData player;
        player.isEnabledBonuses = [this] { return bonusesOn_; };
        player.getAvailablePaidBonuses = [count] {
            return std::map<std::string, unsigned>{{"Dragonfly", count}};
        };
        manager_->setPlayerData(player);
    }

    size_t count(const std::string& name) const {
        size_t found = 0;
        for (const auto& [order, insect] : manager_->getInsects()) {
            found += insect->getName() == name ? 1 : 0;
        }
        return found;
    }

    std::unique_ptr<InsectsManager> manager_;
    GameSessionStatistics statistics_;
    bool bonusesOn_ = true;
};

TEST_F(InsectsManagerTest, TheSpawnRollUsesTheProbabilityOfTheCountInPlay) {
    manager_->updateDataFromCache();
    manager_->start();
    // A roll passes when the draw is at least 100 minus the probability. With no insect in play
    // that is 100 - 100 = 0, so even a draw of 0 passes. With one in play the border is 50: 49
    // fails and 50 passes. With two it is 100, which the highest draw here, 99, does not reach.
    ve::Random::scriptInts({0});
    EXPECT_TRUE(manager_->checkAddingNewInsect(InsectType::Usual, false));
    ve::Random::scriptInts({49});
    EXPECT_FALSE(manager_->checkAddingNewInsect(InsectType::Usual, false));
    ve::Random::scriptInts({50});
    EXPECT_TRUE(manager_->checkAddingNewInsect(InsectType::Usual, false));
    ve::Random::scriptInts({99});
    EXPECT_FALSE(manager_->checkAddingNewInsect(InsectType::Usual, false));
    EXPECT_EQ(manager_->getInsects().size(), 2u);
    // The number in play is also published to the formulas, once for the type and once for the
    // insect's name.
    EXPECT_DOUBLE_EQ(FormulaManager::getInstance()->getValue("NumberUsualInsectsInStack"), 2);
    EXPECT_DOUBLE_EQ(FormulaManager::getInstance()->getValue("NumberFlyInStack"), 2);
}

TEST_F(InsectsManagerTest, TheWeightedChoiceFollowsTheRespawnSizes) {
    setRespawnSize("Butterfly", 1, false, "1");
    manager_->updateDataFromCache();
    manager_->start();
    // The weights are 3 for the fly and 1 for the butterfly, 4 in all, so the border lies at 0.75:
    // 0.7 * 4 = 2.8 still falls to the fly, 0.8 * 4 = 3.2 to the butterfly.
    ve::Random::scriptReals({0.7});
    EXPECT_EQ(*manager_->getRandomInsect(InsectType::Usual)->name, "Fly");
    ve::Random::scriptReals({0.8});
    EXPECT_EQ(*manager_->getRandomInsect(InsectType::Usual)->name, "Butterfly");
    setRespawnSize("Fly", 1, false, "0");
    // A negative size gives no more chance than zero. With no weight left at all the choice is
    // null, which callers have to expect.
    setRespawnSize("Butterfly", 1, false, "-2");
    manager_->updateDataFromCache();
    EXPECT_EQ(manager_->getRandomInsect(InsectType::Usual), nullptr);
}

TEST_F(InsectsManagerTest, ABonusKindInPlayOrBarredByARunningBuffIsNotChosen) {
    setRespawnSize("Bee", 1, false, "1");
    manager_->updateDataFromCache();
    manager_->start();
    ASSERT_NE(manager_->getRandomInsect(InsectType::FreeBonus), nullptr);
    ve::Random::scriptInts({0});
    ASSERT_TRUE(manager_->checkAddingNewInsect(InsectType::FreeBonus, false));
    EXPECT_EQ(count("Bee"), 1u);
    // The bee is already in play and no other free bonus has a weight, so nothing is left to
    // choose.
    EXPECT_EQ(manager_->getRandomInsect(InsectType::FreeBonus), nullptr);

    setRespawnSize("Dragonfly", 1, true, "1");
    ownDragonflies(1);
    manager_->updateDataFromCache();
    // The restart empties the map, so the bee from the first half can't influence the choice of
    // the paid bonus.
    manager_->stop();
    manager_->start();
    // A running Main buff leaves the dragonfly eligible. The null further down is therefore due to
    // SlowMotion and not to the mere fact that some buff is running.
    buffs_->executeBuff(new RunningBuff(BuffType::Main));
    EXPECT_NE(manager_->getRandomInsect(InsectType::PaidBonus), nullptr);
    buffs_->executeBuff(new RunningBuff(BuffType::SlowMotion));
    EXPECT_EQ(manager_->getRandomInsect(InsectType::PaidBonus), nullptr);
    buffs_->removeAllBuffs();
}

TEST_F(InsectsManagerTest, ABonusInPlayCarryingABuffOutsideAnotherKindsRulesHoldsItBack) {
    // The free bee (nectar) and another free bonus kind with a buff of its own.
    const InsectSettings* bee = nullptr;
    const InsectSettings* other = nullptr;
    for (const AvailableInsectData& available : level_->availableInsects) {
        const InsectSettings* settings = level_->insectsSettings.getInsectSettings(
            InsectType::FreeBonus, available.name, available.subtype);
        // The lookup asks for free bonuses only, so other types come back as null. Kinds without
        // buffs must be skipped before front() is read below.
        if (settings == nullptr || available.paid || settings->buffs.empty()) {
            continue;
        }
        if (available.name == "Bee") {
            bee = settings;
        } else if (other == nullptr && settings->buffs.front().type != BuffType::UpGameCurrency) {
            other = settings;
        }
    }
    ASSERT_NE(bee, nullptr);
    ASSERT_NE(other, nullptr);
    setRespawnSize("Bee", bee->subtype, false, "1");
    setRespawnSize(*other->name, other->subtype, false, "1");
    // Builds a single rule for the other kind's first buff, whose list of tolerated buffs is
    // either empty or holds just UpGameCurrency. It reads other when called, so it may only be
    // used after the null check above.
    auto rules = [&other](bool allowsNectar) {
        const std::string json = std::string(R"([{"Name": ")") + other->buffs.front().name +
                                 R"(", "AllowExistBuffs": [)" +
                                 (allowsNectar ? R"("UpGameCurrency")" : "") + "]}]";
        rapidjson::Document document;
        document.Parse(json.c_str());
        return BuffsRespawnSettings(document);
    };
    manager_->updateDataFromCache();
    manager_->start();
    // Added directly, without a roll. As the first insect it gets order 1, which the removal below
    // relies on.
    manager_->addInsect(*bee, false);
    manager_->setBuffsRespawnSettings(rules(false));
    // The bee is out because it is in play, and the other kind is out because its rule doesn't
    // tolerate the buff the bee carries. The bee need not have been eaten for that buff to count.
    EXPECT_EQ(manager_->getRandomInsect(InsectType::FreeBonus), nullptr);
    manager_->setBuffsRespawnSettings(rules(true));
    const InsectSettings* chosen = manager_->getRandomInsect(InsectType::FreeBonus);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(*chosen->name, *other->name);
    // With the bee gone and the free bee barred, only the other kind can come.
    manager_->removeInsect(1, true, false);
    SpawnPlayerData player;
    player.isBannedFreeBee = [] { return true; };
    manager_->setPlayerData(player);
    // Both kinds weigh 1. If the bee could still be drawn, the border would lie at 0.5 and these
    // draws would fall on both sides of it, so one of them would bring the bee whichever kind came
    // first.
    for (double draw : {0.0, 0.49, 0.99}) {
        ve::Random::scriptReals({draw});
        chosen = manager_->getRandomInsect(InsectType::FreeBonus);
        ASSERT_NE(chosen, nullptr) << draw;
        EXPECT_EQ(*chosen->name, *other->name) << draw;
    }
}

TEST_F(InsectsManagerTest, PaidBonusesNeverAppearMoreOftenThanOwned) {
    setRespawnSize("Dragonfly", 1, true, "1");
    ownDragonflies(2);
    manager_->updateDataFromCache();
    manager_->start();
    ve::Random::scriptInts({0});
    ASSERT_TRUE(manager_->checkAddingNewInsect(InsectType::PaidBonus, false));
    EXPECT_EQ(manager_->getAvailablePaidCount("Dragonfly"), 1u);
    // Switched off and on again mid-session, the one in play still counts.
    bonusesOn_ = false;
    // The flag is flipped before the event is sent, so a handler that asks the player sees the new
    // state.
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Events::DISABLED_PAID_BONUSES);
    EXPECT_EQ(manager_->getRandomInsect(InsectType::PaidBonus), nullptr);
    bonusesOn_ = true;
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Events::ENABLED_PAID_BONUSES);
    EXPECT_EQ(manager_->getAvailablePaidCount("Dragonfly"), 1u);
    // A draw of 0 passes at a probability of 100, so the second dragonfly is kept out by the one
    // in play and not by the roll.
    ve::Random::scriptInts({0, 0, 0});
    manager_->checkAddingNewInsect(InsectType::PaidBonus, false);
    manager_->checkAddingNewInsect(InsectType::PaidBonus, false);
    EXPECT_EQ(count("Dragonfly"), 1u) << "a kind is in play once at a time";
    // One that flies away uneaten can come again.
    manager_->removeInsect(1, true, false);
    EXPECT_EQ(manager_->getAvailablePaidCount("Dragonfly"), 2u);
}

TEST_F(InsectsManagerTest, PaidBonusesSwitchedOffStayOffWhenOneInPlayFliesAway) {
    setRespawnSize("Dragonfly", 1, true, "1");
    ownDragonflies(2);
    manager_->updateDataFromCache();
    manager_->start();
    ve::Random::scriptInts({0});
    ASSERT_TRUE(manager_->checkAddingNewInsect(InsectType::PaidBonus, false));
    bonusesOn_ = false;
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Events::DISABLED_PAID_BONUSES);
    manager_->removeInsect(1, true, false);
    // Giving the departed dragonfly back to a count that is switched off would show 1 here and let
    // the next roll bring a new one.
    EXPECT_EQ(manager_->getAvailablePaidCount("Dragonfly"), 0u);
    EXPECT_EQ(manager_->getRandomInsect(InsectType::PaidBonus), nullptr);
    ve::Random::scriptInts({0});
    EXPECT_FALSE(manager_->checkAddingNewInsect(InsectType::PaidBonus, false));
    // Switched on again, the player's whole count is there.
    bonusesOn_ = true;
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        Events::ENABLED_PAID_BONUSES);
    EXPECT_EQ(manager_->getAvailablePaidCount("Dragonfly"), 2u);
}

TEST_F(InsectsManagerTest, AWaspFrightenerInPlayDoesNotCountTowardItsTypesProbability) {
    rapidjson::Document document;
    document.Parse(
        R"({"Timers": {}, "ProbabilityRespawnNewInsect": {"PaidBonuses": ["100", "0"]}})");
    level_->respawnSettings = InsectsRespawnSettings(document);
    setRespawnSize("Bumblebee", 1, true, "1");
    setRespawnSize("Dragonfly", 1, true, "1");
    SpawnPlayerData player;
    player.isEnabledBonuses = [] { return true; };
    player.getAvailablePaidBonuses = [] {
        return std::map<std::string, unsigned>{{"Bumblebee", 1}, {"Dragonfly", 1}};
    };
    manager_->setPlayerData(player);
    manager_->updateDataFromCache();
    manager_->start();
    const InsectSettings* frightener =
        level_->insectsSettings.getInsectSettings(InsectType::PaidBonus, "Bumblebee", 1);
    ASSERT_NE(frightener, nullptr);
    ASSERT_EQ(frightener->buffs.front().type, BuffType::FrightWasps);
    manager_->addInsect(*frightener, false);
    ve::Random::scriptInts({0});
    // Were the bumblebee counted, the second probability, 0, would apply and no draw could pass.
    // The roll succeeds, so the first one, 100, was used. The insect that comes is the dragonfly,
    // since the bumblebee's kind is already in play.
    EXPECT_TRUE(manager_->checkAddingNewInsect(InsectType::PaidBonus, false));
    EXPECT_EQ(count("Dragonfly"), 1u);
}

TEST_F(InsectsManagerTest, RemovingAnInsectRenumbersTheLaterOnesAndRecordsIt) {
    manager_->updateDataFromCache();
    manager_->start();
    for (int index = 0; index < 3; ++index) {
        manager_->addInsect("Fly", 1, false);
    }
    ve::RefPtr<Insect> third = manager_->getInsects().at(3);
    manager_->removeInsect(2, true, false);
    EXPECT_EQ(manager_->getInsects().size(), 2u);
    // Orders start at 1 and stay without gaps: when 2 leaves, 3 becomes 2 both as map key and in
    // the insect itself, and the next insect added gets 3 again.
    EXPECT_EQ(manager_->getInsects().at(2), third);
    EXPECT_EQ(third->getOrder(), 2);
    EXPECT_EQ(manager_->addInsect("Fly", 1, false)->getOrder(), 3);
    EXPECT_EQ(statistics_.getInsectStatistics().size(), 1u);
    // An order that isn't in the map is ignored, and the insects in play stay.
    manager_->removeInsect(42, true, false);
    EXPECT_EQ(manager_->getInsects().size(), 3u);
}

TEST_F(InsectsManagerTest, AnEatenInsectLeavesTheMapAtTheEndOfItsDeathAndAnotherMayComeAtOnce) {
    manager_->updateDataFromCache();
    manager_->start();
    // The counted reference keeps the eaten fly alive after it leaves the map. Its replacement
    // therefore can't have the same address, and the comparison below is meaningful.
    ve::RefPtr<Insect> eaten = manager_->addInsect("Fly", 1, true);
    ASSERT_NE(eaten, nullptr);
    untilFlying(eaten.get());
    const float period = manager_->getTimer(InsectType::Usual).period;
    eaten->die(true, true);
    EXPECT_EQ(manager_->getInsects().size(), 1u) << "still dying";
    // The end of its death: recorded as eaten, replaced at once (the first usual insect always
    // comes), and the type's timer is left as it was.
    ve::Random::scriptInts({99});
    tick();
    ASSERT_EQ(manager_->getInsects().size(), 1u);
    EXPECT_NE(manager_->getInsects().at(1), eaten);
    EXPECT_EQ(eaten->getParent(), nullptr);
    ASSERT_EQ(statistics_.getInsectStatistics().size(), 1u);
    EXPECT_TRUE(statistics_.getInsectStatistics()[0].eaten);
    EXPECT_FLOAT_EQ(manager_->getTimer(InsectType::Usual).period, period);
}

TEST_F(InsectsManagerTest, TimersFireAfterAPeriodDrawnBetweenTheirFormulas) {
    manager_->updateDataFromCache();
    // Scripted before start(), which draws the first period: 2 + 0.5 * (5 - 2) = 3.5 seconds.
    ve::Random::scriptReals({0.5});
    manager_->start();
    EXPECT_FLOAT_EQ(manager_->getTimer(InsectType::Usual).period, 3.5f);
    ve::Random::scriptInts({0});
    int steps = 0;
    while (manager_->getInsects().empty() && steps < 400) {
        manager_->update(gameplay_test::TICK);
        ++steps;
    }
    // 3.5 seconds at 60 ticks a second are 210 steps. One step either way is allowed for rounding
    // as the ticks add up.
    EXPECT_GE(steps, 209);
    EXPECT_LE(steps, 211);
    // The next period is drawn anew.
    const float period = manager_->getTimer(InsectType::Usual).period;
    EXPECT_TRUE(period >= 2 && period <= 5);
    EXPECT_FLOAT_EQ(manager_->getTimer(InsectType::Usual).elapsed, 0);
    // Stopping sends every insect away and empties the map.
    manager_->stop();
    EXPECT_TRUE(manager_->getInsects().empty());
    EXPECT_FALSE(manager_->isRun());
}

}  // namespace
