/*
 * Drives single insects through dying, changes to their values and the silhouette of a paid bonus,
 * on the level, scene and insect map the fixture holds. Where flight or death matters, a test
 * first ticks the insect until it flies, then calls it directly and reads its state, its events or
 * its sprite. A test that takes its insect away itself empties insects_ first and then removes the
 * insect from its parent.
 */
#include "game/gameplay/insects/Insect.h"

#include <gtest/gtest.h>

#include "game/data/Events.h"
#include "game/gameplay/buffs/Buff.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

using gameplay_test::EventRecorder;

// Counts how often the bonus insect's buff ran.
class CountingBuff : public Buff {
public:
    CountingBuff(const BuffSettings& settings, Insect* carrier, int* runs)
        : Buff(settings, carrier), runs_(runs) {}
    // The count lives in the test rather than in the buff, so that variable must outlive every
    // buff made with it.
    void execute() override {
        ++*runs_;
        stop();
    }

private:
    int* runs_;
};

class InsectTest : public gameplay_test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        level_ = Cache::setCurrentLevel(6);
    }
};

TEST_F(InsectTest, DyingTwiceRunsTheBuffsAndAnnouncesTheMealOnce) {
    int runs = 0;
    BuffsManager::registerBuffFactory(BuffType::UpGameCurrency,
                                      [&runs](const BuffSettings& settings, Insect* carrier) {
                                          return new CountingBuff(settings, carrier, &runs);
                                      });
    ve::RefPtr<Insect> bee = addInsect("Bee", 1);
    untilFlying(bee.get());
    EventRecorder events({Events::INSECT_EATEN, Events::INSECT_BEGAN_DYING});
    bee->die(true, true);
    // No tick passes between the two calls, so the bee is still dying from the first when the
    // second comes.
    bee->die(true, true);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(events.count(Events::INSECT_EATEN), 1u);
    EXPECT_TRUE(bee->isEatedByPlant());
    // The factory holds a reference to the local runs. Left registered, it would write to a dead
    // variable when a later test made a buff of this type.
    BuffsManager::registerBuffFactory(BuffType::UpGameCurrency, nullptr);
    insects_.clear();
    bee->removeFromParent();
}

TEST_F(InsectTest, RaisedValuesShowTheirMultipliers) {
    Insect* fly = addInsect("Fly", 1);
    fly->setCalories(4);
    fly->setScores(5);
    EXPECT_EQ(fly->getMultiplierText(), "");
    fly->setGrade(1);
    const float calories = fly->getDefaultCalories();
    fly->setScores(5);
    EXPECT_EQ(fly->getMultiplierText(), "");
    fly->upCalories(2);
    EXPECT_FLOAT_EQ(fly->getCalories(), calories * 2);
    // Only the raised calories show. The score was set, not raised, and adds nothing to the text.
    EXPECT_EQ(fly->getMultiplierText(), "x2C");
}

TEST_F(InsectTest, UpScoresTruncatesTheRaisedScore) {
    Insect* fly = addInsect("Fly", 1);
    fly->setScores(5);
    fly->upScores(1.5f);
    // 5 * 1.5 is 7.5, which is cut to 7; rounding would give 8.
    EXPECT_EQ(fly->getScores(), 7);
}

TEST_F(InsectTest, APaidBonusWearsAPulsingSilhouetteThatFollowsIt) {
    const InsectSettings* settings =
        level_->insectsSettings.getInsectSettings(InsectType::PaidBonus, "Dragonfly", 1);
    ASSERT_NE(settings, nullptr);
    Insect* dragonfly = Insect::create(*settings, 1, true);
    scene_->addChild(dragonfly);
    insects_[1] = dragonfly;
    untilFlying(dragonfly);
    ve::RefPtr<ve::Sprite> silhouette = dragonfly->getSilhouette();
    ASSERT_NE(silhouette, nullptr);
    EXPECT_EQ(silhouette->getParent(), scene_.get());
    tick(5);
    EXPECT_NEAR(silhouette->getPosition().distance(dragonfly->getPositionBaseOnCollisionCircle()),
                0, 0.01);
    insects_.clear();
    dragonfly->removeFromParent();
    // The silhouette is a child of the scene, not of the dragonfly, so it has to be detached
    // separately when the insect leaves. The RefPtr keeps the sprite alive for this check.
    EXPECT_EQ(silhouette->getParent(), nullptr);
}

// The hummingbird's silhouette sits two units beside its centre, mirrored with the insect.
TEST_F(InsectTest, TheColibriSilhouetteKeepsItsOffset) {
    const InsectSettings* settings =
        level_->insectsSettings.getInsectSettings(InsectType::PaidBonus, "Colibri", 1);
    ASSERT_NE(settings, nullptr);
    Insect* colibri = Insect::create(*settings, 1, true);
    scene_->addChild(colibri);
    insects_[1] = colibri;
    untilFlying(colibri);
    tick(5);
    ve::RefPtr<ve::Sprite> silhouette = colibri->getSilhouette();
    ASSERT_NE(silhouette, nullptr);
    const ve::Vec2 offset = silhouette->getPosition() - colibri->getPositionBaseOnCollisionCircle();
    EXPECT_NEAR(offset.x, colibri->isFlippedX() ? -2 : 2, 0.01);
    EXPECT_NEAR(offset.y, 0, 0.01);
    insects_.clear();
    colibri->removeFromParent();
}

}  // namespace
