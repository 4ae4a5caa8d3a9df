/*
 * Checks the layer that shows completed achievements as sliding panels, one at a time. An event
 * puts a notice in the pending list, and popUpAchievements takes the whole list and shows it
 * newest first. Until that call nothing appears, and notices that arrive during a showing wait for
 * the next call. The tests move time on by running frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/Events.h"
#include "game/player/achievements/Achievement.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/widgets/AchievementPopUpWidget.h"
#include "game/ui/widgets/AchievementsLayer.h"
#include "game/ui_base/RText.h"
#include "tests/game/support/PopupScene.h"

namespace {

using popup_test::PopupScene;

class AchievementsLayerTest : public ::testing::Test {
protected:
    AchievementsLayerTest() {
        layer = AchievementsLayer::create();
        // The layer has to be in the scene, as its panels move on with the frames the scene runs.
        world.container().addChild(layer);
    }

    // Announces the first `count` achievements of the manager as completed, in their order.
    std::vector<std::string> complete(size_t count) {
        std::vector<std::string> titles;
        const auto& achievements = AchievementsManager::getInstance()->getAchievementsConst();
        // Stops at the end of the manager's list, so fewer titles than asked for may come back. A
        // test that indexes the result should first check its size.
        for (size_t index = 0; index < count && index < achievements.size(); ++index) {
            Events::AchievementCompletedData data(achievements[index].get());
            PopupScene::dispatcher()->dispatchCustomEvent(Events::ACHIEVEMENT_COMPLETED, &data);
            titles.push_back(achievements[index]->getCurrentGoal().title);
        }
        return titles;
    }

    std::string shownTitle() const {
        AchievementPopUpWidget* panel = layer->getCurrentPopUp();
        // Gives an empty text when no panel is up, so a comparison with a title fails instead of
        // reading through null.
        return panel != nullptr ? panel->getTitleLabel()->getString() : "";
    }

    // The cast drops a fraction of a frame and the added frame makes up for it: 0.5 s gives 30 + 1
    // = 31 frames.
    static void wait(float seconds) { PopupScene::frames(static_cast<int>(seconds * 60) + 1); }

    PopupScene world;
    AchievementsLayer* layer = nullptr;
};

TEST_F(AchievementsLayerTest, NoticesShowNewestFirstEachForItsTimeAndSlide) {
    const std::vector<std::string> titles = complete(3);
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(layer->getPendingNotices().size(), 3u);
    EXPECT_EQ(layer->getCurrentPopUp(), nullptr);  // nothing shows until started

    layer->popUpAchievements();
    // The start empties the pending list at once, although two of the three notices have yet to be
    // shown.
    EXPECT_TRUE(layer->getPendingNotices().empty());
    EXPECT_EQ(shownTitle(), titles[2]);
    EXPECT_EQ(layer->getCurrentPopUp()->getGlobalZOrder(), 12);
    // After 2.1 s the first panel is still the current one but already below its resting place of
    // 0. Another 0.5 s sees it out, and the next stands at rest. Each further wait of 2.5 s covers
    // one whole notice.
    wait(2.1f);
    // Sliding down out of view.
    EXPECT_EQ(shownTitle(), titles[2]);
    EXPECT_LT(layer->getCurrentPopUp()->getPositionY(), 0);
    wait(0.5f);
    EXPECT_EQ(shownTitle(), titles[1]);
    EXPECT_FLOAT_EQ(layer->getCurrentPopUp()->getPositionY(), 0);
    wait(2.5f);
    EXPECT_EQ(shownTitle(), titles[0]);
    wait(2.5f);
    EXPECT_EQ(layer->getCurrentPopUp(), nullptr);
    EXPECT_FALSE(layer->isShowing());
}

TEST_F(AchievementsLayerTest, AStartWhileShowingChangesNothingAndLaterNoticesWait) {
    const std::vector<std::string> first = complete(1);
    layer->popUpAchievements();
    const std::vector<std::string> later = complete(2);
    // This second start falls in the middle of a showing. It must neither replace the panel nor
    // take the two new notices from the list.
    layer->popUpAchievements();
    EXPECT_EQ(shownTitle(), first[0]);
    EXPECT_EQ(layer->getPendingNotices().size(), 2u);
    wait(2.5f);
    // When its own notices are done the layer stops and leaves the waiting ones alone; it takes
    // another start to show them, again newest first.
    EXPECT_EQ(layer->getCurrentPopUp(), nullptr);
    layer->popUpAchievements();
    EXPECT_EQ(shownTitle(), later[1]);
}

TEST_F(AchievementsLayerTest, AStartWithNothingPendingShowsNothing) {
    layer->popUpAchievements();
    EXPECT_EQ(layer->getCurrentPopUp(), nullptr);
    // No empty panel may be left in the layer either.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(AchievementsLayerTest, AnAnnouncementWithoutItsRecordIsIgnored) {
    PopupScene::dispatcher()->dispatchCustomEvent(Events::ACHIEVEMENT_COMPLETED, nullptr);
    EXPECT_TRUE(layer->getPendingNotices().empty());
}

}  // namespace
