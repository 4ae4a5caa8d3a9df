/*
 * Loads insect kinds, their buffs, sounds and fly patterns, and the grades of each insect, then
 * checks the lookups built on them. The fixture reads one shared document before each test, so
 * most tests only query the resulting InsectsSettings, while a few build a single InsectSettings
 * with a type of their own choosing. Much of the checking concerns bonuses, since one Bonus
 * element in the data yields both a free and a paid kind. Repeated names, unknown names and
 * missing members are covered along the way.
 */
#include "game/data/records/InsectSettings.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/records/InsectsGradesData.h"
#include "game/data/records/InsectsSettings.h"
#include "tests/game/DataTestSupport.h"

namespace {

using data_test::parse;

// The elements differ on purpose: the bonus gives its name as "InsectName" where the others use
// "Name", two members repeat "Zigzag" with different values, and the last element has a type that
// is not recognised.
constexpr const char* kInsects = R"([
    {"Type": "Usual", "Name": "Fly", "Subtype": 1, "Speed": 2.5, "Height": 40,
     "CaloriesFactor": 1.5, "ScoreFactor": 2, "ArrivalSoundDelay": 0.3,
     "FreeFlyTime": ["5", "GameTime+1"], "FreeRespawnDelay": ["1", "2"],
     "PaidFlyTime": ["90", "91"], "DebugColorMask": [255, 128, 0],
     "FlyPatterns": {"Zigzag": 0.7, "Zigzag": 0.1, "Circle": 0.3},
     "Sounds": {"Die": "fly_die.wav", "Arrival": "fly_in.wav", "Buzz": "buzz.wav"},
     "GAFFile": "fly.gaf"},
    {"Type": "Agressive", "Name": "Wasp", "Subtype": 0},
    {"Type": "Bonus", "InsectName": "Beetle", "Subtype": 2,
     "FreeFlyTime": ["3", "4"], "FreeRespawnDelay": ["10", "11"],
     "PaidFlyTime": ["30", "40"], "PaidRespawnDelay": ["100", "110"],
     "Buffs": [{"Name": "SlowMotion", "Parameters": {"Time": 5, "Factor": 0.5, "Pattern": "p"}},
               {"Name": "NoSuchBuff"}]},
    {"Type": "Butterfly", "Name": "Skipped"}
])";

// GoogleTest makes a new fixture object for each test, so insects always starts empty. The Cache
// outlives that object, which is why it is reset on both sides of a test.
class InsectsSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Cache::reset();
        // The reset above has to come first, so that the document is read against an empty Cache.
        insects.initWithDocument(parse(kInsects));
    }
    void TearDown() override { Cache::reset(); }

    InsectsSettings insects;
};

TEST_F(InsectsSettingsTest, ReadsOneKindWithItsConversions) {
    const InsectSettings* fly = insects.getInsectSettings("Fly", 1);
    ASSERT_NE(fly, nullptr);
    EXPECT_EQ(*fly->type, InsectType::Usual);
    EXPECT_FLOAT_EQ(*fly->speed, 2.5f);
    EXPECT_FLOAT_EQ(*fly->height, 40.0f);
    EXPECT_FLOAT_EQ(fly->caloriesFactor, 1.5f);
    EXPECT_FLOAT_EQ(fly->scoreFactor, 2.0f);
    EXPECT_FLOAT_EQ(fly->arrivalSoundDelay, 0.3f);
    // The element gives both free and paid times. A Usual insect takes the free ones, and the
    // texts are kept as written, with "GameTime+1" not evaluated here.
    EXPECT_EQ(fly->flyTime, (StringInterval{"5", "GameTime+1"}));  // the free member
    EXPECT_EQ(fly->respawnDelay, (StringInterval{"1", "2"}));
    EXPECT_EQ(*fly->debugColorMask, (DataColor3B{255, 128, 0}));
    EXPECT_DOUBLE_EQ(fly->flyPatterns->at("Zigzag"), 0.7);  // a repeated pattern keeps the first
    EXPECT_DOUBLE_EQ(fly->flyPatterns->at("Circle"), 0.3);
    EXPECT_EQ(fly->sounds.at("die"), "fly_die.wav");  // bare names, under the shared keys
    EXPECT_EQ(fly->sounds.at("arrive"), "fly_in.wav");
    EXPECT_EQ(fly->sounds.at("Buzz"), "buzz.wav");  // any other name under itself
    EXPECT_EQ(fly->sett.gafFile, "fly.gaf");
}

