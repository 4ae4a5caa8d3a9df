/*
 * Opens insect cases with scripted random numbers and checks what the player receives, which
 * grades rise and what is paid. The fixture boots a small world with one level won; a table row
 * then scripts the rolls, calls CaseDraw on the shared player and compares the returned map with
 * the player's own state. The script of ve::Random outlives a row and even a fixture, so it is
 * emptied after use. The last test needs no player and checks where the summary grid places its
 * insects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/player/CaseDraw.h"
#include "game/ui/widgets/InsectSummaryGrid.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;
using Outcome = CaseDraw::Outcome;

// Fly and Mosquito are usual insects, Wasp the wasp, Bee and Beetle bonus insects; every one is
// opened once level 4 is won, but Beetle (level 5).
constexpr const char* kDescriptions = R"([{"Insect": "fly", "OpenLevel": 1},
    {"Insect": "mosquito", "OpenLevel": 1}, {"Insect": "wasp", "OpenLevel": 1},
    {"Insect": "bee", "OpenLevel": 1}, {"Insect": "beetle", "OpenLevel": 5}])";
// The length of a list is the insect's top grade: 4 for Fly and Mosquito, 2 for Wasp, 3 for Bee.
// The booster test relies on Wasp's 2 when it puts the wasp at its maximum.
constexpr const char* kGrades = R"([
    {"Insect": "Fly", "Grades": [{"Grade": 1}, {"Grade": 2}, {"Grade": 3}, {"Grade": 4}]},
    {"Insect": "Mosquito", "Grades": [{"Grade": 1}, {"Grade": 2}, {"Grade": 3}, {"Grade": 4}]},
    {"Insect": "Wasp", "Grades": [{"Grade": 1}, {"Grade": 2}]},
    {"Insect": "SafeWasp", "Grades": [{"Grade": 1}, {"Grade": 2}]},
    {"Insect": "Bee", "Grades": [{"Grade": 1}, {"Grade": 2}, {"Grade": 3}]},
    {"Insect": "Beetle", "Grades": [{"Grade": 1}, {"Grade": 2}]}])";

class CaseDrawTest : public ::testing::Test {
protected:
    // Every test starts with a spread of 100 %; one that needs another spread calls boot() again,
    // which replaces player_.
    CaseDrawTest() { boot(100); }

    // With a grade spread of 100 % the cap is twice the mean grade.
    void boot(int gradeSpreadPercent) {
        // The settings are put before restart(), because the restarted player has to work with
        // them.
        world_.putSettings("Descriptions.data", kDescriptions);
        world_.putSettings("InsectsGrades.data", kGrades);
        world_.putSettings("OtherSettings.data",
                           R"({"DefaultNectar": 100, "EnergyMax": 5, "GradeDifFactor": )" +
                               std::to_string(gradeSpreadPercent) + "}");
        player_ = world_.restart();
        // After this win the insects with OpenLevel 1 can be drawn, while Beetle with OpenLevel 5
        // cannot; several rows depend on that difference.
        world_.levelUp(1, 30, 100);
        // No number scripted earlier may remain, or a draw would take it before the rolls of its
        // own test.
        ve::Random::clearScript();
    }
    ~CaseDrawTest() override { ve::Random::clearScript(); }

    // The cost of 30 is what the purchase test expects to be spent. Each bonus entry holds a name,
    // the maximum of grants and the probability in percent. No boosters are set, so a case made
    // here only walks its bonuses until a test adds some.
    static InsectsCaseData aCase(int size, std::vector<BonusInCaseData> bonuses) {
        InsectsCaseData data;
        data.type = "Box";
        data.cost = 30;
        data.size = size;
        data.bonuses = std::move(bonuses);
        return data;
    }

    PlayerWorld world_;
    PlayerDataManager* player_ = nullptr;
};

// The size counts grants, not visits: with probability 50 and size 1 the roll 50 fails, the walk
// comes round again and 49 grants. An entry at its maximum is passed over without a roll: Bee with
// maximum 1, then Fly, then Fly again use three rolls. A Beetle that is not yet opened sends the
// walk back to the start, so Bee is granted twice and the Fly behind it is never reached.
TEST_F(CaseDrawTest, TheBonusWalkFollowsItsRolls) {
    struct Case {
        const char* name;
        InsectsCaseData data;
        std::vector<int> rolls;
        int bee;  // bonuses received
        int fly;
        // Shows how often the draw rolled: the 1 in the row of negative size means that its only
        // scripted roll was not touched.
        size_t rollsLeft;
    };
    const std::vector<Case> cases = {
        {"probability 100 grants every visited entry",
         aCase(3, {{"Bee", 5, 100}, {"Fly", 5, 100}}),
         {99, 99, 99},
         2,
         1,
         0},
        {"a maximum of 1 grants an insect once",
         aCase(3, {{"Bee", 1, 100}, {"Fly", 5, 100}}),
         {0, 0, 0},
         1,
         2,
         0},
        {"a roll at the probability is no grant", aCase(1, {{"Bee", 5, 50}}), {50, 49}, 1, 0, 0},
        {"an entry not yet opened is left out, the walk goes back to the first",
         aCase(2, {{"Bee", 5, 100}, {"Beetle", 5, 100}, {"Fly", 5, 100}}),
         {0, 0},
         2,
         0,
         0},
        {"an entry without name or maximum is left out",
         aCase(1, {{"", 5, 100}, {"Fly", 0, 100}, {"Bee", 5, 100}}),
         {0},
         1,
         0,
         0},
        {"a negative size draws nothing", aCase(-3, {{"Bee", 5, 100}}), {0}, 0, 0, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (const int roll : test.rolls) {
            // Each call appends to the script, so the rolls are used in the order of the row.
            ve::Random::scriptInts({roll});
        }
        const CaseDraw::ReceivedInsects received = CaseDraw::drawForTile(test.data, *player_);
        // An insect that received nothing may have no entry in the map, which counts as 0 here.
        const auto bonusesOf = [&](const char* name) {
            const auto found = received.find(name);
            return found == received.end() ? 0 : found->second.bonuses;
        };
        EXPECT_EQ(bonusesOf("Bee"), test.bee);
        EXPECT_EQ(bonusesOf("Fly"), test.fly);
        EXPECT_EQ(bonusesOf("Beetle"), 0);
        EXPECT_EQ(ve::Random::scriptedIntsLeft(), test.rollsLeft);
        // Rolls left over by one row would otherwise be the first ones of the next.
        ve::Random::clearScript();
    }
}

// The first roll, 50, is held against the row's percents: ranFly 100 takes it for the usual
// insects, ranBonus 100 for the bonus insects, and with both at 0 it falls to the wasp. The second
// number picks a name within the chosen kind.
TEST_F(CaseDrawTest, RandomBoostersGoByTheirPercents) {
    struct Case {
        const char* name;
        int ranFly;
        int ranBonus;
        bool waspAtMaximum;
        // Summed over Fly and Mosquito, so the row does not depend on which of the two the pick of
        // 0 means.
        int usualGradeUps;
        int beeGradeUps;
        int waspGradeUps;
    };
    const std::vector<Case> cases = {
        {"all to the usual insects", 100, 0, false, 1, 0, 0},
        {"all to the bonus insects", 0, 100, false, 0, 1, 0},
        {"what is left goes to the wasp", 0, 0, false, 0, 0, 1},
        {"and is dropped while the wasp is at its maximum", 0, 0, true, 0, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The rows share one player and a booster raises grades for good, so each row starts again
        // from grade 1. That also keeps the names below the cap, which is twice the mean.
        player_->setInsectsGrades(1);
        player_->setInsectGrade("Wasp", test.waspAtMaximum ? 2 : 1);
        // With size 0 the bonus walk makes no roll, which leaves the first scripted number to the
        // booster.
        InsectsCaseData data = aCase(0, {});
        data.randomGradeBoosters = 1;
        data.ranFly = test.ranFly;
        data.ranBonus = test.ranBonus;
        ve::Random::scriptInts({50, 0});  // the booster's kind, then the pick
        const CaseDraw::ReceivedInsects received = CaseDraw::drawForTile(data, *player_);
        const auto gradeUpsOf = [&](const char* name) {
            const auto found = received.find(name);
            return found == received.end() ? 0 : found->second.gradeUps;
        };
        EXPECT_EQ(gradeUpsOf("Fly") + gradeUpsOf("Mosquito"), test.usualGradeUps);
        EXPECT_EQ(gradeUpsOf("Bee"), test.beeGradeUps);
        EXPECT_EQ(gradeUpsOf("Wasp"), test.waspGradeUps);
        // A grade-up of the wasp has to raise SafeWasp with it: the two are expected to hold the
        // same grade.
        if (test.waspGradeUps > 0) {
            EXPECT_EQ(player_->getInsectGrade("SafeWasp"), player_->getInsectGrade("Wasp"));
        }
        ve::Random::clearScript();
    }
}

TEST_F(CaseDrawTest, BoostersLapseOnceEveryNameIsAtTheCap) {
    // Without spread the cap is the mean grade: with equal grades no name is below it.
    boot(0);
    // The mean of 1 and 2 is 1.5, so only Fly is below the cap. One booster lifts it to 2, the
    // mean becomes 2 and the other four boosters find no name to raise.
    player_->setInsectGrade("Fly", 1);
    player_->setInsectGrade("Mosquito", 2);
    InsectsCaseData data = aCase(0, {});
    data.flyGradeBoosters = 5;
    ve::ScopedLogCapture log;
    const CaseDraw::ReceivedInsects received = CaseDraw::drawForTile(data, *player_);
    EXPECT_TRUE(log.contains("boosters lapse"));
    EXPECT_EQ(player_->getInsectGrade("Fly"), 2);
    EXPECT_EQ(player_->getInsectGrade("Mosquito"), 2);
    // Neither Mosquito nor a bonus insect may appear, since the case has size 0 and Mosquito was
    // at the cap from the start.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.at("Fly").gradeUps, 1);
}

// Each row buys the same case twice, once from the tile and once from the shop, and both ways must
// behave alike. Bought at 30 each, 100 nectar becomes 40; the other rows must leave nectar and
// file untouched.
TEST_F(CaseDrawTest, APurchaseSpendsOnlyWhenSomethingWasReceived) {
    struct Case {
        const char* name;
        InsectsCaseData data;
        int nectar;
        Outcome outcome;
        // The price of one purchase; the checks double it for the two.
        int spent;
        bool written;
    };
    // Selling at -10 would add nectar, so the row expects the amount to stay at 100.
    InsectsCaseData negative = aCase(1, {{"Bee", 5, 100}});
    negative.cost = -10;
    const std::vector<Case> cases = {
        {"bought", aCase(1, {{"Bee", 5, 100}}), 100, Outcome::Bought, 30, true},
        {"nothing drawable", aCase(1, {{"Beetle", 5, 100}}), 100, Outcome::NothingReceived, 0,
         false},
        {"not enough nectar", aCase(1, {{"Bee", 5, 100}}), 20, Outcome::NotEnoughNectar, 0, false},
        {"a negative cost is not sold", negative, 100, Outcome::NotSold, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        player_->setGameCurrency(static_cast<unsigned>(test.nectar));
        // Read anew in each row, because bees bought in an earlier row stay with the player.
        const unsigned beesBefore = player_->getAmountBonus("Bee");
        // Comes after the nectar is set, so that only writes made by the purchases are counted.
        world_.forgetWrites();
        // Both functions need the same signature, or the type of the list could not be deduced.
        for (const auto buy : {&CaseDraw::buyFromTile, &CaseDraw::buyFromShop}) {
            ve::Random::scriptInts({0});
            const CaseDraw::Purchase purchase = buy(test.data, *player_);
            EXPECT_EQ(purchase.outcome, test.outcome);
            ve::Random::clearScript();
        }
        EXPECT_EQ(player_->getGameCurrency(false), test.nectar - 2 * test.spent);
        EXPECT_EQ(world_.playerWrites() > 0, test.written);
        if (test.written) {
            // The file is read back to see that the payment and the two bees were both saved.
            const rapidjson::Document file = world_.playerDocument();
            EXPECT_EQ(json::getInt(file, "NumberGameCurrency"), test.nectar - 2 * test.spent);
            EXPECT_EQ(json::getInt(json::getObject(file, "AvailablePaidBonuses"), "Bee"),
                      static_cast<int>(beesBefore) + 2);
        }
    }
}

// Three usual insects span x from 23 to 177, 154 wide, so a lone one belongs at 23 + 77 = 100; a
// count of 0 gives the same place. Dividing by 3 gives the gap between four columns, and bonus
// index 5 lands in the second of them, at about 74.3.
TEST(InsectSummaryGridTest, OneUsualInsectStandsInTheMiddle) {
    // A static setting that another test may have changed; it is fixed here, although only x is
    // compared.
    Settings::offsetY = 0;
    EXPECT_FLOAT_EQ(InsectSummaryGrid::usualPlace(0, 1).x, 100);
    EXPECT_FLOAT_EQ(InsectSummaryGrid::usualPlace(0, 0).x, 100);
    EXPECT_FLOAT_EQ(InsectSummaryGrid::revealWaspPlace(1).x, 23 + 154.0f / 3);
    EXPECT_FLOAT_EQ(InsectSummaryGrid::revealWaspPlace(3).x, 23 + 154.0f / 2);
    EXPECT_FLOAT_EQ(InsectSummaryGrid::usualPlace(2, 3).x, 177);
    EXPECT_FLOAT_EQ(InsectSummaryGrid::bonusPlace(5).x, 23 + 154.0f / 3);
}

}  // namespace
