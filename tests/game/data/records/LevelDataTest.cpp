/*
 * Reads levels from JSON and checks the resulting rules: satiety, stars, available and starting
 * insects, and respawn settings. A table-driven test covers the one rule that joins several
 * members, where paid insects are removed from the available list depending on the respawn
 * probabilities and on the presence of wasps. The remaining tests check defaults, the sharing of
 * data between copies, and the search for a level by number in LevelsData.
 */
#include "game/data/records/LevelData.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/data/records/LevelsData.h"
#include "tests/game/DataTestSupport.h"

namespace {

using data_test::parse;

// Puts "$" behind the name of a paid insect, so that the paid and the free Beetle can be told
// apart in one plain list. The order of the level is kept, and the comparisons rely on it.
std::vector<std::string> availableNames(const LevelData& level) {
    std::vector<std::string> names;
    for (const AvailableInsectData& insect : level.availableInsects) {
        names.push_back(insect.name + (insect.paid ? "$" : ""));
    }
    return names;
}

TEST(LevelDataTest, ReadsTheRulesOfALevel) {
    const LevelData level(parse(R"({
        "Level": 4, "Nectar": 15, "StartingSatiety": 30, "MaxSatiety": 100, "MinSatiety": 0,
        "SatietySpeed": 1.5, "Plant": "Plant1", "Background": "jungle",
        "DrawFirstPlan": true, "DrawSecondPlan": 1, "DrawThirdPlan": false,
        "RecommendInsectsGrade": 2, "MaxInsectsGradeLevelMode": 3, "MaxInsectsGradeSprintMode": 5,
        "UseEnergySprintMode": true, "UseEnergyLevelMode": false, "NoteAchievementProgress": true,
        "MaxFreeBee": 2,
        "Stars": [{"Number": 3, "Time": 30, "Nectar": 5}, {"Number": 1, "Time": 90, "Nectar": 1},
                  {"Number": 7, "Time": 1}],
        "AvailableInsects": [{"Name": "Fly", "Subtype": 1, "ZOrder": 2.5,
                              "RespawnSize": "GameTime/10", "MaxGrade": 3, "Paid": false}],
        "StartInsects": [{"Order": 2, "Name": "Fly", "Subtype": 1, "Paid": false},
                         {"Order": 1, "Name": "Random", "Subtype": 9,
                          "PossibleInsects": {"Fly": 1, "Bee": 0, "Fly": 5}}],
        "RespawnSettings": {
            "Timers": {"UsualInsects": ["1", "2"], "PaidBonuses": ["10", "GameTime"]},
            "ProbabilityRespawnNewInsect": {"UsualInsects": ["1", "0.5"],
                                            "PaidBonuses": ["0"]}}})"));
    EXPECT_EQ(level.level, 4u);
    EXPECT_EQ(level.nectar, 15);
    EXPECT_EQ(level.startingSatiety, 30);
    EXPECT_EQ(level.maxSatiety, 100);
    EXPECT_FLOAT_EQ(level.satietySpeed, 1.5f);
    EXPECT_EQ(level.plant, "Plant1");
    EXPECT_EQ(level.background, "jungle");
    EXPECT_TRUE(level.drawFirstPlan);
    EXPECT_FALSE(level.drawSecondPlan);  // only the literal true counts
    EXPECT_FALSE(level.drawFourthPlan);
    EXPECT_EQ(level.maxInsectsGradeLevelMode, 3);
    EXPECT_EQ(level.maxInsectsGradeSprintMode, 5);
    EXPECT_TRUE(level.useEnergySprintMode);
    EXPECT_TRUE(level.noteAchievementProgress);
    EXPECT_TRUE(level.limitsFreeBee);
    // Stars are placed by their Number and not by their position in the file. Number 3 comes first
    // in the data but lands in slot 2, and number 7 fits none of the three slots and is ignored.
    EXPECT_EQ(level.stars[0].number, 1);
    EXPECT_FLOAT_EQ(level.stars[0].time, 90.0f);
    EXPECT_EQ(level.stars[1].number, 0);  // slot 2 not given stays 0
    EXPECT_FLOAT_EQ(level.stars[2].nectar, 5.0f);
    ASSERT_EQ(level.availableInsects.size(), 1u);
    // Respawn sizes, timers and probabilities stay as text, because they may be expressions such
    // as "GameTime/10".
    EXPECT_EQ(level.availableInsects[0].respawnSize, "GameTime/10");
    EXPECT_FLOAT_EQ(level.availableInsects[0].zOrder, 2.5f);
    EXPECT_EQ(level.availableInsects[0].maxGrade, 3);
    ASSERT_EQ(level.startInsects.size(), 2u);
    EXPECT_EQ(*level.startInsects[0].order, 2);
    EXPECT_EQ(level.startInsects[0].subtype, 1u);
    // A null pointer marks a start insect with a fixed name, so callers must test it before use.
    EXPECT_EQ(level.startInsects[0].possibleInsects, nullptr);
    EXPECT_EQ(level.startInsects[1].subtype, 0u);  // "PossibleInsects" given: "Subtype" ignored
    ASSERT_NE(level.startInsects[1].possibleInsects, nullptr);
    EXPECT_EQ(level.startInsects[1].possibleInsects->at("Fly"), 1);  // repeated name: first
    EXPECT_EQ(level.respawnSettings.getTimer(InsectType::PaidBonus).max, "GameTime");
    // A type without a timer in the data gives empty texts and does not fail.
    EXPECT_EQ(level.respawnSettings.getTimer(InsectType::Agressive).min, "");
    EXPECT_EQ(level.respawnSettings.getProbabilities().at(InsectType::Usual),
              (std::vector<std::string>{"1", "0.5"}));
    // The only probability for paid bonuses is "0", so the level counts as having none even though
    // a timer for them is given.
    EXPECT_FALSE(level.hasPaidBonuses);
}

TEST(LevelDataTest, AnEmptyLevelReadsAsDefaults) {
    const LevelData level(parse("{}"));
    EXPECT_EQ(level.level, 0u);
    EXPECT_TRUE(level.plant.empty());
    EXPECT_FALSE(level.hasPaidBonuses);  // an empty probability list counts as "0"
    EXPECT_FALSE(level.limitsFreeBee);
    EXPECT_TRUE(level.availableInsects.empty());
    EXPECT_EQ(level.stars[2].number, 0);
    EXPECT_EQ(level.respawnSettings.getTimer(InsectType::Usual).min, "");
    // With no list in the data the first probability is the text "0", so callers always get
    // something to evaluate.
    EXPECT_EQ(level.respawnSettings.getFirstProbability(InsectType::Usual), "0");
}

TEST(LevelDataTest, MaxFreeBeeOfZeroMeansNoLimit) {
    EXPECT_FALSE(LevelData(parse(R"({"MaxFreeBee": 0})")).limitsFreeBee);
    EXPECT_TRUE(LevelData(parse(R"({"MaxFreeBee": 2})")).limitsFreeBee);
}

// The paid beetle and colibri work against wasps: where wasps never come they are not offered.
TEST(LevelDataTest, PaidBonusRule) {
    // %WASP% is a placeholder inside the array. Each row replaces it with a Wasp element or with
    // nothing.
    const std::string insects = R"("AvailableInsects": [
        {"Name": "Fly"}, {"Name": "Beetle", "Paid": true}, {"Name": "Beetle"},
        {"Name": "Colibri", "Paid": true}, {"Name": "Ladybug", "Paid": true} %WASP%])";
    // The rule looks at the first probability of each list. With ["0", "1"] the level has no paid
    // bonuses, and then nothing is removed even though no wasp is there. With "0.1" the paid
    // Beetle and Colibri stay only if Wasp is listed and its own first probability is not "0", so
    // a listed wasp with "0" does not save them. The free Beetle and the paid Ladybug stay in
    // every row.
    const struct {
        const char* name;
        bool wasp;
        const char* paidProbabilities;
        const char* waspProbabilities;
        bool hasPaidBonuses;
        std::vector<std::string> kept;
    } table[] = {
        {"no paid bonuses",
         false,
         R"(["0", "1"])",
         R"(["1"])",
         false,
         {"Fly", "Beetle$", "Beetle", "Colibri$", "Ladybug$"}},
        {"empty paid list counts as 0",
         false,
         "[]",
         R"(["1"])",
         false,
         {"Fly", "Beetle$", "Beetle", "Colibri$", "Ladybug$"}},
        {"paid bonuses, no wasp",
         false,
         R"(["0.1"])",
         R"(["1"])",
         true,
         {"Fly", "Beetle", "Ladybug$"}},
        {"paid bonuses, wasp that never spawns",
         true,
         R"(["0.1"])",
         R"(["0"])",
         true,
         {"Fly", "Beetle", "Ladybug$", "Wasp"}},
        {"paid bonuses and wasps",
         true,
         R"(["0.1"])",
         R"(["0.2"])",
         true,
         {"Fly", "Beetle$", "Beetle", "Colibri$", "Ladybug$", "Wasp"}},
    };
    for (const auto& row : table) {
        std::string json = "{" + insects + R"(, "RespawnSettings": {"ProbabilityRespawnNewInsect":
            {"PaidBonuses": )" +
                           row.paidProbabilities + R"(, "AgressiveInsects": )" +
                           row.waspProbabilities + "}}}";
        // The 6 is the length of %WASP%. The replacement brings its own leading comma, so the
        // array stays valid JSON in both cases.
        json.replace(json.find("%WASP%"), 6, row.wasp ? R"(, {"Name": "Wasp"})" : "");
        const LevelData level(parse(json));
        EXPECT_EQ(level.hasPaidBonuses, row.hasPaidBonuses) << row.name;
        EXPECT_EQ(availableNames(level), row.kept) << row.name;
    }
}