TEST_F(InsectsSettingsTest, SoundMembersMapToTheSharedKeys) {
    // The keys follow no single rule: "Arrival" becomes "arrive" and "FinishSlowMotion" becomes
    // "normalize_slow_motion". Each pair therefore needs its own row, and the last row shows that
    // an unlisted name passes through unchanged.
    const std::pair<const char*, const char*> table[] = {
        {"Die", "die"},
        {"Arrival", "arrive"},
        {"WaspFright", "fright_sound"},
        {"SafeWaspArrive", "safe_arrive_sound"},
        {"SafeWaspDie", "safe_die_sound"},
        {"SmileWasp", "smile_sound"},
        {"CannibalActivation", "activation_sound"},
        {"CannibalFed", "fed_sound"},
        {"FinishSlowMotion", "normalize_slow_motion"},
        {"FastJump", "fast_jump"},
        {"CoupleAppeared", "couple_appeared"},
        {"Other", "Other"},
    };
    for (const auto& [member, key] : table) {
        EXPECT_EQ(InsectSettings::soundKey(member), key) << member;
    }
}

TEST_F(InsectsSettingsTest, AnEmptyKindReadsAsDefaults) {
    // The type comes from the caller and not from the JSON, so even an empty object yields a
    // PaidBonus.
    const InsectSettings insect(parse("{}"), InsectType::PaidBonus);
    EXPECT_EQ(*insect.type, InsectType::PaidBonus);
    EXPECT_EQ(*insect.name, "");
    EXPECT_EQ(*insect.speed, 0.0f);
    EXPECT_EQ(insect.subtype, 0u);
    EXPECT_EQ(insect.flyTime, (StringInterval{"", ""}));
    EXPECT_EQ(insect.respawnDelay, (StringInterval{"", ""}));
    EXPECT_TRUE(insect.flyPatterns->empty());
    EXPECT_EQ(*insect.debugColorMask, (DataColor3B{0, 0, 0}));
    EXPECT_TRUE(insect.sounds.empty());
    EXPECT_TRUE(insect.buffs.empty());
    EXPECT_EQ(insect.arrivalSoundDelay, 0.0f);
}

TEST_F(InsectsSettingsTest, ARepeatedSoundKeyKeepsTheFirstFile) {
    const InsectSettings insect(
        parse(R"({"Name": "Fly", "Sounds": {"Die": "first.wav", "Die": "second.wav"}})"),
        InsectType::Usual);
    // Both members map to the key "die", and the second is ignored. The objects map of AObjectSett
    // does the opposite and keeps the last value.
    EXPECT_EQ(insect.sounds.at("die"), "first.wav");
}

TEST_F(InsectsSettingsTest, ABonusIsListedAsPaidAndFreeWithTheirOwnTimes) {
    // Both kinds share name and subtype, so only the type tells them apart. The lookup must take
    // it as an argument.
    const InsectSettings* free = insects.getInsectSettings(InsectType::FreeBonus, "Beetle", 2);
    const InsectSettings* paid = insects.getInsectSettings(InsectType::PaidBonus, "Beetle", 2);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(paid, nullptr);
    // The free kind takes FreeFlyTime and FreeRespawnDelay, the paid kind PaidFlyTime and
    // PaidRespawnDelay. All four intervals differ in the data, so a mix-up cannot pass.
    EXPECT_EQ(free->flyTime, (StringInterval{"3", "4"}));
    EXPECT_EQ(free->respawnDelay, (StringInterval{"10", "11"}));
    EXPECT_EQ(paid->flyTime, (StringInterval{"30", "40"}));
    EXPECT_EQ(paid->respawnDelay, (StringInterval{"100", "110"}));
    EXPECT_EQ(insects.getInsectType("Beetle"), InsectType::FreeBonus);  // free comes first
    ASSERT_EQ(paid->buffs.size(), 2u);
    EXPECT_EQ(paid->buffs[0].type, BuffType::SlowMotion);
    // Parameters are sorted by their JSON type: the number 0.5 goes to floatParameters and the
    // text "p" to stringParameters.
    EXPECT_FLOAT_EQ(paid->buffs[0].floatParameters.at("Factor"), 0.5f);
    EXPECT_EQ(paid->buffs[0].stringParameters.at("Pattern"), "p");
    // An unknown buff name is kept as an entry of type None, so the list is as long as the one in
    // the data. Code that walks it has to expect None.
    EXPECT_EQ(paid->buffs[1].type, BuffType::None);
}

TEST_F(InsectsSettingsTest, LookupsByTypeNameAndSubtype) {
    EXPECT_EQ(insects.getInsectType("Fly"), InsectType::Usual);
    EXPECT_EQ(insects.getInsectType("Wasp"), InsectType::Agressive);
    // "Butterfly" is no known type, so its element is left out and the name is unknown to every
    // lookup here.
    EXPECT_EQ(insects.getInsectType("Skipped"), InsectType::None);
    // Name and subtype must both match: Fly exists only with subtype 1.
    EXPECT_EQ(insects.getInsectSettings("Fly", 2), nullptr);
    // Beetle is stored as a free and as a paid kind but appears once in this list.
    EXPECT_EQ(insects.getAllInsectsNames(), (std::vector<std::string>{"Fly", "Wasp", "Beetle"}));
    EXPECT_EQ(insects.getInsectsNames(InsectType::PaidBonus), (std::vector<std::string>{"Beetle"}));
    EXPECT_TRUE(insects.getInsectsNames(InsectType::None).empty());
}

