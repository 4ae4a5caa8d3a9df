/*
 * Checks two rules of the score and timer widgets on the fixture's scene: setting a value hides a
 * visible widget, and a flash asked for during another one is ignored.
 */
#include <gtest/gtest.h>

#include "game/data/Events.h"
#include "game/gameplay/session/ScorerWidget.h"
#include "game/gameplay/session/TimerWidget.h"
#include "tests/game/support/GameplayFixture.h"

namespace {

using gameplay_test::EventRecorder;

class ScoreAndTimerWidgetsTest : public gameplay_test::GameplayFixture {};

TEST_F(ScoreAndTimerWidgetsTest, SettingAValueHidesTheWidget) {
    ScorerWidget* scorer = ScorerWidget::create();
    TimerWidget* timer = TimerWidget::create();
    scene_->addChild(scorer);
    scene_->addChild(timer);
    // Both widgets are shown first, so the later hidden state can only come from the setters.
    scorer->setVisible(true);
    timer->setVisible(true);
    scorer->setScores(42);
    timer->setTime(3.5f);
    EXPECT_FALSE(scorer->isVisible());
    EXPECT_FALSE(timer->isVisible());
    EXPECT_EQ(scorer->getString(), "42");
    EXPECT_FLOAT_EQ(timer->getTime(), 3.5f);
}

TEST_F(ScoreAndTimerWidgetsTest, ASecondFlashWhileOneRunsChangesNothing) {
    ScorerWidget* scorer = ScorerWidget::create();
    scene_->addChild(scorer);
    EventRecorder events({Events::SCORE_COUNTER_READY_TO_LEVEL_UP});
    const float scale = scorer->getScale();
    scorer->flash(0.1f, 0.22f, 1.35f);
    tick(3);
    // This call comes three ticks into the first flash. A restarted or queued flash would show up
    // as a second event or a changed final scale.
    scorer->flash(0.1f, 0.22f, 1.35f);
    tick(30);
    EXPECT_EQ(events.count(Events::SCORE_COUNTER_READY_TO_LEVEL_UP), 1u);
    EXPECT_FALSE(scorer->isFlashing());
    EXPECT_FLOAT_EQ(scorer->getScale(), scale);
}

}  // namespace
