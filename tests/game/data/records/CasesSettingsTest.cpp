/*
 * Reads insect cases and currency packs from JSON into CasesSettings and checks both ways of
 * reaching them: the map keyed by type and the named slots such as getBox and getCoin. The two
 * treat a repeated type differently, so each is checked on its own. Further tests cover
 * assignment, a settings file that cannot be found, and negative numbers.
 */
#include "game/data/records/CasesSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/game/DataTestSupport.h"
#include "tests/support/TestFolder.h"

namespace {

using data_test::parse;

// The two Box elements differ in cost, 100 against 200, so a test can tell which of them the map
// or the slot has kept.
constexpr const char* kCases = R"({
    "InsectsCases": [
        {"Type": "Box", "Cost": 100, "Size": 3, "FlyGradeBoosters": 1, "BonusGradeBoosters": 2,
         "AgressiveGradeBoosters": 3, "RandomGradeBoosters": 4, "RanFly": 5, "RanBonus": 6,
         "RanAgressive": 7,
         "Bonuses": [{"Name": "Beetle", "MaxAmount": 2, "Probability": 40},
                     {"Name": "Colibri", "MaxAmount": 1, "Probability": 0}]},
        {"Type": "Box", "Cost": 200},
        {"Type": "Crate", "Cost": 5}],
    "GCCases": [{"Type": "Coin", "Currency": 100.9, "Cost": 2.5},
                {"Type": "Chest", "Currency": 5000, "Cost": 20}]})";

TEST(CasesSettingsTest, ReadsCasesAndPacksIntoTheirMapsAndSlots) {
    CasesSettings cases;
    ve::ScopedLogCapture log;
    cases.readDocument(parse(kCases));
    const InsectsCaseData& box = cases.getInsectsCases().at("Box");
    EXPECT_EQ(box.cost, 100);  // the map keeps the first of a repeated type
    EXPECT_EQ(box.size, 3);
    EXPECT_EQ(box.flyGradeBoosters, 1);
    EXPECT_EQ(box.bonusGradeBoosters, 2);
    EXPECT_EQ(box.agressiveGradeBoosters, 3);
    EXPECT_EQ(box.randomGradeBoosters, 4);
    EXPECT_EQ(box.ranFly, 5);
    EXPECT_EQ(box.ranBonus, 6);
    EXPECT_EQ(box.ranAgressive, 7);
    ASSERT_EQ(box.bonuses.size(), 1u);  // a bonus of probability 0 is not kept
    EXPECT_EQ(box.bonuses[0].name, "Beetle");
    EXPECT_EQ(box.bonuses[0].probability, 40);
    EXPECT_EQ(cases.getBox().cost, 200);                     // the slot keeps the last
    EXPECT_TRUE(cases.getInsectsCases().contains("Crate"));  // in the map, in no slot
    // The data has no case for this slot, so it stays at its zero default and reading it is still
    // valid. The wallet below is the same.
    EXPECT_EQ(cases.getHandful().cost, 0);
    EXPECT_EQ(cases.getCoin().currency, 100u);  // truncated
    EXPECT_EQ(cases.getCoin().cost, 2u);
    EXPECT_EQ(cases.getChest().currency, 5000u);
    EXPECT_EQ(cases.getWallet().currency, 0u);
    EXPECT_TRUE(log.contains("PRELOAD insect case settings 0 - begin"));
    EXPECT_TRUE(log.contains("PRELOAD insect case settings type: Box"));
    EXPECT_TRUE(log.contains("PRELOAD insect  settings bonuses 1 - begin"));
    EXPECT_EQ(log.count("PRELOAD  insect case settings bonuses"), 1u);
    EXPECT_TRUE(log.contains("PRELOAD gc case settings type: Chest"));
}

TEST(CasesSettingsTest, AssignmentCopiesCasesAndSlots) {
    CasesSettings source;
    source.readDocument(parse(kCases));
    CasesSettings copy;
    copy = source;
    EXPECT_EQ(copy.getBox().cost, 200);
    // Three elements give two entries, because both Box elements share one key.
    EXPECT_EQ(copy.getInsectsCases().size(), 2u);
    // Self-assignment must leave the contents alone. An operator that cleared its target before
    // copying would lose both packs here.
    copy = copy;
    EXPECT_EQ(copy.getNectarCases().size(), 2u);
}

TEST(CasesSettingsTest, AnUnreadableFileReportsFailureAndLeavesTheCasesEmpty) {
    ve::FileUtils::resetInstance();
    const auto folder = test_support::freshTestFolder();
    std::filesystem::create_directories(folder / "Settings");
    // The only search path is a fresh folder whose Settings directory is empty, so preload finds
    // nothing to read. The FileUtils singleton is reset before and after, or this search path
    // would reach later tests.
    ve::FileUtils::getInstance()->setSearchPaths({folder.string()});
    CasesSettings cases;
    EXPECT_FALSE(cases.preload());
    EXPECT_TRUE(cases.getInsectsCases().empty());
    std::filesystem::remove_all(folder);
    ve::FileUtils::resetInstance();
}

}  // namespace

namespace {

TEST(CasesSettingsTest, NegativeCountsReadAsZero) {
    CasesSettings cases;
    ve::ScopedLogCapture log;
    cases.readDocument(parse(R"({"InsectsCases": [{"Type": "Bank", "Cost": -5, "Size": -2,
        "FlyGradeBoosters": -1, "BonusGradeBoosters": -1, "AgressiveGradeBoosters": -1,
        "RandomGradeBoosters": -9,
        "Bonuses": [{"Name": "Bee", "MaxAmount": -3, "Probability": 40}]}]})"));
    const InsectsCaseData& bank = cases.getBank();
    EXPECT_EQ(bank.size, 0);
    // The inputs add up to -12 (-1, -1, -1 and -9), so a sum of 0 shows that they were not stored
    // as given.
    EXPECT_EQ(bank.flyGradeBoosters + bank.bonusGradeBoosters + bank.agressiveGradeBoosters +
                  bank.randomGradeBoosters,
              0);
    // A negative MaxAmount does not drop the bonus, as a probability of 0 does. The bonus stays in
    // the list with an amount of 0.
    ASSERT_EQ(bank.bonuses.size(), 1u);
    EXPECT_EQ(bank.bonuses[0].maxAmount, 0);
    EXPECT_EQ(bank.cost, -5) << "a negative cost stays, and the case is not sold";
    EXPECT_TRUE(log.contains("negative Size"));
}

}  // namespace
