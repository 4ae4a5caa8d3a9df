/*
 * Drives a pause layer inside a booted game world and checks what it displays and where its
 * restart button leads. The fixture boots the world, then puts one pause layer on it; the tests
 * prepare the player and the level, have the layer hidden and shown again so that it fills, and
 * then read its widgets or tap its buttons. The current level is kept in Cache, while the player,
 * the pop-up stack and the event dispatcher are reached through static accessors, so what the
 * layer fills from has to be set before it is shown.
 */
#include <gtest/gtest.h>

#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/records/LevelData.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashConfirmRestartLayer.h"
#include "game/ui/popups/SplashOfferBuyBonuses.h"
#include "game/ui/popups/SplashOfferEnableBonuses.h"
#include "game/ui/screens/UIPauseLayer.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::EventLog;
using screens_test::ScreenWorld;

class PauseScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.boot();
        pause_ = world_.show(UIPauseLayer::create());
    }

    // The hide before the show is what makes a second call in one test work: a layer already
    // visible keeps its old values. The level goes into Cache first because setVisible takes no
    // level.
    void showFor(unsigned level, unsigned calories = 0, unsigned time = 0, unsigned score = 0) {
        Cache::setCurrentLevel(level);
        pause_->setVisible(false, 0, 0, 0);
        pause_->setVisible(true, calories, time, score);
    }

    // A null last layer also gives false, since dynamic_cast of a null pointer is null.
    template <typename Popup>
    bool topIs() const {
        return dynamic_cast<Popup*>(ScreenWorld::stack().getLastLayer()) != nullptr;
    }

    // Gives the lowest matching level from 2 up, or 0 when none matches, so callers must check for
    // 0 before using it.
    static unsigned levelWith(bool paidBonuses) {
        for (unsigned level = 2; level <= Cache::getMaxLevel(); ++level) {
            if (Cache::getLevelData(level).hasPaidBonuses == paidBonuses) {
                return level;
            }
        }
        return 0;
    }

    ScreenWorld world_;
    UIPauseLayer* pause_ = nullptr;
};

TEST_F(PauseScreenTest, ItFillsOnlyWhenShownFromHidden) {
    ScreenWorld::completeLevelsUpTo(11);
    // The record is a local copy, so the new star count counts only once it is written back. Two
    // stars of three let the test see both lit and unlit ones.
    LevelProgressData record = ScreenWorld::player().getLevelProgressData(3);
    record.recievedStars = 2;
    ScreenWorld::player().setLevelProgressData(record);
    showFor(3, 140, 75, 900);
    EXPECT_EQ(pause_->getFilledLevel(), 3u);
    // The spaces around the number keep a title with 13 or 30 in it from passing.
    EXPECT_NE(pause_->getTitle()->getString().find(" 3 "), std::string::npos);
    EXPECT_EQ(pause_->getTimeValue()->getString(), "75");
    EXPECT_EQ(pause_->getScoreValue()->getString(), "900");
    EXPECT_EQ(pause_->getCaloriesValue()->getString(), "140");
    EXPECT_TRUE(pause_->isStarLit(0));
    EXPECT_TRUE(pause_->isStarLit(1));
    EXPECT_FALSE(pause_->isStarLit(2));
    const LevelData level = Cache::getLevelData(3);
    for (size_t star = 0; star < 3; ++star) {
        const std::string text = pause_->getStarTime(star)->getString();
        // Compares two booleans, so it fails both for a dash on a star with a time and for a
        // missing dash on a star whose time is 0.
        EXPECT_EQ(text == "-", level.stars[star].time == 0) << text;
    }
    // Shown again while visible: nothing is filled again.
    Cache::setCurrentLevel(12);
    // Level 12 and the values 1, 2, 3 all differ from the first showing, so a refill could not go
    // unnoticed.
    pause_->setVisible(true, 1, 2, 3);
    EXPECT_EQ(pause_->getFilledLevel(), 3u);
    EXPECT_EQ(pause_->getTimeValue()->getString(), "75");
}

TEST_F(PauseScreenTest, TheTitleTakesTheLevelInItsFirstMarker) {
    ScreenWorld::completeLevelsUpTo(11);
    showFor(12);
    const std::string title = pause_->getTitle()->getString();
    EXPECT_NE(title.find(" 12 "), std::string::npos) << title;
    EXPECT_EQ(title.find(" N "), std::string::npos) << title;
}

