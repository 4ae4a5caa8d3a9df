/*
 * Plays dialogs from the player's side: a test opens one, sends taps, and reads the screen's tap
 * counters to tell whether input got through to what lies beneath. The fixture's scene supplies
 * the screen, the dialogs manager and the pop-up stack. Closing a dialog has to hide the layer and
 * give the screen its taps back. The last tests cover draw order and the report's texts and
 * removal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/DrawOrder.h"
#include "engine/ui/Button.h"
#include "game/data/Events.h"
#include "game/ui/dialogs/CaseInsectsOpenDialog.h"
#include "game/ui/dialogs/DialogChoice.h"
#include "game/ui/dialogs/DialogConfirm.h"
#include "game/ui/dialogs/DialogsManager.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/PopupScene.h"
#include "tests/game/support/TestPopup.h"

namespace {

using popup_test::PopupScene;

class DialogsManagerTest : public ::testing::Test {
protected:
    void tapScreen() { PopupScene::tap(*world.screen().button); }

    // GoogleTest builds a new fixture for each TEST_F, which the exact tap counts below rely on.
    PopupScene world;
};

TEST_F(DialogsManagerTest, WhileADialogIsOpenNothingBeneathTakesATap) {
    DialogConfirm* dialog =
        PopupScene::dialogs().popupDialogConfirm("Water is full", "OK", {120, 80});
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(PopupScene::dialogs().getDialogsLayer()->isVisible());
    EXPECT_EQ(dialog->getMessageLabel()->getString(), "Water is full");
    tapScreen();
    PopupScene::tap({180, 20});
    EXPECT_EQ(world.screen().buttonTaps, 0);
    EXPECT_EQ(world.screen().screenTaps, 0);

    PopupScene::tap(*dialog->getCloseButton());
    EXPECT_EQ(PopupScene::dialogs().getCurrentDialog(), nullptr);
    EXPECT_FALSE(PopupScene::dialogs().getDialogsLayer()->isVisible());
    // The total of exactly 1 also shows that the blocked tap was dropped, not held back and
    // delivered after the close.
    tapScreen();
    EXPECT_EQ(world.screen().buttonTaps, 1);
}

TEST_F(DialogsManagerTest, AChoiceRunsItsActionAfterTheCloseWithInputResumed) {
    DialogChoice* dialog = PopupScene::dialogs().popupDialogChoice({120, 80});
    int firstRuns = 0;
    bool screenTookTapInAction = false;
    // Set from inside the action: if the action ran before input resumed, its tap would leave
    // buttonTaps at 0 and this false.
    dialog->setFirstChoiceCallBack([&] {
        ++firstRuns;
        tapScreen();
        screenTookTapInAction = world.screen().buttonTaps == 1;
    });
    PopupScene::tap(*dialog->getFirstButton());
    EXPECT_EQ(firstRuns, 1);
    EXPECT_TRUE(screenTookTapInAction);
}

TEST_F(DialogsManagerTest, AChoiceWithoutItsSecondActionOnlyClosesOnTheSecondButton) {
    DialogChoice* dialog = PopupScene::dialogs().popupDialogChoice("Sure?", "", "", {120, 80});
    int firstRuns = 0;
    dialog->setFirstChoiceCallBack([&firstRuns] { ++firstRuns; });
    // Before any action is bound the second button does nothing at all.
    PopupScene::tap(*dialog->getSecondButton());
    EXPECT_EQ(PopupScene::dialogs().getCurrentDialog(), dialog);
    // Binding nullptr is not the same as binding nothing: the button now closes the dialog, with
    // no action to run.
    dialog->setSecondChoiceCallBack(nullptr);
    PopupScene::tap(*dialog->getSecondButton());
    EXPECT_EQ(PopupScene::dialogs().getCurrentDialog(), nullptr);
    EXPECT_EQ(firstRuns, 0);
}

TEST_F(DialogsManagerTest, ACloseWithoutADialogOnlyResumesTheScene) {
    // Sent directly, since no dialog is open whose button could be tapped.
    PopupScene::dispatcher()->dispatchCustomEvent(Events::DIALOG_CLOSE_BUTTON_PRESSED);
    EXPECT_FALSE(PopupScene::dialogs().getDialogsLayer()->isVisible());
    tapScreen();
    EXPECT_EQ(world.screen().buttonTaps, 1);
}

TEST_F(DialogsManagerTest, DialogsDrawAboveTheScreensGlobalZAndBeneathThePopups) {
    world.screen().button->setGlobalZOrder(15);
    DialogConfirm* dialog = PopupScene::dialogs().popupDialogConfirm({120, 80});
    PopupScene::stack().pushLayer(popup_test::TestPopup::create({}));
    std::vector<ve::Node*> drawn;
    for (const ve::DrawItem& item : ve::collectDrawOrder(&world.scene())) {
        drawn.push_back(item.node);
    }
    // A node that was not drawn gets drawn.size(), past every real place, so a missing button
    // image or dialog fails a comparison below.
    const auto place = [&drawn](const ve::Node* node) {
        return std::find(drawn.begin(), drawn.end(), node) - drawn.begin();
    };
    const ve::Node* screenButtonImage = world.screen().button->getRendererNormal();
    EXPECT_LT(place(screenButtonImage), place(dialog));
    EXPECT_LT(place(dialog), place(PopupScene::stack().getLastLayer()));
}

TEST(CaseInsectsOpenDialogTest, ListsOnlyTheInsectsItGaveAndTheUpgradesWithTheirGrades) {
    // Bee's zero count yields no line, and the last line ends in a newline too.
    EXPECT_EQ(CaseInsectsOpenDialog::countsText({{"Fly", 2}, {"Bee", 0}, {"Mosquito", 1}}),
              "Fly - 2\nMosquito - 1\n");
    EXPECT_EQ(CaseInsectsOpenDialog::countsText({}), "");
}

TEST_F(DialogsManagerTest, TheCaseReportRemovesItselfOnItsButton) {
    // The stored grade is the new one and the old is one less: 3 reads as "2 Gr Fly -> 3 Gr Fly".
    PopupScene::player().setInsectGrade("Fly", 3);
    EXPECT_EQ(CaseInsectsOpenDialog::upgradesText({"Fly"}), "2 Gr Fly -> 3 Gr Fly\n");
    CaseInsectsOpenDialog* report =
        CaseInsectsOpenDialog::create("Jar", {{"Fly", 2}, {"Bee", 0}}, {"Fly"});
    ASSERT_NE(report, nullptr);
    // Added by hand, not opened through the dialogs manager, so it has a parent to lose on the
    // tap.
    world.container().addChild(report);
    PopupScene::tap(*report->getCloseButton());
    EXPECT_EQ(report->getParent(), nullptr);
}

}  // namespace
