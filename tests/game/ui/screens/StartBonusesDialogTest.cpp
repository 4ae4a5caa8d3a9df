/*
 * Checks the questions asked before a level starts: whether to buy paid bonuses and whether to
 * take them along. The fixture listens for the events that end the asking and counts them in an
 * Ending, so the tests judge the outcome by what was dispatched. Each test sets the player's
 * progress, the buying offer and the number of bonuses owned, begins the asking, and, where
 * dialogs open, answers them by tapping. The Ending has to be cleared after the preparation and
 * before the asking, or events of an earlier case would be counted too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListenerCustom.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/data/StringsManager.h"
#include "game/data/records/LevelData.h"
#include "game/ui/dialogs/DialogChoice.h"
#include "game/ui/screens/LevelButton.h"
#include "game/ui/screens/LevelLayer.h"
#include "game/ui/screens/StartBonusesDialog.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::ScreenWorld;

enum class Answer { Yes, No };

// Where the asking ended: the level started, or the level went to the shop.
struct Ending {
    // Counters and not flags, so that a level started twice from one answer shows up as 2 and
    // fails the test.
    int starts = 0;
    int shops = 0;
    // The level and the replay flag are filled in only by a shop event and keep their defaults
    // otherwise.
    unsigned shopLevel = 0;
    bool shopReplay = false;
};

class StartBonusesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.boot();
        for (const char* name :
             {Events::PLAY_LEVEL_BUTTON_PRESSED, Events::SHOW_LEVEL_BUTTON_PRESSED,
              Events::BUY_BONUSES_FOR_LEVEL}) {
            // The callbacks capture the fixture, and the pointers are kept so that TearDown() can
            // remove the very same listeners before the fixture is gone.
            listeners_.emplace_back(ScreenWorld::dispatcher().addCustomEventListener(
                name, [this, name](ve::EventCustom* event) { note(name, event); }));
        }
    }
    void TearDown() override {
        for (const auto& listener : listeners_) {
            ScreenWorld::dispatcher().removeEventListener(listener.get());
        }
    }

    void note(const std::string& name, ve::EventCustom* event) {
        if (name == Events::BUY_BONUSES_FOR_LEVEL) {
            // The fields are copied out at once, as the event's data belongs to the sender and
            // need not outlive the dispatch.
            const auto* data =
                static_cast<const Events::BuyBonusesForLevelData*>(event->getUserData());
            ++ending_.shops;
            ending_.shopLevel = data->level;
            ending_.shopReplay = data->replay;
        } else {
            // Both other events count as a start: the play button's, and the one that shows the
            // level start screen, with which a level button ends its asking.
            ++ending_.starts;
        }
    }

    // Levels count from 1, so 0 is free to mean that no such level exists; tests check for it
    // before using the result.
    static unsigned firstLevel(bool withPaidBonuses) {
        for (unsigned level = 1; level <= Cache::getMaxLevel(); ++level) {
            if (Cache::getLevelData(level).hasPaidBonuses == withPaidBonuses) {
                return level;
            }
        }
        return 0;
    }
    static void ownPaidBonuses(unsigned count) {
        PlayerDataManager& player = ScreenWorld::player();
        // Cleared first, so that the player ends up with exactly `count` bonuses whatever an
        // earlier case left. They all go to a single kind, and the fallback name is used when no
        // kind is listed as available.
        player.setAvailablePaidBonuses({});
        if (count > 0) {
            const std::vector<std::string> names = player.getAvailablePaidBonusesNames();
            player.addPaidBonus(names.empty() ? "Beetle" : names.front(), count);
        }
    }
    static DialogChoice* openDialog() {
        // Null both when no dialog is open and when the open one is of another type.
        return dynamic_cast<DialogChoice*>(ScreenWorld::dialogs().getCurrentDialog());
    }
    static std::string text(const char* key) {
        return StringsManager::getInstance()->getString(key);
    }

    // Declared first and so destroyed last, after the listeners that were registered with its
    // dispatcher.
    ScreenWorld world_;
    Ending ending_;
    std::vector<ve::RefPtr<ve::EventListenerCustom>> listeners_;
};

TEST_F(StartBonusesDialogTest, TheLevelStartsDialogsAndTheirAnswers) {
    const unsigned bonusLevel = firstLevel(true);
    const unsigned plainLevel = firstLevel(false);
    ASSERT_GT(bonusLevel, 0u);
    ASSERT_GT(plainLevel, 0u);
    constexpr unsigned kSome = 1;
    // One more than the threshold, so the case is clearly on the far side of it, while a single
    // bonus stands for owning some but too few.
    constexpr unsigned kEnough = PlayerDataManager::kEnoughBonuses + 1;
    const struct {
        const char* name;
        bool paidLevel;
        bool replay;
        bool offerBuying;
        unsigned owned;
        // Must be as long as the list of dialogs, since both are read with the same step. An empty
        // list means that the level goes on without a question.
        std::vector<Answer> answers;
        std::vector<const char*> dialogs;  // the texts shown, one for each answer
        bool toShop;                       // else the level starts
        // Whether the bonuses are switched on when the asking has ended.
        bool bonusesOn;
    } table[] = {
        {"a level without paid bonuses", false, false, true, 0, {}, {}, false, true},
        {"newest, buying offer off", true, false, false, 0, {}, {}, false, true},
        {"newest, enough owned", true, false, true, kEnough, {}, {}, false, true},
        {"newest, none owned, buy",
         true,
         false,
         true,
         0,
         {Answer::Yes},
         {"OfferBuyBonuses"},
         true,
         true},
        {"newest, some owned, no thanks",
         true,
         false,
         true,
         kSome,
         {Answer::No},
         {"OfferBuyMoreBonuses"},
         false,
         true},
        {"replay, enough owned, take them",
         true,
         true,
         true,
         kEnough,
         {Answer::Yes},
         {"OfferEnableBonuses"},
         false,
         true},
        {"replay, enough owned, leave them",
         true,
         true,
         true,
         kEnough,
         {Answer::No},
         {"OfferEnableBonuses"},
         false,
         false},
        {"replay, none owned, buy and take",
         true,
         true,
         true,
         0,
         {Answer::Yes},
         {"OfferBuyAndEnableBonuses"},
         true,
         true},
        {"replay, none owned, no buying",
         true,
         true,
         true,
         0,
         {Answer::No},
         {"OfferBuyAndEnableBonuses"},
         false,
         true},
        {"replay, some owned, no buying, leave them",
         true,
         true,
         true,
         kSome,
         {Answer::No, Answer::No},
         {"OfferBuyMoreAndEnableBonuses", "OfferEnableBonuses"},
         false,
         false},
        {"replay, some owned, no buying, take them",
         true,
         true,
         true,
         kSome,
         {Answer::No, Answer::Yes},
         {"OfferBuyMoreAndEnableBonuses", "OfferEnableBonuses"},
         false,
         true},
        {"replay, buying offer off, some owned",
         true,
         true,
         false,
         kSome,
         {Answer::Yes},
         {"OfferEnableBonuses"},
         false,
         true},
        {"replay, buying offer off, none owned", true, true, false, 0, {}, {}, false, true},
    };
    // One screen goes through all the cases, so whatever a case depends on is set again at the top
    // of the loop.
    LevelLayer* screen = world_.show(LevelLayer::create());
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        const unsigned level = row.paidLevel ? bonusLevel : plainLevel;
        PlayerDataManager& player = ScreenWorld::player();
        player.resetLevelsProgress(false);
        // A replay needs the level itself completed, while the newest level has only those before
        // it completed. For level 5 that is up to 5 or up to 4.
        ScreenWorld::completeLevelsUpTo(row.replay ? level : level - 1);
        player.setOption("OfferBuyingBonuses", row.offerBuying);
        ownPaidBonuses(row.owned);
        // The switch starts at the opposite of what the row expects, so the check at the end
        // passes only if the asking really set it.
        row.bonusesOn ? player.disableBonuses() : player.enableBonuses();
        screen->setVisible(true);
        screen->setLevel(static_cast<uint16_t>(level), false);
        // Cleared after the screen was shown and given its level, so only events from the asking
        // are counted.
        ending_ = {};

        screen->askBonusesAndStart();
        for (size_t step = 0; step < row.answers.size(); ++step) {
            DialogChoice* dialog = openDialog();
            // An assertion and not an expectation, as the dialog is used right below; a missing
            // one ends the whole test.
            ASSERT_NE(dialog, nullptr) << "dialog " << step;
            EXPECT_EQ(dialog->getMessageLabel()->getString(), text(row.dialogs[step]));
            EXPECT_EQ(dialog->getContentSize().width, StartBonusesDialog::kWidth);
            EXPECT_EQ(dialog->getContentSize().height, StartBonusesDialog::kHeight);
            EXPECT_LE(shownWidth(*dialog->getMessageLabel()), StartBonusesDialog::kWidth)
                << "the message wraps inside the panel";
            ScreenWorld::tapOn(*screen->getPlayButton());  // the screen beneath is frozen
            // In the second step this also proves that the first "no" led to another question and
            // neither started the level nor opened the shop.
            EXPECT_EQ(ending_.starts + ending_.shops, 0);
            ScreenWorld::tapOn(row.answers[step] == Answer::Yes ? *dialog->getFirstButton()
                                                                : *dialog->getSecondButton());
        }
        // The last answer must leave no further question open. For rows without answers this shows
        // that nothing was asked at all.
        EXPECT_EQ(ScreenWorld::dialogs().getCurrentDialog(), nullptr);
        // Exactly one of the two endings may happen, and only once.
        EXPECT_EQ(ending_.shops, row.toShop ? 1 : 0);
        EXPECT_EQ(ending_.starts, row.toShop ? 0 : 1);
        if (row.toShop) {
            EXPECT_EQ(ending_.shopLevel, level);
            EXPECT_EQ(ending_.shopReplay, row.replay);
        }
        EXPECT_EQ(player.isEnabledBonuses(), row.bonusesOn);
        EXPECT_EQ(ScreenWorld::stack().getLastLayer(), nullptr) << "no pop-up offer";
    }
    // Once the dialogs are gone the screen takes taps again: the paid level starts by the pop-up
    // rules (enough bonuses owned: at once).
    ownPaidBonuses(kEnough);
    ScreenWorld::player().resetLevelsProgress(false);
    ScreenWorld::completeLevelsUpTo(bonusLevel - 1);
    screen->setLevel(static_cast<uint16_t>(bonusLevel), false);
    ending_ = {};
    // Tapped this time and not called directly, which also proves that the play button, frozen
    // beneath the dialogs above, works again.
    ScreenWorld::tapOn(*screen->getPlayButton());
    EXPECT_EQ(ending_.starts, 1);
}

TEST_F(StartBonusesDialogTest, ALevelButtonCallsEveryLevelButACompletedOneAReplay) {
    const unsigned bonusLevel = firstLevel(true);
    ASSERT_GT(bonusLevel, 0u);
    PlayerDataManager& player = ScreenWorld::player();
    player.setOption("OfferBuyingBonuses", true);
    // With no bonuses owned and the buying offer on, a question comes up in both rows, and its
    // wording tells which way the level was treated.
    ownPaidBonuses(0);
    const struct {
        const char* name;
        unsigned completedUpTo;
        const char* dialog;
        Answer answer;
        bool toShop;
        bool shopReplay;
    } table[] = {
        // Completed: asked as the newest level would be; "no" shows the level start screen.
        {"completed", bonusLevel, "OfferBuyBonuses", Answer::No, false, false},
        // Current: asked as a replay; "yes" sends it to the shop as a replay.
        {"current", bonusLevel - 1, "OfferBuyAndEnableBonuses", Answer::Yes, true, true},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        player.resetLevelsProgress(false);
        ScreenWorld::completeLevelsUpTo(row.completedUpTo);
        // Created after the progress is set, a new one for each row, so it can't carry over the
        // state of the row before.
        LevelButton* button = world_.show(LevelButton::create(bonusLevel));
        ending_ = {};
        button->askBonusesAndStart();
        DialogChoice* dialog = openDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getMessageLabel()->getString(), text(row.dialog));
        ScreenWorld::tapOn(row.answer == Answer::Yes ? *dialog->getFirstButton()
                                                     : *dialog->getSecondButton());
        EXPECT_EQ(ending_.shops, row.toShop ? 1 : 0);
        EXPECT_EQ(ending_.starts, row.toShop ? 0 : 1) << "the level start screen asked";
        // For the row answered "no" this stays false from the reset, as no shop event arrives.
        EXPECT_EQ(ending_.shopReplay, row.shopReplay);
        button->removeFromParent();
    }
}

TEST_F(StartBonusesDialogTest, WithoutTheDialogsTheLevelGoesOnWithTheBonusesOff) {
    const unsigned bonusLevel = firstLevel(true);
    // The level is completed and enough bonuses are owned, the case in which the first test
    // expects the "OfferEnableBonuses" question.
    ScreenWorld::completeLevelsUpTo(bonusLevel);
    ScreenWorld::player().setOption("OfferBuyingBonuses", true);
    ownPaidBonuses(PlayerDataManager::kEnoughBonuses + 1);
    // Switched on beforehand, so that finding them off at the end is the work of ask().
    ScreenWorld::player().enableBonuses();
    // Taken away only after the world has booted with it, so that ask() finds no manager to show a
    // dialog with.
    DialogsManager::resetInstance();
    int starts = 0;
    StartBonusesDialog::ask(bonusLevel, true, [&starts] { ++starts; });
    // Checked right after the call: without dialogs the callback runs before ask() returns, and
    // only once.
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(ScreenWorld::player().isEnabledBonuses()) << "never spent unasked";
}

}  // namespace
