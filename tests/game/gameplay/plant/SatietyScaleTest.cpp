/*
 * Checks the satiety scale by itself: its labels, the layout of its row, its stars, its clock and
 * its freeze. SetUp makes a scale and hangs it on the scene without making a plant, so the tests
 * hand it the values a session would. The minimum and maximum go in before the satiety, because
 * the labels show the distance to each of them. The layout tests go through every level of the
 * content and compare edges in world coordinates with a screen 200 units wide.
 */
#include "game/gameplay/plant/SatietyScale.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/Sprite.h"
#include "game/data/Cache.h"
#include "game/ui_base/RText.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

class SatietyScaleTest : public gameplay_test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        scale_ = SatietyScale::create();
        scene_->addChild(scale_.get());
    }
};

TEST_F(SatietyScaleTest, LabelsShowWhatMayBeLostAndWhatIsStillNeeded) {
    scale_->setMinSatiety(10);
    scale_->setMaxSatiety(100);
    struct Case {
        float satiety;
        const char* left;
        const char* right;
    };
    // The labels act as if the satiety were cut to whole units and held between 10 and 100. 55.5
    // counts as 55, giving 55 - 10 = 45 to lose and 100 - 55 = 45 still needed; 5 counts as 10, so
    // 90 are needed and not 95; 120 counts as 100.
    for (const Case& item : {Case{55.5f, "-45", "45"}, Case{5, "0", "90"}, Case{120, "-90", "0"}}) {
        scale_->setSatiety(item.satiety, false, true);
        EXPECT_EQ(scale_->getMinLabel()->getString(), item.left) << item.satiety;
        EXPECT_EQ(scale_->getMaxLabel()->getString(), item.right) << item.satiety;
    }
    // The last row passed 120, so the limit holds for the stored value and the formula variable
    // too, not just for the labels.
    EXPECT_FLOAT_EQ(scale_->getSatiety(), 100);
    EXPECT_DOUBLE_EQ(FormulaManager::getInstance()->getValue("SatietyCurrent"), 100);
}

TEST_F(SatietyScaleTest, TheRowFitsTheScreenOnEveryLevel) {
    // From the minimum label's left edge to the level-up icon's right edge, as a session starts.
    for (unsigned number = 1; number <= Cache::getMaxLevel(); ++number) {
        const LevelData& level = *Cache::setCurrentLevel(number);
        scale_->setMinSatiety(static_cast<float>(level.minSatiety));
        scale_->setMaxSatiety(static_cast<float>(level.maxSatiety));
        scale_->setSatiety(static_cast<float>(level.startingSatiety), false, true);
        scale_->upSpriteToDefault();
        const RText& left = *scale_->getMinLabel();
        const ve::Sprite& icon = *scale_->getLevelUpIcon();
        // In a node's own coordinates 0 is its left edge and its content width the right one; the
        // conversion takes in the position and scale of every parent.
        const float leftEdge = left.convertToWorldSpace({0, 0}).x;
        const float rightEdge = icon.convertToWorldSpace({icon.getContentSize().width, 0}).x;
        EXPECT_GE(leftEdge, 0) << "level " << number << ", " << left.getString();
        EXPECT_LE(rightEdge, 200) << "level " << number << ", " << left.getString();
    }
}

// The row is laid out as a session starts; a label that grows later (a third digit) is fitted to
// its room: every piece keeps its order inside the screen, whatever the satiety.
TEST_F(SatietyScaleTest, ALabelThatGrowsAfterTheLayoutStaysInItsPlace) {
    // Shows that the loop met the case it is meant for. If no label ever grew, the order checks
    // would pass without testing the fit.
    bool grew = false;
    for (unsigned number = 1; number <= Cache::getMaxLevel(); ++number) {
        const LevelData& level = *Cache::setCurrentLevel(number);
        scale_->setMinSatiety(static_cast<float>(level.minSatiety));
        scale_->setMaxSatiety(static_cast<float>(level.maxSatiety));
        scale_->setSatiety(static_cast<float>(level.startingSatiety), false, true);
        // The layout runs once, with the starting texts already in the labels; the satieties below
        // arrive without another layout.
        scale_->updateElementsPositions();
        const size_t laidOut = scale_->getMaxLabel()->getString().size();
        // The minimum gives the longest right label. With a range of 10 to 110 and a start of 50,
        // it would grow from "60" to "100".
        for (float satiety :
             {static_cast<float>(level.minSatiety), static_cast<float>(level.maxSatiety) - 0.5f,
              static_cast<float>(level.maxSatiety)}) {
            scale_->setSatiety(satiety, false, false);
            const RText& left = *scale_->getMinLabel();
            const RText& right = *scale_->getMaxLabel();
            grew = grew || right.getString().size() > laidOut;
            const ve::Sprite& icon = *scale_->getLevelUpIcon();
            // A share of 0 gives the node's left edge and 1 its right edge.
            const auto edge = [](const ve::Node& node, float share) {
                return node.convertToWorldSpace({node.getContentSize().width * share, 0}).x;
            };
            const std::string where = "level " + std::to_string(number) + ", satiety " +
                                      std::to_string(satiety) + ": " + left.getString() + " " +
                                      right.getString();
            EXPECT_GE(edge(left, 0), 0) << where;
            EXPECT_LE(edge(left, 1), edge(right, 0)) << where;
            // Half a unit of overlap with the icon is allowed, but none between the two labels.
            EXPECT_LE(edge(right, 1), edge(icon, 0) + 0.5f) << where;
            EXPECT_LE(edge(icon, 1), 200) << where;
        }
    }
    EXPECT_TRUE(grew) << "no level shows a label longer than the one it was laid out with";
}

