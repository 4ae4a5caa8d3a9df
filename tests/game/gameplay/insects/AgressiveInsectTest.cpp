/*
 * Follows one wasp through its harmful and safe periods, and a second one that is frightened
 * before it enters. The fixture takes level 6's wasp settings, creates the insect directly and
 * puts it in the scene; ticks then drive both the wasp and its red overlay. The overlay is a child
 * of the scene, not of the wasp, so the tests check that it follows the wasp and is let go when
 * the wasp is removed.
 */
#include "game/gameplay/insects/AgressiveInsect.h"

#include <gtest/gtest.h>

#include "game/data/Events.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

using gameplay_test::EventRecorder;

class AgressiveInsectTest : public gameplay_test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        level_ = Cache::setCurrentLevel(6);
        const InsectSettings* settings =
            level_->insectsSettings.getInsectSettings(InsectType::Agressive, "Wasp", 1);
        ASSERT_NE(settings, nullptr);
        wasp_ = AgressiveInsect::create(*settings, 1, true);
        wasp_->setGrade(1);
        scene_->addChild(wasp_.get());
    }
    void TearDown() override {
        wasp_->removeFromParent();
        wasp_ = nullptr;
        GameplayFixture::TearDown();
    }
    ve::RefPtr<AgressiveInsect> wasp_;
};

TEST_F(AgressiveInsectTest, AHarmfulWaspPulsesItsRedOverlayAndCannotBeEaten) {
    EXPECT_FALSE(wasp_->canEated());
    EXPECT_LT(wasp_->getCalories(), 0);
    ASSERT_NE(wasp_->getOverlay(), nullptr);
    EXPECT_EQ(wasp_->getOverlay()->getParent(), scene_.get());
    std::vector<int> opacities;
    for (int step = 0; step < 120; ++step) {
        tick();
        if (wasp_->getOverlay()->isCreated() && wasp_->isCreated()) {
            opacities.push_back(wasp_->getOverlay()->getOpacity());
        }
    }
    // A pulse that ran for only a few ticks could miss its extremes, so over half of the 120 ticks
    // must give a sample.
    ASSERT_GT(opacities.size(), 60u);
    // The overlay's created poll runs after the wasp's step: its first tick is not pulsed yet.
    opacities.erase(opacities.begin());
    EXPECT_TRUE(wasp_->getOverlay()->isVisible());
    EXPECT_EQ(*std::max_element(opacities.begin(), opacities.end()), 178);
    EXPECT_EQ(*std::min_element(opacities.begin(), opacities.end()), 5);
    EXPECT_NEAR(wasp_->getOverlay()->getPositionBaseOnCollisionCircle().distance(
                    wasp_->getPositionBaseOnCollisionCircle()),
                0, 0.5);
}

TEST_F(AgressiveInsectTest, ASafePeriodKeepsTheFirstHarmfulCalories) {
    const float harmful = wasp_->getCalories();
    wasp_->disableDamage(0);
    EXPECT_TRUE(wasp_->isSafe());
    EXPECT_TRUE(wasp_->canEated());
    const int safeScore = wasp_->getScores();
    // The second call comes while the wasp is already safe. If it stored the current calories
    // again, resetDamage would bring back the safe value instead of the harmful one.
    wasp_->disableDamage(0);
    wasp_->resetDamage();
    EXPECT_FLOAT_EQ(wasp_->getCalories(), harmful);
    EXPECT_EQ(wasp_->getScores(), safeScore);
    EXPECT_FALSE(wasp_->canEated());
    tick(20);
    EXPECT_TRUE(wasp_->getOverlay()->isVisible());
}

TEST_F(AgressiveInsectTest, AFrightenedWaspWaitingToRespawnGoesAtOnce) {
    const InsectSettings* settings =
        level_->insectsSettings.getInsectSettings(InsectType::Agressive, "Wasp", 1);
    // The false as last argument makes this wasp wait for its respawn, where the fixture's wasp,
    // created with true, does not.
    ve::RefPtr<AgressiveInsect> late = AgressiveInsect::create(*settings, 2, false);
    scene_->addChild(late.get());
    for (int step = 0; step < 30 && !late->isRespawnWaiting(); ++step) {
        tick();
    }
    ASSERT_TRUE(late->isRespawnWaiting());
    // Recording starts after the wait is reached, so the single event counted comes from fright
    // itself, with no tick in between.
    EventRecorder events({Events::INSECT_ENDED_DYING});
    late->fright();
    EXPECT_EQ(events.count(Events::INSECT_ENDED_DYING), 1u);
    late->removeFromParent();
    EXPECT_EQ(late->getOverlay(), nullptr);
}

}  // namespace