TEST_F(PauseScreenTest, ThePaidBonusIndicatorFollowsTheSwitchAndTheLevel) {
    const unsigned withBonuses = levelWith(true);
    const unsigned without = levelWith(false);
    ASSERT_NE(withBonuses, 0u);
    ScreenWorld::completeLevelsUpTo(std::max(withBonuses, without));
    const struct {
        unsigned level;
        bool enabled;
        bool on;
    } table[] = {{withBonuses, true, true}, {withBonuses, false, false}, {without, true, false}};
    for (const auto& row : table) {
        // Only the level with bonuses is asserted to exist; when every level searched has them,
        // `without` is 0 and its row is left out.
        if (row.level == 0) {
            continue;
        }
        // The switch carries over from one row to the next, so each row sets it explicitly: the
        // second must undo what the first enabled.
        row.enabled ? ScreenWorld::player().enableBonuses()
                    : ScreenWorld::player().disableBonuses();
        showFor(row.level);
        EXPECT_EQ(pause_->isBonusesIndicatorOn(), row.on) << row.level;
    }
}

TEST_F(PauseScreenTest, TheRestartChainChecksEnergyConfirmsAndOffersBonuses) {
    const unsigned bonusLevel = levelWith(true);
    ASSERT_NE(bonusLevel, 0u);
    EventLog events({Events::RESTART_BUTTON_PRESSED});
    ScreenWorld::completeLevelsUpTo(bonusLevel);
    // A replay with the offer switched off: the bonuses go off before the restart.
    ScreenWorld::player().setOption("OfferUsingBonuses", false);
    // Switched on here so that the isEnabledBonuses check after the restart proves the chain
    // turned them off.
    ScreenWorld::player().enableBonuses();
    showFor(bonusLevel);
    ScreenWorld::tapOn(*pause_->getRestartButton());
    ASSERT_TRUE(topIs<SplashConfirmRestartLayer>());
    ScreenWorld::tapOn(*ScreenWorld::stack().getLastLayer()->getConfirmButton());
    EXPECT_EQ(events[Events::RESTART_BUTTON_PRESSED], 1);
    EXPECT_FALSE(ScreenWorld::player().isEnabledBonuses());

    // With the offer on, the offer's answer restarts, but only while the pause shows.
    ScreenWorld::player().setOption("OfferUsingBonuses", true);
    ScreenWorld::tapOn(*pause_->getRestartButton());
    ScreenWorld::tapOn(*ScreenWorld::stack().getLastLayer()->getConfirmButton());
    EXPECT_TRUE(topIs<SplashOfferEnableBonuses>());
    // Sends the offer's answer directly instead of tapping it: the count goes from 1 to 2 here,
    // and the same event after the hide leaves it at 2.
    ScreenWorld::dispatcher().dispatchCustomEvent("on_play_after");
    EXPECT_EQ(events[Events::RESTART_BUTTON_PRESSED], 2);
    pause_->setVisible(false, 0, 0, 0);
    ScreenWorld::dispatcher().dispatchCustomEvent("on_play_after");
    EXPECT_EQ(events[Events::RESTART_BUTTON_PRESSED], 2);
}

TEST_F(PauseScreenTest, NoEnergyOpensTheWaterInsteadOfTheConfirmation) {
    unsigned level = 0;
    for (unsigned candidate = 2; candidate <= Cache::getMaxLevel() && level == 0; ++candidate) {
        if (Cache::getLevelData(candidate).useEnergyLevelMode) {
            level = candidate;
        }
    }
    ASSERT_NE(level, 0u);
    // Stops one short, so the chosen level is not among the completed ones. The search starts at
    // 2, which keeps level - 1 at 1 or more.
    ScreenWorld::completeLevelsUpTo(level - 1);
    ScreenWorld::player().resetEnergy();
    showFor(level);
    EXPECT_TRUE(pause_->getEnergyCostMark()->isVisible());
    ScreenWorld::tapOn(*pause_->getRestartButton());
    EXPECT_TRUE(topIs<SplashBuyEnergyLayer>());
}

}  // namespace
