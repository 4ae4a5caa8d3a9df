/*
 * Drives the home screen with screen taps, dispatched events and a scripted server, and checks
 * which events, requests and child nodes come of it. The fixture boots a world and leaves the
 * layer hidden, so a test can connect the backend or open levels before the layer is first shown.
 * Showing, hiding and a login can each ask the server for account details, and the avatar is built
 * from the answer. Tests that need an avatar therefore connect, show the layer, then call
 * answerDetails, in that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/Sprite.h"
#include "game/data/Events.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/screens/UIHomeLayer.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/ScreenWorld.h"

namespace {

using screens_test::EventLog;
using screens_test::ScreenWorld;

// Tests that feed this answer to the server expect an avatar node to stand afterwards.
constexpr const char* kAccountDetails =
    R"({"@class": ".AccountDetailsResponse", "userId": "player-1", "externalIds": {"FB": "4242"}})";

class UIHomeLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        world_.boot();
        home_ = world_.show(UIHomeLayer::create());
        // Starting hidden makes a test's own setVisible(true) a real change from hidden to shown,
        // which is the moment the layer looks at the login state.
        home_->setVisible(false);
    }

    size_t detailsAsked() const {
        return world_.server().requestsOf(".AccountDetailsRequest").size();
    }
    // Answers every account-details request not yet answered.
    void answerDetails() {
        // Requests may still be queued in the backend; this first update brings them to the
        // server's list, and the last one delivers the answers to the layer.
        ScreenWorld::updateBackend();
        const auto requests = world_.server().requests();
        for (size_t i = 0; i < requests.size(); ++i) {
            // The server is answered by position in the whole request list, so requests of other
            // classes are skipped but still counted in i. A request without a class reads as empty
            // and is skipped too.
            if (requests[i].GetString("@class").value_or("") == ".AccountDetailsRequest") {
                world_.server().answer(i, kAccountDetails);
            }
        }
        ScreenWorld::updateBackend();
    }
    // The avatar frame's box on the screen.
    ve::Rect frameBox() const {
        // The content size is unscaled, so the centre goes through the node's transform and the
        // sides are multiplied by the frame's own scale. Scales of parent nodes do not enter the
        // width and height. The frame must exist, so call this after an avatar is built.
        const ve::Sprite* frame = home_->getAvatarFrame();
        const ve::Size size = frame->getContentSize();
        const ve::Vec2 centre = frame->convertToWorldSpace({size.width / 2, size.height / 2});
        const float w = size.width * frame->getScale();
        const float h = size.height * frame->getScale();
        return {centre.x - w / 2, centre.y - h / 2, w, h};
    }

    ScreenWorld world_;
    UIHomeLayer* home_ = nullptr;
};

TEST_F(UIHomeLayerTest, EveryButtonDispatchesItsEvent) {
    ScreenWorld::completeLevelsUpTo(5);  // the shop opens from the third level
    home_->setVisible(true);
    // A frame runs so that the buttons can take up the opened levels before they are tapped.
    ScreenWorld::frame();
    const struct {
        VelmoraButton* button;
        const char* event;
    } table[] = {
        {home_->getPlayButton(), Events::PLAY_GAME_BUTTON_PRESSED},
        {home_->getSettingsButton(), Events::SETTINGS_BUTTON_PRESSED},
        {home_->getAchievementsButton(), Events::ACHIEVEMENTS_BUTTON_PRESSED},
        {home_->getCollectionButton(), Events::COLLECTION_BUTTON_PRESSED},
        {home_->getShopButton(), Events::SHOP_BUTTON_PRESSED},
    };
    for (const auto& row : table) {
        // The log is new for each row and also listens for the hidden corner. A total of 1 thus
        // shows both that the button fired once and that the same tap did not reach the corner as
        // well.
        EventLog events({row.event, Events::DEVELOPER_CORNER_TOUCHED});
        ScreenWorld::tapOn(*row.button);
        EXPECT_EQ(events[row.event], 1) << row.event;
        EXPECT_EQ(events.total(), 1) << row.event;
    }
    // The play button worked in the table above, so silence now can only come from the layer's
    // touch switch.
    home_->setTouchEnabled(false);
    EventLog events({Events::PLAY_GAME_BUTTON_PRESSED});
    ScreenWorld::tapOn(*home_->getPlayButton());
    EXPECT_EQ(events.total(), 0);
}

TEST_F(UIHomeLayerTest, TheHiddenCornerReportsEveryTapItGets) {
    home_->setVisible(true);
    EventLog events({Events::DEVELOPER_CORNER_TOUCHED});
    // The rows probe the lower left limit of the corner at (170, 272). A tap exactly on the limit
    // counts, while 169.9 across or 271.9 up misses by a tenth. The first point comes twice
    // because a repeated tap must report again.
    const struct {
        ve::Vec2 point;
        int reports;
    } table[] = {
        {{170, 272}, 1}, {{170, 272}, 1}, {{199, 319}, 1}, {{169.9f, 300}, 0}, {{190, 271.9f}, 0}};
    for (const auto& row : table) {
        events.clear();
        ScreenWorld::tapAt(row.point);
        EXPECT_EQ(events.total(), row.reports) << row.point.x << ", " << row.point.y;
    }
    // The point (190, 300) lies between the hits (170, 272) and (199, 319), so only the hidden
    // layer can explain why it is not reported.
    home_->setVisible(false);
    events.clear();
    ScreenWorld::tapAt({190, 300});
    EXPECT_EQ(events.total(), 0);
}

TEST_F(UIHomeLayerTest, SignedOutTheFacebookButtonShowsAndNothingIsAsked) {
    world_.connectBackend("");
    home_->setVisible(true);
    // The backend is updated although no request is expected, so that one queued by mistake would
    // reach the server and be counted.
    ScreenWorld::updateBackend();
    EXPECT_TRUE(home_->getFacebookButton()->isVisible());
    EXPECT_EQ(detailsAsked(), 0u);
    EXPECT_EQ(home_->getAvatarNode(), nullptr);
}

TEST_F(UIHomeLayerTest, SignedInEveryShowingOrHidingAsksUntilAnAvatarIsBuilt) {
    world_.connectBackend();
    home_->setVisible(true);
    EXPECT_FALSE(home_->getFacebookButton()->isVisible());
    home_->setVisible(false);  // hiding asks too
    ScreenWorld::updateBackend();
    // One request comes from showing and one from hiding, as no avatar stood at either moment.
    EXPECT_EQ(detailsAsked(), 2u);
    EXPECT_GE(backend::GS::getInstance()->pendingDurableCount(), 1u);  // kept until answered
    answerDetails();                                                   // two answers, one avatar
    ASSERT_NE(home_->getAvatarNode(), nullptr);
    // Both requests were answered, so the count would grow here if the second answer added its own
    // nodes to the first avatar.
    EXPECT_EQ(home_->getAvatarNode()->getChildrenCount(), 2u);
    // The avatar takes the place of the hidden Facebook button, 5.5 units higher.
    const ve::Vec2 avatarPlace = home_->getFacebookButton()->getPosition() + ve::Vec2{0, 5.5f};
    EXPECT_EQ(home_->getAvatarNode()->getPosition(), avatarPlace);
    home_->setVisible(true);
    ScreenWorld::updateBackend();
    EXPECT_EQ(detailsAsked(), 2u);  // an avatar stands: nothing more is asked
}

TEST_F(UIHomeLayerTest, ALogoutRemovesTheAvatarAndShowsTheButton) {
    world_.connectBackend();
    home_->setVisible(true);
    answerDetails();
    ASSERT_NE(home_->getAvatarNode(), nullptr);
    // The session is dropped before the event goes out, so the layer finds the player signed out
    // while it handles the logout.
    backend::GS::getInstance()->Reset();
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::FACEBOOK_LOGOUT);
    EXPECT_EQ(home_->getAvatarNode(), nullptr);
    EXPECT_TRUE(home_->getFacebookButton()->isVisible());
}

TEST_F(UIHomeLayerTest, ALoginHidesTheButtonAndAsksForTheAvatar) {
    world_.connectBackend();
    // The layer is still hidden from SetUp and setVisible is not called here, so the single
    // request counted below comes from the login event alone.
    Events::FacebookLoginData login("player-1", "Me");
    ScreenWorld::dispatcher().dispatchCustomEvent(Events::FACEBOOK_LOGIN_SUCCESSFUL, &login);
    EXPECT_FALSE(home_->getFacebookButton()->isVisible());
    ScreenWorld::updateBackend();
    EXPECT_EQ(detailsAsked(), 1u);
}

TEST_F(UIHomeLayerTest, TheLogoutBoxIsTheFramesMovedThreeLeftAndDown) {
    world_.connectBackend();
    home_->setVisible(true);
    answerDetails();
    ASSERT_NE(home_->getAvatarFrame(), nullptr);
    const ve::Rect box = frameBox();
    const float midX = box.origin.x + box.size.width / 2;
    const float midY = box.origin.y + box.size.height / 2;
    const float right = box.origin.x + box.size.width;
    const float top = box.origin.y + box.size.height;
    // The touch box has the frame's size but sits 3 units further left and down. Its right edge is
    // at right - 3, so a tap at right - 1 misses although it is on the frame. Its left edge is 3
    // units outside the frame, so 2.9 outside hits and 4 outside misses. The top and bottom edges
    // follow the same rule.
    const struct {
        const char* name;
        ve::Vec2 point;
        bool asks;
    } table[] = {
        {"middle", {midX, midY}, true},
        {"just inside the right edge", {right - 1, midY}, false},
        {"just inside the top edge", {midX, top - 1}, false},
        {"3 outside the left edge", {box.origin.x - 2.9f, midY}, true},
        {"3 under the bottom edge", {midX, box.origin.y - 2.9f}, true},
        {"4 outside the left edge", {box.origin.x - 4, midY}, false},
    };
    for (const auto& row : table) {
        ScreenWorld::tapAt(row.point);
        const SplashLayer* top = ScreenWorld::stack().getLastLayer();
        EXPECT_EQ(top != nullptr, row.asks) << row.name;
        if (top != nullptr) {
            EXPECT_EQ(top->getType(), SplashLayer::Confirm) << row.name;
            // The popup is removed before the next row; left on the stack, it would make a row
            // that expects no popup fail.
            ScreenWorld::stack().popLastLayer();
        }
    }
}

}  // namespace
