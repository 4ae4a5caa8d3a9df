/*
 * Checks the record of one session: what it counts as insects are added, how it cuts and clamps
 * its time, and what it writes as JSON. The tests fill the statistics by hand through setters,
 * public fields and addInsect(), then read the getters or the two JSON values. The insect tests
 * use the gameplay fixture and move to level 6, while the time tests need neither. JSON members
 * are mostly read by position, so their order is part of what is checked.
 */
#include "game/gameplay/session/GameSessionStatistics.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/gameplay/insects/AgressiveInsect.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

class GameSessionStatisticsTest : public gameplay_test::GameplayFixture {};

TEST_F(GameSessionStatisticsTest, CountsEatenInsectsByKindAndOnlyPositiveCalories) {
    level_ = Cache::setCurrentLevel(6);
    GameSessionStatistics statistics;
    // The entry for a kind exists before any insect is added, so a kind that was never eaten can
    // still be listed with 0.
    EXPECT_EQ(statistics.getEatenInsects().count("Fly"), 1u);
    Insect* fly = addInsect("Fly", 1);
    fly->setCalories(7.5f);
    fly->setScores(3);
    const InsectSettings* waspSettings =
        level_->insectsSettings.getInsectSettings(InsectType::Agressive, "Wasp", 1);
    // The wasp is made directly instead of through addInsect(), so this reference is what the test
    // holds it by.
    ve::RefPtr<AgressiveInsect> wasp = AgressiveInsect::create(*waspSettings, 2, true);
    wasp->setCalories(-20);
    statistics.addInsect(fly, true);
    statistics.addInsect(wasp.get(), true);
    // The second argument says whether the insect was eaten. This fly joins the list but none of
    // the eaten counts: three entries, two eaten.
    statistics.addInsect(fly, false);
    EXPECT_EQ(statistics.getNumberInsectsEaten(), 2);
    EXPECT_EQ(statistics.getNumberUsualInsectsEaten(), 1);
    EXPECT_EQ(statistics.getNumberWaspsEaten(), 1);
    // The fly's 7.5 is cut to 7 and the wasp's -20 is left out of the total; the entry for its
    // kind below still keeps the sign.
    EXPECT_EQ(statistics.getCalories(), 7u);
    EXPECT_EQ(statistics.getEatenInsects().at("Wasp").calories, -20);
    EXPECT_EQ(statistics.getEatenInsects().at("Fly").scores, 3);
    ASSERT_EQ(statistics.getInsectStatistics().size(), 3u);
    EXPECT_EQ(statistics.getInsectStatistics()[1].type, "Agressive");
    EXPECT_FALSE(statistics.getInsectStatistics()[2].eaten);
    EXPECT_FLOAT_EQ(statistics.getInsectStatistics()[2].percentInZone, 0);
}

TEST_F(GameSessionStatisticsTest, OnlyAnEatenCurrencyBonusAddsNectar) {
    level_ = Cache::setCurrentLevel(6);
    GameSessionStatistics statistics;
    Insect* bee = addInsect("Bee", 1);
    ASSERT_EQ(bee->getBuffType(), BuffType::UpGameCurrency);
    // Taken from the bee's own settings, so a change of the bonus size in the content does not
    // break the test; at() throws if the parameter is missing.
    const float size = bee->getBuffsSettings().front().floatParameters.at("UpGameCurrencySize");
    statistics.addInsect(bee, true);  // flew away: its own mark says not eaten
    EXPECT_FLOAT_EQ(statistics.getRecievedNectarByBonus(), 0);
    // This sets the insect's own mark. The first addInsect() also passed true and still gave no
    // nectar, so both the argument and the mark have to say eaten.
    bee->die(true, true);
    statistics.addInsect(bee, true);
    EXPECT_FLOAT_EQ(statistics.getRecievedNectarByBonus(), size);
}