TEST_F(SatietyScaleTest, StarsGoOutAsTheirTimesPass) {
    level_->stars[0].time = 60;
    level_->stars[1].time = 40;
    level_->stars[2].time = 30;
    scale_->setMinSatiety(0);
    struct Case {
        float seconds;
        bool lit[3];
    };
    // A star is still lit at exactly its time: at 40.0 the second one shows and at 41 it is out,
    // while the third, with 30, is already out at 35.9.
    for (const Case& item : {Case{35.9f, {true, true, false}}, Case{40.0f, {true, true, false}},
                             Case{41, {true, false, false}}}) {
        scale_->setTime(item.seconds);
        for (int star = 0; star < 3; ++star) {
            EXPECT_EQ(scale_->getStarOn(star)->isVisible(), item.lit[star]) << item.seconds;
            EXPECT_NE(scale_->getStarOff(star)->isVisible(), item.lit[star]) << item.seconds;
        }
    }
    // A time of 0 means the star has no limit, so even 500 s leave it lit.
    level_->stars[2].time = 0;
    scale_->setMinSatiety(0);
    scale_->setTime(500);
    EXPECT_TRUE(scale_->getStarOn(2)->isVisible());
}

TEST_F(SatietyScaleTest, TheTimeShowsSecondsAndTenths) {
    scale_->setTime(12.34f);
    // The comma belongs to the seconds label, and the hundredths are dropped: 12.34 shows as "12,"
    // and "3".
    EXPECT_EQ(scale_->getSecondsLabel()->getString(), "12,");
    EXPECT_EQ(scale_->getTenthsLabel()->getString(), "3");
}

TEST_F(SatietyScaleTest, EqualMinimumAndMaximumNeverPlaceTheSliderAtNaN) {
    // The satiety's share of an empty range would be (50 - 50) / (50 - 50), which is NaN in
    // floating point and would spread into every position worked out from it.
    scale_->setMinSatiety(50);
    scale_->setMaxSatiety(50);
    scale_->setSatiety(50, false, true);
    EXPECT_FALSE(std::isnan(scale_->getSlider()->getPositionX()));
    EXPECT_FALSE(std::isnan(scale_->getBar()->getPercentage()));
    EXPECT_FALSE(std::isnan(scale_->getSliderFuturePosition().x));
}

TEST_F(SatietyScaleTest, AFreezeWhileFrozenReplacesTheSnowflakeAndTheTimeCountsDown) {
    scale_->pulse();  // nothing to pulse yet
    scale_->freeze(2);
    tick(3);
    AObject* first = scale_->getSnowflake();
    ASSERT_NE(first, nullptr);
    // The extra reference keeps the first snowflake alive after the scale lets go of it. Its
    // parent can then still be read, and the second snowflake cannot get the same address and pass
    // for the first.
    ve::RefPtr<AObject> keep(first);
    tick(57);
    // Once laid out the snowflake sits where the minimum label was.
    EXPECT_FALSE(scale_->getMinLabel()->isVisible());
    // 3 + 57 ticks are one second of the two.
    EXPECT_NEAR(scale_->getRemainingFreezeTime(), 1, 0.02);
    scale_->freeze(4);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_NE(scale_->getSnowflake(), first);
    scale_->pulse();
    // Called well before the 4 s are over, so it has to clear the remaining time itself as well as
    // bring the label back.
    scale_->unfreeze();
    EXPECT_EQ(scale_->getSnowflake(), nullptr);
    EXPECT_TRUE(scale_->getMinLabel()->isVisible());
    EXPECT_FLOAT_EQ(scale_->getRemainingFreezeTime(), 0);
}

}  // namespace
