/*
 * Drives the player's data through grades, bonuses, prices, language and options, and checks both
 * the returned values and what reaches the player's file. The fixture boots a new PlayerWorld for
 * each test and keeps the PlayerDataManager that boot() hands back. The tests act through that
 * pointer and look at the outcome through the world: unlocked achievements, host calls, dispatched
 * events and the stored document. Steps within a test build on one another, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Log.h"
#include "tests/game/PlayerTestSupport.h"

namespace {

using player_test::PlayerWorld;

class PlayerDataGradesTest : public ::testing::Test {
protected:
    void SetUp() override { player_ = world_.boot(); }

    // Counts by method name alone over the recorded calls, so checks compare running totals: 1
    // again after a repeated setLanguage() means no new restart.
    size_t callsOf(const std::string& method) {
        size_t count = 0;
        for (const auto& call : world_.java().calls()) {
            count += call.methodName == method ? 1 : 0;
        }
        return count;
    }

    PlayerWorld world_;
    PlayerDataManager* player_ = nullptr;
};

TEST_F(PlayerDataGradesTest, GradesUpToTheMaximumAndTheHighGradeAchievement) {
    ASSERT_TRUE(player_->setInsectGrade("Fly", 3));
    EXPECT_TRUE(player_->upInsectGrade("Fly", 1));  // 3 to 4
    EXPECT_TRUE(world_.unlockedAchievements().empty());
    EXPECT_TRUE(player_->upInsectGrade("Fly", 1));  // 4 to 5
    EXPECT_EQ(world_.unlockedAchievements(),
              std::vector<std::string>{"achievementHighGradeInsect"});
    EXPECT_TRUE(player_->upInsectGrade("Fly", 1));
    EXPECT_TRUE(player_->isInsectMaxGrade("Fly"));   // 6 grades
    EXPECT_FALSE(player_->upInsectGrade("Fly", 1));  // refused past the maximum
    EXPECT_EQ(player_->getInsectGrade("Fly"), 6);
    EXPECT_FALSE(player_->setInsectGrade("Moth", 1));  // not in the player's list
    EXPECT_EQ(player_->getInsectGrade("Moth"), 0);
}

TEST_F(PlayerDataGradesTest, TheSettingsStoreReadsThePlayersGrade) {
    player_->setInsectGrade("Mosquito", 3);
    Cache::setCurrentLevel(2);
    EXPECT_EQ(Cache::getInsectCurrentGradeData("Mosquito")->grade, 3u);
}

TEST_F(PlayerDataGradesTest, UniformGradesAndTheSumOfUsualGrades) {
    player_->setInsectsGrades(151u);
    EXPECT_EQ(player_->getInsectGrade("Fly"), 1);
    player_->setInsectsGrades(2u);
    EXPECT_EQ(player_->getInsectGrade("Wasp"), 2);
    player_->setInsectGrade("Fly", 5);
    // The argument caps a grade before it is added: 5 counts as 3. Wasp also stands at 2 but adds
    // nothing, or the sum would be 7.
    EXPECT_EQ(player_->getSumUsualGrades(3), 3 + 2);  // Fly capped at 3, Mosquito 2
}

TEST_F(PlayerDataGradesTest, AnInsectIsOpenedOnceItsLevelWasPlayedOrPassed) {
    EXPECT_FALSE(player_->isInsectOpenned("Fly"));  // level 1 is current but never played
    world_.startSession(1);
    EXPECT_TRUE(player_->isInsectOpenned("Fly"));
    player_->setLevelProgressData(LevelProgressData(3, LevelProgressData::Current));
    EXPECT_FALSE(player_->isInsectOpenned("Mosquito"));  // current but never played
    world_.startSession(3);
    EXPECT_TRUE(player_->isInsectOpenned("Mosquito"));
    EXPECT_FALSE(player_->isInsectOpenned("Wasp"));    // level 4 is locked
    EXPECT_FALSE(player_->isInsectOpenned("Beetle"));  // no description
    player_->setInsectGrade("Mosquito", 3);
    // Wasp is not open and stays out of the divisor, so the result is 4 / 2 = 2.0.
    EXPECT_DOUBLE_EQ(player_->getAverageInsectsGrade(InsectType::Usual), (1.0 + 3.0) / 2);
    EXPECT_DOUBLE_EQ(player_->getAverageInsectsGrade(InsectType::PaidBonus), 0.0);
}

TEST_F(PlayerDataGradesTest, PaidBonusesAndTheirSwitch) {
    player_->addPaidBonus("Beetle", 3);
    player_->addPaidBonus("Bee", 2);
    EXPECT_FALSE(player_->isEnoughBonuses());  // five are not enough
    player_->addPaidBonus("Beetle", 1);
    EXPECT_TRUE(player_->isEnoughBonuses());
    EXPECT_EQ(player_->getAmountBonus("Beetle"), 4);
    EXPECT_TRUE(player_->spendPaidBonus("Bee"));
    EXPECT_TRUE(player_->spendPaidBonus("Bee"));
    EXPECT_FALSE(player_->spendPaidBonus("Bee"));
    EXPECT_FALSE(player_->spendPaidBonus("Firefly"));
    // Six were added and two Bees spent; the two refused calls take nothing off, which leaves the
    // 4 Beetles.
    EXPECT_EQ(player_->getNumberBonuses(), 4u);
    EXPECT_EQ(world_.playerDocument()["AvailablePaidBonuses"]["Beetle"].GetInt(), 4);

    int enabled = 0;
    world_.dispatcher().addCustomEventListener(Events::ENABLED_PAID_BONUSES,
                                               [&](ve::EventCustom*) { ++enabled; });
    player_->enableBonuses();
    player_->enableBonuses();
    EXPECT_EQ(enabled, 2);
    EXPECT_TRUE(player_->isEnabledBonuses());
    player_->disableBonuses();
    EXPECT_FALSE(player_->isEnabledBonuses());
}

TEST_F(PlayerDataGradesTest, StorePricesAreSavedAndUnknownProductsKept) {
    Events::IAPProductInfoData known("nectar_big", 4.49f);
    world_.dispatch(Events::IAP_PRODUCT_INFO, &known);
    Events::IAPProductInfoData unknown("nectar_huge", 19.99f);
    world_.dispatch(Events::IAP_PRODUCT_INFO, &unknown);
    // JSON has no NaN, so this price must not be taken: nectar_small still reads 1.0 below.
    Events::IAPProductInfoData broken("nectar_small", std::numeric_limits<float>::quiet_NaN());
    world_.dispatch(Events::IAP_PRODUCT_INFO, &broken);
    EXPECT_FLOAT_EQ(player_->getProductPrice("nectar_big"), 4.49f);
    EXPECT_FLOAT_EQ(player_->getProductPrice("nectar_small"), 1.0f);
    const rapidjson::Document file = world_.playerDocument();
    // The price travels as a float, and 19.99f widened to double is about 19.98999977, too far
    // from the literal 19.99 for EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(file["ProductsPrices"]["nectar_huge"].GetDouble(),
                     static_cast<double>(19.99f));
}

TEST_F(PlayerDataGradesTest, ChangingTheLanguageSavesAndRestartsTheHost) {
    player_->setLanguage("ru");
    EXPECT_EQ(callsOf("restart"), 0u);
    player_->setLanguage("en");
    EXPECT_EQ(callsOf("restart"), 1u);
    EXPECT_STREQ(world_.playerDocument()["Language"].GetString(), "en");
    // Clears the count of writes, so that the zero below speaks for the repeated setLanguage()
    // alone: an unchanged language neither saves nor restarts.
    world_.forgetWrites();
    player_->setLanguage("en");
    EXPECT_EQ(callsOf("restart"), 1u);
    EXPECT_EQ(world_.playerWrites(), 0);

    // Without the activity class the restart call has no receiver, and the change of language must
    // end in a log line instead of a crash.
    host::JavaRegistry::getInstance().unregisterClass(host::kActivityClass);
    ve::ScopedLogCapture log;
    player_->setLanguage("ru");
    EXPECT_TRUE(log.contains("All is very bad"));
}

TEST_F(PlayerDataGradesTest, OptionsDefaultToFalse) {
    EXPECT_FALSE(player_->getOption("NoSuchOption"));
    player_->setOption("NoSuchOption", true);
    EXPECT_TRUE(player_->getOption("NoSuchOption"));
    // restart() hands back the player of the new run, so the old pointer is replaced before the
    // stored option is read.
    player_ = world_.restart();
    EXPECT_TRUE(player_->getOption("NoSuchOption"));
}

}  // namespace