TEST_F(InsectsSettingsTest, ANameOnlyPaidIsFoundOnlyAmongThePaidBonuses) {
    // Reading a Bonus element always gives a free kind too, so a kind that is only paid has to be
    // added by hand.
    InsectsSettings paidOnly;
    InsectSettings colibri(parse(R"({"Name": "Colibri", "Subtype": 0})"), InsectType::PaidBonus);
    paidOnly.addInsectSettings(colibri);
    // The lookup without a type does not search the paid bonuses. A caller that wants one must
    // name PaidBonus.
    EXPECT_EQ(paidOnly.getInsectSettings("Colibri", 0), nullptr);
    EXPECT_NE(paidOnly.getInsectSettings(InsectType::PaidBonus, "Colibri", 0), nullptr);
}

TEST_F(InsectsSettingsTest, CopiesShareTheirCellsAndDefaultsHoldUsableCells) {
    const InsectSettings* fly = insects.getInsectSettings("Fly", 1);
    ASSERT_NE(fly, nullptr);
    const InsectSettings copy = *fly;
    // The same pointers show that the copy shares its cells with the original, so a write through
    // one would be seen through the other.
    EXPECT_EQ(copy.name.get(), fly->name.get());
    EXPECT_EQ(copy.flyPatterns.get(), fly->flyPatterns.get());
    const InsectSettings none;
    EXPECT_EQ(*none.name, "");
    EXPECT_EQ(*none.type, InsectType::None);
    EXPECT_TRUE(none.flyPatterns->empty());
    EXPECT_EQ(*none.speed, 0.0f);
}

TEST_F(InsectsSettingsTest, LogsItsPreloadLines) {
    ve::ScopedLogCapture log;
    // The fixture has already read the document before the capture starts, so it is read again
    // into a second object to get the lines logged.
    InsectsSettings reread;
    reread.initWithDocument(parse(kInsects));
    EXPECT_TRUE(log.contains("PRELOAD insect settings Fly - begin"));
    EXPECT_TRUE(log.contains("PRELOAD insect settings Zigzag pattern name - begin"));
    EXPECT_TRUE(log.contains("PRELOAD insect settings buff 1 - end"));
    EXPECT_TRUE(log.contains("PRELOAD insect settings Beetle - end"));
}

TEST(InsectsGradesDataTest, MaxGradeCountsTheDistinctGrades) {
    InsectsGradesData grades;
    ve::ScopedLogCapture log;
    grades.readDocument(parse(R"([
        {"Insect": "Fly", "Grades": [{"Grade": 1, "Calories": 10, "Score": 5},
                                     {"Grade": 2, "Calories": 20, "Score": 6},
                                     {"Grade": 2, "Calories": 99, "Score": 99},
                                     {"Grade": 3, "Calories": 30, "Score": 7}]},
        {"Insect": "Bee", "Grades": [{"Grade": 0}, {"Grade": 1}, {"Grade": 2}, {"Grade": 3}]},
        {"Insect": "Fly", "Grades": [{"Grade": 1, "Calories": 1000}]}])"));
    // Four grade elements give 3, because grade 2 is repeated and counts once.
    EXPECT_EQ(grades.getMaxGrade("Fly"), 3u);
    EXPECT_EQ(grades.getMaxGrade("Bee"), 4u);  // 0, 1, 2, 3: the count, not the largest
    EXPECT_EQ(grades.getMaxGrade("Moth"), 0u);
    const InsectBasicGradeData* two = grades.getGradeConst("Fly", 2);
    // The assertion ends the test on null, before the next line dereferences the pointer.
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two->calories, 20.0f);  // a repeated grade keeps the first
    EXPECT_FLOAT_EQ(grades.getGradeConst("Fly", 1)->calories, 10.0f);  // a repeated insect too
    EXPECT_EQ(grades.getGradeConst("Fly", 4), nullptr);
    EXPECT_EQ(grades.getGradeConst("Moth", 1), nullptr);
    EXPECT_TRUE(log.contains("PRELOAD insect grade Bee - begin"));
    EXPECT_TRUE(log.contains("PRELOAD insect grade 3- begin"));
    EXPECT_TRUE(log.contains("PRELOAD insect grade 3- end"));
    EXPECT_TRUE(log.contains("PRELOAD insect grade Bee - end"));
}

}  // namespace
