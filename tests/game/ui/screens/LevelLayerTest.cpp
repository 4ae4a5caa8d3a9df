/*
 * Drives the level start screen inside a booted test world and checks what it shows, which events
 * its buttons send, and how leaderboard answers change both the ladder and the player's record.
 * The fixture boots the world and creates the screen; a test then sets up progress, energy or a
 * backend, calls show() for a level, and may feed a board through answerLadder(). Progress must be
 * in place before show(), because that call fills the texts. Requests are answered by hand, so a
 * test decides when an answer arrives, even after the player has moved on or logged out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Textures.h"
#include "game/data/records/LevelData.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/screens/LevelLayer.h"
#include "game/ui/widgets/EnergyCostMark.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/StarColumn.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::EventLog;
using screens_test::ScreenWorld;

// The same id signs in to the backend and marks the own entry on a board; a board entry with any
// other id counts as a friend's.
constexpr const char* kPlayer = "player-1";

// One leaderboard entry as the backend writes it.
std::string entry(unsigned rank, const std::string& userId, const std::string& extra = "") {
    // Times rise and scores fall with the rank, so expected values can be worked out from it: rank
    // 2 gives TIME 32, SCORE 998 and the FB id "102". `extra` is pasted in just before the closing
    // brace, so it has to bring its own leading comma.
    return R"({"rank": )" + std::to_string(rank) + R"(, "userId": ")" + userId +
           R"(", "userName": "Friend )" + std::to_string(rank) + R"(", "TIME": )" +
           std::to_string(30 + rank) + R"(, "SCORE": )" + std::to_string(1000 - rank) +
           R"(, "externalIds": {"FB": ")" + std::to_string(100 + rank) + "\"}" + extra + "}";
}

// A board of `count` friends with the player at `ownRank` (0: not on it).
std::string board(unsigned count, unsigned ownRank) {
    std::string entries;
    // Ranks start at 1, so an ownRank of 0, or one above `count`, matches no entry and leaves a
    // board of friends only.
    for (unsigned rank = 1; rank <= count; ++rank) {
        entries += (rank > 1 ? "," : "") +
                   entry(rank, rank == ownRank ? kPlayer : "friend-" + std::to_string(rank));
    }
    return R"({"@class": ".LeaderboardDataResponse", "data": [)" + entries + "]}";
}

class LevelLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.boot();
        screen_ = world_.show(LevelLayer::create());
    }

    // The root scene's way of showing the screen for a level.
    void show(unsigned level) {
        screen_->setVisible(true);
        // The level is narrowed to 16 bits here, so a number above 65535 would wrap round to
        // another level.
        screen_->setLevel(static_cast<uint16_t>(level), true);
    }
    // Answers the newest leaderboard request.
    void answerLadder(const std::string& json) {
        // The newest request has the highest index. At least one request must have been sent
        // before this, since with a count of 0 the unsigned subtraction would wrap. Handing over
        // the answer is not enough: the backend update that follows delivers it to the game.
        const size_t index = world_.server().requestCount() - 1;
        world_.server().answer(index, json);
        ScreenWorld::updateBackend();
    }
    // Gives null while no popup is open, which the tests read as a start that nothing held back.
    static const SplashLayer* topPopup() { return ScreenWorld::stack().getLastLayer(); }

    ScreenWorld world_;
    LevelLayer* screen_ = nullptr;
};

TEST_F(LevelLayerTest, TheLevelsResultsStarsAndCostFollowItsRecord) {
    ScreenWorld::completeLevelsUpTo(4);  // 5 is the newest opened level
    // Level 3 was completed by the call above and is put back to opened here, while level 4 stays
    // completed. That makes a level which is neither finished nor the newest, so the two
    // conditions can be told apart.
    LevelProgressData opened(3, LevelProgressData::Opened);
    opened.bestTime = 44;  // not completed: its results are not shown
    ScreenWorld::player().setLevelProgressData(opened);
    const struct {
        unsigned level;
        const char* time;
        const char* score;
        unsigned litStars;
        bool mark;  // by the completed state: sprint mode's energy when completed
    } table[] = {
        {1, "30", "100", 3, false},  // level 1 needs no energy
        {3, "-", "-", 0, true},      // opened: the level mode's energy, though a replay
        {4, "30", "100", 3, true},
        {5, "-", "-", 0, true},
    };
    for (const auto& row : table) {
        show(row.level);
        EXPECT_EQ(screen_->getShownLevel(), row.level);
        // Looks just for the level's number, so the wording around it in the title may change
        // without breaking the test.
        EXPECT_NE(screen_->getTitle()->getString().find(std::to_string(row.level)),
                  std::string::npos);
        EXPECT_EQ(screen_->getBestTimeValue()->getString(), row.time) << row.level;
        EXPECT_EQ(screen_->getBestScoreValue()->getString(), row.score) << row.level;
        EXPECT_EQ(screen_->getEnergyMark()->isVisible(), row.mark) << row.level;
        ASSERT_EQ(screen_->getStarColumns().size(), 3u);
        unsigned lit = 0;
        for (StarColumn* column : screen_->getStarColumns()) {
            lit += column->isLit();
        }
        EXPECT_EQ(lit, row.litStars) << row.level;
        const LevelData data = Cache::getLevelData(row.level);
        // The cap follows whether the level is the newest, not whether it is completed: the opened
        // level 3 already takes the sprint mode's cap, though its energy mark above goes by the
        // completed state.
        const int cap =
            row.level == 5 ? data.maxInsectsGradeLevelMode : data.maxInsectsGradeSprintMode;
        EXPECT_EQ(screen_->getInsectsLabel()->getString(),
                  std::to_string(data.recommendInsectsGrade) + "/" + std::to_string(cap));
        EXPECT_EQ(screen_->getBonusesOnIndicator()->isVisible(), data.hasPaidBonuses);
        // Not-equal on purpose: exactly one of the two bonus indicators is visible for a level.
        EXPECT_NE(screen_->getBonusesOffIndicator()->isVisible(), data.hasPaidBonuses);
    }
    // Columns built on their own: a time of 0 gives a dash, and 25 gives a text beginning with "25
    // ". The comparison stops after three characters, so whatever follows the number is left open.
    EXPECT_EQ(StarColumn::create(false, 0, 4)->getTimeText()->getString(), "-");
    EXPECT_EQ(StarColumn::create(true, 25, 4)->getTimeText()->getString().substr(0, 3), "25 ");
}

TEST_F(LevelLayerTest, ThePlayButtonRunsTheStartChecks) {
    ScreenWorld::completeLevelsUpTo(6);  // 7, with paid bonuses, is the newest
    ASSERT_TRUE(Cache::getLevelData(7).hasPaidBonuses);
    EventLog events({Events::PLAY_LEVEL_BUTTON_PRESSED});
    PlayerDataManager& player = ScreenWorld::player();
    player.setOption("OfferBuyingBonuses", true);
    player.setOption("OfferUsingBonuses", false);
    player.setAvailablePaidBonuses({});

    show(7);
    // With no energy and no bonuses both the energy popup and the bonus offer are due. Getting
    // BuyEnergy shows that energy is checked first.
    player.resetEnergy();
    ScreenWorld::tapOn(*screen_->getPlayButton());
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->getType(), SplashLayer::BuyEnergy);
    EXPECT_EQ(events.total(), 0);
    // The popup has to be closed before the next step, otherwise topPopup() could still return
    // this one instead of the one opened by the second tap.
    ScreenWorld::stack().popLastLayer();

    player.addEnergy(3);
    ScreenWorld::tapOn(*screen_->getPlayButton());
    ASSERT_NE(topPopup(), nullptr);
    EXPECT_EQ(topPopup()->getType(), SplashLayer::BonusOffer);
    ScreenWorld::stack().popLastLayer();

    // A replay with the use offer off starts at once, the paid bonuses off.
    player.enableBonuses();
    // Level 2 is completed, so this start counts as a replay: the buying offer that held back
    // level 7 does not come, and the event goes out without a popup.
    show(2);
    ScreenWorld::tapOn(*screen_->getPlayButton());
    EXPECT_EQ(events[Events::PLAY_LEVEL_BUTTON_PRESSED], 1);
    EXPECT_EQ(topPopup(), nullptr);
}

TEST_F(LevelLayerTest, ThePlayEventCarriesTheLevelAndWhetherItIsAReplay) {
    ScreenWorld::completeLevelsUpTo(2);
    std::vector<Events::PlayLevelButtonPressedData> plays;
    const auto listener = ScreenWorld::dispatcher().addCustomEventListener(
        Events::PLAY_LEVEL_BUTTON_PRESSED, [&plays](ve::EventCustom* event) {
            // Copies the data out of the event, so the checks after the loop do not depend on the
            // sender's object still existing.
            plays.push_back(
                *static_cast<Events::PlayLevelButtonPressedData*>(event->getUserData()));
        });
    for (unsigned level : {3u, 1u}) {
        show(level);
        ScreenWorld::tapOn(*screen_->getPlayButton());
    }
    // The listener holds a reference to the local `plays`, so it must go before the test ends. It
    // is removed ahead of the ASSERT because a failing ASSERT leaves the function at once.
    ScreenWorld::dispatcher().removeEventListener(listener);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].level, 3u);
    EXPECT_FALSE(plays[0].replay);
    EXPECT_EQ(plays[1].level, 1u);
    EXPECT_TRUE(plays[1].replay);
    EXPECT_FALSE(plays[1].startPaused);
}

TEST_F(LevelLayerTest, PlayAfterStartsOnlyWhileTheScreenShows) {
    EventLog events({Events::PLAY_LEVEL_BUTTON_PRESSED});
    show(1);
    // The event is sent through the shared dispatcher and so reaches the screen even while hidden;
    // the screen has to check its own visibility before it starts a level.
    screen_->setVisible(false);
    ScreenWorld::dispatcher().dispatchCustomEvent("on_play_after");
    EXPECT_EQ(events.total(), 0);
    screen_->setVisible(true);
    ScreenWorld::dispatcher().dispatchCustomEvent("on_play_after");
    EXPECT_EQ(events.total(), 1);
}

TEST_F(LevelLayerTest, TheTouchSwitchReachesPlayExitAndFacebook) {
    EventLog events({Events::PLAY_LEVEL_BUTTON_PRESSED, Events::EXIT_TO_MAP_BUTTON_PRESSED});
    show(1);
    screen_->setTouchEnabled(false);
    ScreenWorld::tapOn(*screen_->getPlayButton());
    ScreenWorld::tapOn(*screen_->getExitButton());
    // The log counts both event types, so one total of 0 covers the play tap and the exit tap.
    EXPECT_EQ(events.total(), 0);
    screen_->setTouchEnabled(true);
    ScreenWorld::tapOn(*screen_->getExitButton());
    EXPECT_EQ(events[Events::EXIT_TO_MAP_BUTTON_PRESSED], 1);
}

TEST_F(LevelLayerTest, SignedOutTheLadderGivesWayToTheInvitation) {
    world_.connectBackend("");
    show(2);
    EXPECT_TRUE(screen_->getFacebookButton()->isVisible());
    EXPECT_TRUE(screen_->getLoginInvitation()->isVisible());
    // Compares the widths as shown on screen; an invitation whose lines did not wrap would stick
    // out of the panel it sits in.
    EXPECT_LE(shownWidth(*screen_->getLoginInvitation()), shownWidth(*screen_->getFriendsPanel()))
        << "the invitation's lines wrap inside the panel";
    EXPECT_FALSE(screen_->getLadderView()->isVisible());
    // Filtered by request class, so other traffic with the server does not disturb the check that
    // no ladder was asked for.
    EXPECT_TRUE(world_.server().requestsOf(".SocialLeaderboardDataRequest").empty());
}

TEST_F(LevelLayerTest, LadderRowsAndTheirScroll) {
    world_.connectBackend(kPlayer);
    // Short boards are drawn whole: 3, 5 and 11 entries give as many cards. A board of 40 with the
    // player at rank 15 is cut to 13 cards. The view scrolls when the player's card lies far
    // along, as at rank 11 of 11, and stays put at rank 1 or without an own entry.
    const struct {
        unsigned count;
        unsigned ownRank;
        size_t cards;
        bool scrolledRight;
    } table[] = {{3, 1, 3, false}, {11, 11, 11, true}, {40, 15, 13, true}, {5, 0, 5, false}};
    for (const auto& row : table) {
        show(1);
        // The update messages are below the usual Warning level, so it is lowered for the answer
        // and raised again afterwards. The capture is new for each row, so messages of an earlier
        // row cannot satisfy the checks.
        ve::Log::setMinimumLevel(ve::LogLevel::Info);
        ve::ScopedLogCapture log;
        answerLadder(board(row.count, row.ownRank));
        ve::Log::setMinimumLevel(ve::LogLevel::Warning);
        auto* view = screen_->getLadderView();
        EXPECT_EQ(view->getInnerContainer()->getChildrenCount(), row.cards) << row.ownRank;
        const float left = view->getInnerContainerPosition().x;
        // Scrolling right moves the inner container to a negative x. The margin of 1 keeps a
        // rounding difference around 0 from counting as scrolled.
        EXPECT_EQ(left < -1, row.scrolledRight) << row.ownRank;
        EXPECT_TRUE(log.contains("Gamesparks BeginUpdate"));
        EXPECT_TRUE(log.contains("Gamesparks EndUpdate"));
        // A board without the player brings no rank to compare, and the shared player data may
        // still hold the rank from an earlier row.
        if (row.ownRank != 0) {
            EXPECT_EQ(ScreenWorld::player().getFBRank(1), row.ownRank);
        }
    }
}

TEST_F(LevelLayerTest, CardColoursOrangeForTheFirstGreenForThePlayerBlueForOthers) {
    world_.connectBackend(kPlayer);
    for (unsigned ownRank : {1u, 2u}) {
        show(1);
        answerLadder(board(3, ownRank));
        // Drawn from the worst rank down: the inner container's first card is rank 3.
        std::vector<ve::Color4B> colours;
        for (ve::Node* card : screen_->getLadderView()->getInnerContainer()->getChildren()) {
            for (ve::Node* piece : card->getChildren()) {
                // The name is recognised by being a text anchored at (0.5, 0). If another text on
                // the card had that anchor, the count of three colours below would fail.
                if (auto* name = dynamic_cast<RText*>(piece);
                    name != nullptr && name->getAnchorPoint() == ve::Vec2{0.5f, 0}) {
                    colours.push_back(name->getVirtualRenderer()->getTextColor());
                }
            }
        }
        ASSERT_EQ(colours.size(), 3u);
        // Index 2 is rank 1, because the cards run from the worst rank down. It stays orange also
        // when the player holds it (ownRank 1), so green shows up just for a player at a lower
        // place.
        EXPECT_EQ(colours[2], Colors::POPUP_ORANGE) << ownRank;
        EXPECT_EQ(colours[1], ownRank == 2 ? ve::Color4B(13, 181, 0, 255) : Colors::BRIGHT_BLUE);
        EXPECT_EQ(colours[0], Colors::BRIGHT_BLUE);
    }
}

TEST_F(LevelLayerTest, ThePlayersOwnEntryCompletesTheLevelWithoutLoweringIt) {
    world_.connectBackend(kPlayer);
    ScreenWorld::completeLevelsUpTo(1);  // 2 is the newest opened level
    show(2);
    answerLadder(board(3, 2));  // the player: 32 s, 998 points
    const LevelProgressData record = ScreenWorld::player().getLevelProgressData(2);
    EXPECT_EQ(record.state, LevelProgressData::Completed);
    EXPECT_EQ(record.bestTime, 32);
    EXPECT_EQ(record.scoreOfBestTime, 998);
    // How many stars 32 seconds earn depends on the level's star times in the pack; one is certain
    // for a completed level.
    EXPECT_GE(record.recievedStars, 1u);
    EXPECT_EQ(record.fbRank, 2u);
    EXPECT_EQ(ScreenWorld::player().getLastOpenedLevel(), 3u);
    EXPECT_EQ(screen_->getBestTimeValue()->getString(), "32");  // the screen refilled
    // Reads the saved file to show that the merge was written out and not just kept in memory. The
    // array counts from 0, so index 1 is level 2.
    const rapidjson::Document file = world_.playerFile();
    EXPECT_EQ(file["LevelsProgress"][1]["State"].GetInt(), LevelProgressData::Completed);
}

// The player's own entry merges when the data is the signed-in player's: no account yet, the same
// account again, or a login confirmed (every login leaves its pending id until the file is read
// again). A switch left unanswered, also across a restart (which forgets the pending id), merges
// nothing.
TEST_F(LevelLayerTest, TheOwnEntryMergesOnlyIntoTheSignedInPlayersData) {
    const struct {
        const char* what;
        const char* account;  // the account the data belongs to
        const char* pending;  // the login awaiting its answer
        bool merged;
    } table[] = {
        {"no account yet", "", "", true},
        {"a confirmed login", kPlayer, kPlayer, true},
        {"the same account after a restart", kPlayer, "", true},
        {"a switch unanswered", "other-player", kPlayer, false},
        {"a switch unanswered, after a restart", "other-player", "", false},
    };
    for (const auto& row : table) {
        world_.connectBackend(kPlayer);
        // Takes back a completion merged by an earlier row; without it a row that must not merge
        // would find level 1 already completed.
        ScreenWorld::player().resetLevelsProgress(false);
        // Both ids are set after connecting and before the answer, so the row's values are the
        // ones in force when the entry arrives.
        ScreenWorld::player().setCurrentId(row.account);
        ScreenWorld::player().setPendingId(row.pending);
        show(1);
        ve::ScopedLogCapture log;
        answerLadder(board(3, 1));
        EXPECT_EQ(ScreenWorld::player().getLevelState(1) == LevelProgressData::Completed,
                  row.merged)
            << row.what;
        EXPECT_EQ(log.contains("awaits confirmation"), !row.merged) << row.what;
        // Holding back the merge does not hold back the ladder: the three cards are drawn in every
        // row.
        EXPECT_EQ(screen_->getLadderView()->getInnerContainer()->getChildrenCount(), 3u)
            << row.what;
    }
}

TEST_F(LevelLayerTest, BadEntriesAreLeftOutOrShownWithoutTheirGaps) {
    world_.connectBackend(kPlayer);
    show(1);
    // Five entries that end as two cards: of the two with rank 1 one is dropped, rank 0 and the
    // missing rank are dropped, and the player's rank 2 is drawn although it has no time or score.
    const std::string answer =
        R"({"@class": ".LeaderboardDataResponse", "data": [)" +
        std::string(R"({"rank": 1, "userId": "a", "userName": ""},)") +
        R"({"rank": 1, "userId": "b", "userName": "Twin", "TIME": 5, "SCORE": 5},)" +
        R"({"rank": 0, "userId": "c", "TIME": 5, "SCORE": 5},)" +
        R"({"rank": 2, "userId": "player-1", "userName": "Me", "externalIds": {"FB": "x1"}},)" +
        R"({"userId": "d"}]})";
    ve::ScopedLogCapture log;
    answerLadder(answer);
    EXPECT_EQ(screen_->getLadderView()->getInnerContainer()->getChildrenCount(), 2u);
    EXPECT_TRUE(log.contains("a second entry of rank 1"));
    EXPECT_TRUE(log.contains("without a usable rank"));
    EXPECT_TRUE(log.contains("no usable time or score"));
    // Without a time and score the own entry cannot complete the level, so it stays the current
    // one; the rank in the same entry is usable and is still stored.
    EXPECT_EQ(ScreenWorld::player().getLevelState(1), LevelProgressData::Current);
    EXPECT_EQ(ScreenWorld::player().getFBRank(1), 2u);
}

TEST_F(LevelLayerTest, AnOlderAnswerMergesIntoItsOwnLevelAndDrawsNothing) {
    world_.connectBackend(kPlayer);
    ScreenWorld::completeLevelsUpTo(4);
    show(3);
    show(5);  // the player moved on before level 3's ladder answered
    // Each show() above sent one ladder request, so the last index is level 5's and the one before
    // it is level 3's.
    const size_t level3 = world_.server().requestCount() - 2;
    world_.server().answer(level3, board(3, 1));
    ScreenWorld::updateBackend();
    EXPECT_EQ(ScreenWorld::player().getLevelProgressData(3).bestTime, 30);  // 31 is slower
    EXPECT_EQ(ScreenWorld::player().getFBRank(3), 1u);
    EXPECT_EQ(ScreenWorld::player().getLevelState(5), LevelProgressData::Current);
    // Level 5's own request is still unanswered, so its ladder has to be empty; any card here
    // would come from level 3's board.
    EXPECT_EQ(screen_->getLadderView()->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(screen_->getBestTimeValue()->getString(), "-");  // still level 5's texts
}

TEST_F(LevelLayerTest, TheLastLevelsLadderOpensNoLevelPastIt) {
    world_.connectBackend(kPlayer);
    const unsigned last = Cache::getMaxLevel();
    ScreenWorld::completeLevelsUpTo(last - 1);
    show(last);
    answerLadder(board(3, 1));
    EXPECT_EQ(ScreenWorld::player().getLevelState(last), LevelProgressData::Completed);
    // 0 stands for no level left to win, which is the state after the last one is completed.
    EXPECT_EQ(ScreenWorld::player().getLastOpenedLevel(), 0u);
    // The progress is ordered by level number, so its last key being `last` proves that no record
    // was made for a level beyond the pack.
    EXPECT_EQ(ScreenWorld::player().getLevelsProgress().rbegin()->first, last);
}

TEST_F(LevelLayerTest, LoginAndLogoutStartANewLadder) {
    world_.connectBackend(kPlayer);
    show(1);
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::FACEBOOK_LOGOUT);
    EXPECT_TRUE(screen_->getFacebookButton()->isVisible());
    EXPECT_FALSE(screen_->getLadderView()->isVisible());
    answerLadder(board(3, 1));  // the answer of the ladder before the logout
    EXPECT_EQ(screen_->getLadderView()->getInnerContainer()->getChildrenCount(), 0u);

    // Counted by class and compared with the count before, as the login may cause other requests
    // too; exactly one new ladder request is expected.
    const size_t before = world_.server().requestsOf(".SocialLeaderboardDataRequest").size();
    Events::FacebookLoginData login("player-1", "Me");
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::FACEBOOK_LOGIN_SUCCESSFUL, &login);
    EXPECT_FALSE(screen_->getFacebookButton()->isVisible());
    EXPECT_TRUE(screen_->getLadderView()->isVisible());
    EXPECT_EQ(world_.server().requestsOf(".SocialLeaderboardDataRequest").size(), before + 1);
    // Four entries instead of the three used before the logout, so cards of the old board could
    // not pass for the new one.
    answerLadder(board(4, 2));
    EXPECT_EQ(screen_->getLadderView()->getInnerContainer()->getChildrenCount(), 4u);
}

}  // namespace