TEST(LevelDataTest, CopiesShareTheRespawnSettingsAndStartInsectCells) {
    const LevelData level(parse(R"({"StartInsects": [{"Order": 1, "Name": "Fly"}],
        "RespawnSettings": {"Timers": {"UsualInsects": ["1", "2"]}}})"));
    const LevelData copy = level;
    // Equal addresses mean that the copy refers to the same timers and has not duplicated them.
    EXPECT_EQ(&copy.respawnSettings.getTimers(), &level.respawnSettings.getTimers());
    EXPECT_EQ(copy.startInsects[0].name.get(), level.startInsects[0].name.get());
    const LevelData none;
    // A default level must be readable too: its timers and name cells exist and are merely empty.
    EXPECT_TRUE(none.respawnSettings.getTimers().empty());
    EXPECT_EQ(*none.plantSettings.name, "");
    EXPECT_EQ(*StartInsectData().name, "");
}

TEST(LevelsDataTest, KeepsFileOrderAndTheHighestLevel) {
    LevelsData levels;
    ve::ScopedLogCapture log;
    // The highest number is neither first nor last in the file, and it appears twice. This
    // separates the maximum from the last level read, and shows that repeated numbers are all kept
    // in the list.
    levels.readDocument(parse(R"([{"Level": 2}, {"Level": 7}, {"Level": 3}, {"Level": 7,
                                   "Nectar": 1}])"));
    ASSERT_EQ(levels.getLevels().size(), 4u);
    EXPECT_EQ(levels.getLevels()[1].level, 7u);
    EXPECT_EQ(levels.getMaxLevel(), 7u);
    // Only the second level 7 has nectar 1, so a value of 0 identifies the first one.
    EXPECT_EQ(levels.find(7)->nectar, 0);  // the first level of a number is found
    EXPECT_EQ(levels.find(5), nullptr);
    EXPECT_TRUE(log.contains("PRELOAD level data 3 - begin"));
    EXPECT_TRUE(log.contains("PRELOAD level data 3 - end"));
}

}  // namespace