TEST_F(GameSessionStatisticsTest, WritesTheSummaryAndTheInsectListAsJson) {
    level_ = Cache::setCurrentLevel(6);
    GameSessionStatistics statistics;
    statistics.setLevel(6);
    statistics.setTime(75.25f);
    statistics.setScores(120);
    statistics.startingSatiety = 30;
    statistics.satietySpeed = 2;
    statistics.maxReachedSatiety = 87.456f;
    statistics.throws = 5;
    statistics.misses = 2;
    statistics.multiAte = 1;
    statistics.throwZonePercent = 40;
    statistics.setForceStopped(true);
    Insect* fly = addInsect("Fly", 1);
    statistics.addInsect(fly, true);
    statistics.addInsect(fly, false);
    // The document's allocator owns the memory of both JSON values, so the document has to outlive
    // them.
    rapidjson::Document document;
    const rapidjson::Value session = statistics.getSessionsJsonValue(document.GetAllocator());
    const std::vector<std::string>& names = Cache::getInsectsSettings()->getAllInsectsNames();
    // Fourteen fixed members come first, then one for each insect name, then one for a session the
    // player left.
    ASSERT_EQ(session.MemberCount(), 14 + names.size() + 1);
    auto member = [&session](size_t index) { return session.MemberBegin() + index; };
    // "Номер сессии" and "Игрок вышел" in Windows-1251.
    EXPECT_STREQ(member(0)->name.GetString(), "\xcd\xee\xec\xe5\xf0 \xf1\xe5\xf1\xf1\xe8\xe8");
    EXPECT_EQ(member(0)->value.GetUint(), 0u);
    EXPECT_EQ(member(1)->value.GetUint(), 6u);
    EXPECT_EQ(member(2)->value.GetString(), statistics.startDateTime);
    EXPECT_STREQ(member(4)->value.GetString(), "01:15.250");
    EXPECT_EQ(member(5)->value.GetInt(), 120);
    EXPECT_DOUBLE_EQ(member(6)->value.GetDouble(), 30);
    EXPECT_DOUBLE_EQ(member(7)->value.GetDouble(), 2);
    // The value is cut to hundredths, not rounded: 87.456 becomes 87.45 and not 87.46.
    EXPECT_NEAR(member(8)->value.GetDouble(), 87.45, 1e-9);
    EXPECT_EQ(member(9)->value.GetInt(), Cache::getLevelData(6).maxSatiety);
    EXPECT_EQ(member(10)->value.GetUint(), 5u);
    EXPECT_EQ(member(11)->value.GetUint(), 2u);
    EXPECT_EQ(member(12)->value.GetUint(), 1u);
    EXPECT_EQ(member(13)->value.GetUint(), 40u);
    for (size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(member(14 + index)->name.GetString(), names[index]);
        // Two flies were added but one was eaten, so the count is 1; the names of insects that
        // were not eaten are written with 0.
        EXPECT_EQ(member(14 + index)->value.GetInt(), names[index] == "Fly" ? 1 : 0);
    }
    EXPECT_STREQ(member(14 + names.size())->name.GetString(),
                 "\xc8\xe3\xf0\xee\xea \xe2\xfb\xf8\xe5\xeb");
    EXPECT_STREQ(member(14 + names.size())->value.GetString(), "\xc4\xe0");

    const rapidjson::Value insects = statistics.getInsectsJsonValue(document.GetAllocator());
    ASSERT_EQ(insects.MemberCount(), 3u);
    EXPECT_EQ(insects.MemberBegin()->value.GetUint(), 0u);
    EXPECT_EQ((insects.MemberBegin() + 1)->value.GetUint(), 6u);
    const rapidjson::Value& list = insects["Insects"];
    // Unlike the counts in the summary, this list also holds the fly that was not eaten.
    ASSERT_EQ(list.Size(), 2u);
    ASSERT_EQ(list[0].MemberCount(), 5u);
    EXPECT_STREQ(list[0].MemberBegin()->value.GetString(), "Fly");
    EXPECT_STREQ((list[0].MemberBegin() + 1)->value.GetString(), "Usual");
    EXPECT_TRUE((list[0].MemberBegin() + 2)->value.GetBool());
    EXPECT_FALSE((list[1].MemberBegin() + 2)->value.GetBool());
}

TEST(GameSessionDurationTest, ShortSessionsKeepTwoDigitMinutesAndSecondsAndPlainMilliseconds) {
    // Hours are not shown, so 3600.125 s starts again at 00:00, and zero milliseconds are written
    // as a single digit. The fractions are exact in binary, so no rounding blurs the milliseconds.
    for (const auto& [seconds, shown] :
         std::vector<std::pair<float, std::string>>{{75.25f, "01:15.250"},
                                                    {5.5f, "00:05.500"},
                                                    {0, "00:00.0"},
                                                    {3600.125f, "00:00.125"}}) {
        GameSessionStatistics statistics;
        statistics.setTime(seconds);
        rapidjson::Document document;
        const rapidjson::Value session = statistics.getSessionsJsonValue(document.GetAllocator());
        EXPECT_STREQ((session.MemberBegin() + 4)->value.GetString(), shown.c_str()) << seconds;
    }
}

TEST(GameSessionTimeTest, WholeSecondsAndTenthsRoundDown) {
    GameSessionStatistics statistics;
    statistics.setTime(59.99f);
    EXPECT_EQ(statistics.getTime(), 59u);
    // The exact time keeps one decimal and cuts the rest: 59.99 gives 59.9, never 60.
    EXPECT_FLOAT_EQ(statistics.getExactTime(), 59.9f);
}

TEST(GameSessionTimeTest, ATimeOutsideTheWholeSecondsClampsToTheirRange) {
    // In C++ converting a float to unsigned is undefined when its whole part does not fit, so
    // these values must be caught before the cast. Infinity gives 0 like NaN, while a finite value
    // that is too large gives the highest unsigned number.
    const struct {
        float seconds;
        unsigned expected;
    } cases[] = {
        {-0.5f, 0u},
        {-90.0f, 0u},
        {std::numeric_limits<float>::quiet_NaN(), 0u},
        {std::numeric_limits<float>::infinity(), 0u},
        {-std::numeric_limits<float>::infinity(), 0u},
        {1e20f, std::numeric_limits<unsigned>::max()},
    };
    for (const auto& entry : cases) {
        GameSessionStatistics statistics;
        statistics.setTime(entry.seconds);
        EXPECT_EQ(statistics.getTime(), entry.expected) << entry.seconds;
    }
}

}  // namespace
