/*
 * Checks the stack of pop-ups: which events a push or a pop sends, who receives a tap, and how the
 * shared return button, nectar counter and ad button follow the top pop-up. The fixture records
 * the stack's events from the start, pushes test pop-ups built from flags, and taps points or
 * nodes of the scene. Tests then compare the events, the depth of the stack and the tap counters
 * of the screen beneath. Two tables run the outside taps and the widget states over many flag
 * combinations, and a last group covers starting an ad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/data/Events.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/NectarCounter.h"
#include "game/ui_base/VelmoraButton.h"
#include "tests/game/support/PopupScene.h"
#include "tests/game/support/TestPopup.h"

namespace {

using popup_test::PopupFlags;
using popup_test::PopupScene;
using popup_test::TestPopup;

class SplashLayersManagerTest : public ::testing::Test {
protected:
    // Recording starts before any push, so a test that wants later events alone clears the list
    // first.
    SplashLayersManagerTest() {
        world.record({Events::SPLASH_LAYER_APPEARED, Events::SPLASH_TOP_LAYER_DISAPPEARED,
                      Events::SPLASH_LAYER_DISAPPEARED});
    }

    // The returned pointer is not an owning one: a test that looks at the pop-up after it has left
    // the stack holds a RefPtr of its own.
    TestPopup* push(const PopupFlags& flags) {
        TestPopup* popup = TestPopup::create(flags);
        PopupScene::stack().pushLayer(popup);
        return popup;
    }

    // Taps the stand-in screen's button and a free spot of the screen.
    void tapScreen() {
        PopupScene::tap(*world.screen().button);
        PopupScene::tap({180, 20});
    }

    PopupScene world;
};

// Two pushes and three pops: SPLASH_LAYER_APPEARED marks the change from empty, each real pop
// reports the top one gone, and SPLASH_LAYER_DISAPPEARED follows when none is left. The third pop
// finds an empty stack and sends nothing.
TEST_F(SplashLayersManagerTest, TheFirstPushAndTheEmptyingAreAnnouncedOnceEach) {
    push({});
    EXPECT_EQ(world.events, (std::vector<std::string>{Events::SPLASH_LAYER_APPEARED}));
    push({});
    EXPECT_EQ(world.events.size(), 1u);
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 2u);

    PopupScene::stack().popLastLayer();
    EXPECT_EQ(world.events, (std::vector<std::string>{Events::SPLASH_LAYER_APPEARED,
                                                      Events::SPLASH_TOP_LAYER_DISAPPEARED}));
    PopupScene::stack().popLastLayer();
    EXPECT_EQ(world.events,
              (std::vector<std::string>{
                  Events::SPLASH_LAYER_APPEARED, Events::SPLASH_TOP_LAYER_DISAPPEARED,
                  Events::SPLASH_TOP_LAYER_DISAPPEARED, Events::SPLASH_LAYER_DISAPPEARED}));
    PopupScene::stack().popLastLayer();
    EXPECT_EQ(world.events.size(), 4u);
    // The main layer is hidden before the first push, as MisuseChangesNothing checks, but stays
    // visible after the stack empties.
    EXPECT_TRUE(PopupScene::stack().getMainLayer()->isVisible());
}

TEST_F(SplashLayersManagerTest, ListenersOfTheEmptyingFindTheScreenTakingTapsAgain) {
    // -1 tells a listener that never ran from one whose tap was swallowed, which would give 0.
    int tapsSeenByListener = -1;
    auto listener = PopupScene::dispatcher()->addCustomEventListener(
        Events::SPLASH_LAYER_DISAPPEARED, [this, &tapsSeenByListener](ve::EventCustom*) {
            PopupScene::tap(*world.screen().button);
            tapsSeenByListener = world.screen().buttonTaps;
        });
    bool routedBeforeAppeared = false;
    auto appeared = PopupScene::dispatcher()->addCustomEventListener(
        Events::SPLASH_LAYER_APPEARED, [this, &routedBeforeAppeared](ve::EventCustom*) {
            PopupScene::tap(*world.screen().button);
            // The tap is made inside the listener, so a count still at 0 means the stack was
            // already taking the input when it announced itself.
            routedBeforeAppeared = world.screen().buttonTaps == 0;
        });
    push({.returnButton = true});
    PopupScene::stack().popLastLayer();
    EXPECT_TRUE(routedBeforeAppeared);
    EXPECT_EQ(tapsSeenByListener, 1);
    // Both lambdas refer to locals of this test, so they have to be removed before it returns.
    PopupScene::dispatcher()->removeEventListener(listener);
    PopupScene::dispatcher()->removeEventListener(appeared);
}

TEST_F(SplashLayersManagerTest, NothingBeneathAPopupTakesATap) {
    // The return button flag keeps this pop-up open when the tap lands outside its content;
    // without it the first tap would close it and the later ones would reach the screen.
    TestPopup* lower = push({.nectar = true, .returnButton = true, .ads = true});
    tapScreen();
    PopupScene::tap(*world.screen().shopButton);
    EXPECT_EQ(world.screen().buttonTaps, 0);
    EXPECT_EQ(world.screen().screenTaps, 0);
    EXPECT_EQ(world.screen().shopTaps, 0);

    // A second pop-up freezes the first: a button of the lower one hears nothing.
    int lowerTaps = 0;
    auto* lowerButton =
        VelmoraButton::create(Textures::BUTTON_PLAY, "", "", VelmoraButton::TextureResType::PLIST);
    lowerButton->setPosition(40, 60);
    lowerButton->addOnTouchBeganEventListener([&lowerTaps] { ++lowerTaps; });
    lower->getBody()->addChild(lowerButton);
    // This one has the return button too, so the tap meant for the lower button cannot close it,
    // and the pop below removes this pop-up and not the lower one.
    push({.returnButton = true});
    PopupScene::tap(*lowerButton);
    EXPECT_EQ(lowerTaps, 0);
    PopupScene::stack().popLastLayer();
    PopupScene::tap(*lowerButton);
    EXPECT_EQ(lowerTaps, 1);

    PopupScene::stack().popLastLayer();
    tapScreen();
    EXPECT_EQ(world.screen().buttonTaps, 1);
    EXPECT_EQ(world.screen().screenTaps, 1);
}

// One tap on one pop-up. A value of where other than "outside" or "panel" is taken as "text".
struct OutsideTapCase {
    const char* name;
    PopupFlags flags;
    const char* where;  // "outside", "panel" or "text"
    bool closes;
};

class OutsideTapTest : public SplashLayersManagerTest,
                       public ::testing::WithParamInterface<OutsideTapCase> {};

// An outside tap closes a pop-up that has neither the return button nor the blocked flag; the
// nectar and ad flags make no difference.
TEST_P(OutsideTapTest, ClosesOnlyAnUnblockedPopupWithoutReturnButtonAndNeverOnItsContent) {
    const OutsideTapCase& tapCase = GetParam();
    TestPopup* popup = push(tapCase.flags);
    // Keeps the pop-up alive after the stack lets it go, so that its count of closes can still be
    // read.
    const ve::RefPtr<TestPopup> kept = popup;
    const std::string where = tapCase.where;
    if (where == "outside") {
        PopupScene::tap({180, 200});
    } else if (where == "panel") {
        PopupScene::tap({100 + 29, 160 - 19});  // inside the panel, near its corner
    } else {
        PopupScene::tap(*popup->getTextLabel());
    }
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), tapCase.closes ? 0u : 1u);
    EXPECT_EQ(kept->closes, tapCase.closes ? 1 : 0);
    // The tap never reaches the screen beneath.
    EXPECT_EQ(world.screen().screenTaps, 0);
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Flags, OutsideTapTest,
    ::testing::Values(
        OutsideTapCase{"InfoTextCloses", {}, "outside", true},
        OutsideTapCase{"WithReturnButtonStays", {.returnButton = true}, "outside", false},
        OutsideTapCase{"BlockedStays", {.blocked = true}, "outside", false},
        OutsideTapCase{
            "BlockedWithReturnStays", {.returnButton = true, .blocked = true}, "outside", false},
        OutsideTapCase{"TapOnThePanelKeepsIt", {}, "panel", false},
        OutsideTapCase{"TapOnTheTextKeepsIt", {}, "text", false},
        OutsideTapCase{
            "NectarAndAdsButNoReturnCloses", {.nectar = true, .ads = true}, "outside", true}),
    [](const auto& info) { return std::string(info.param.name); });

// One tap must close one pop-up and not carry on to the next. The stack is not empty afterwards,
// so SPLASH_LAYER_DISAPPEARED is missing from the events.
TEST_F(SplashLayersManagerTest, AnOutsideTapClosesOnlyTheTopPopup) {
    push({.returnButton = true});
    push({});
    PopupScene::tap({180, 200});
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 1u);
    EXPECT_EQ(world.events, (std::vector<std::string>{Events::SPLASH_LAYER_APPEARED,
                                                      Events::SPLASH_TOP_LAYER_DISAPPEARED}));
}

TEST_F(SplashLayersManagerTest, TheSharedReturnButtonClosesTheTopPopup) {
    TestPopup* lower = push({.nectar = true, .returnButton = true, .ads = true});
    push({});
    // Left visible by the lower pop-up beneath the new one's blackout, it still closes the top.
    VelmoraButton* returnButton = PopupScene::stack().getPauseButton();
    // The top pop-up asks for none of the three widgets; they are visible because a push does not
    // hide what the lower one had shown.
    EXPECT_TRUE(returnButton->isVisible());
    EXPECT_TRUE(PopupScene::stack().getNectarCounter()->isVisible());
    EXPECT_TRUE(PopupScene::stack().getAdsButton()->isVisible());
    PopupScene::tap(*returnButton);
    EXPECT_EQ(PopupScene::stack().getLastLayer(), lower);
    PopupScene::tap(*returnButton);
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 0u);
    // The button goes with the last pop-up that asked for it.
    EXPECT_FALSE(returnButton->isVisible());
}

// The return button is still visible from the lower pop-up, but the blocked flag makes it as inert
// as a tap outside.
TEST_F(SplashLayersManagerTest, ABlockedTopWithoutReturnButtonMustBeAnswered) {
    push({.nectar = true, .returnButton = true});
    TestPopup* confirmation = push({.blocked = true});
    VelmoraButton* returnButton = PopupScene::stack().getPauseButton();
    EXPECT_TRUE(returnButton->isVisible());
    PopupScene::tap(*returnButton);
    PopupScene::tap({180, 200});
    EXPECT_EQ(PopupScene::stack().getLastLayer(), confirmation);
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 2u);
}

// Neither the top pop-up nor the emptiness of the stack changes, so no event is due, yet the
// removed one is still told that it closes, once, and is taken out of its parent.
TEST_F(SplashLayersManagerTest, PopPreLastLayerRemovesTheOneBeneathSilently) {
    TestPopup* offer = push({.returnButton = true});
    const ve::RefPtr<TestPopup> keptOffer = offer;
    TestPopup* replacement = push({});
    // Drops the announcement of the first push, so the list shows what the removal itself sends.
    world.events.clear();
    PopupScene::stack().popPreLastLayer();
    EXPECT_TRUE(world.events.empty());
    EXPECT_EQ(keptOffer->closes, 1);
    EXPECT_EQ(keptOffer->getParent(), nullptr);
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 1u);
    EXPECT_EQ(PopupScene::stack().getLastLayer(), replacement);
    // Input still goes to the new top: an outside tap closes it and empties the stack.
    PopupScene::tap({180, 200});
    EXPECT_EQ(world.events, (std::vector<std::string>{Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                                      Events::SPLASH_LAYER_DISAPPEARED}));
}

// A null push, removing the one beneath when there are fewer than two, and pushing a pop-up that
// is already on the stack are all ignored: no extra entry, no event, no call to close.
TEST_F(SplashLayersManagerTest, MisuseChangesNothing) {
    PopupScene::stack().pushLayer(nullptr);
    PopupScene::stack().popPreLastLayer();
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 0u);
    EXPECT_FALSE(PopupScene::stack().getMainLayer()->isVisible());

    TestPopup* only = push({});
    PopupScene::stack().popPreLastLayer();
    EXPECT_EQ(PopupScene::stack().getLastLayer(), only);
    EXPECT_EQ(only->closes, 0);

    PopupScene::stack().pushLayer(only);
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 1u);
    EXPECT_EQ(world.events, (std::vector<std::string>{Events::SPLASH_LAYER_APPEARED}));
}

// The shared widgets after each push of a sequence: visible and local z.
struct WidgetState {
    bool visible;
    int z;
};
// The pushes go from bottom to top, and the states and topZ are checked once, after the last of
// them.
struct WidgetsCase {
    const char* name;
    std::vector<PopupFlags> pushes;
    WidgetState returnButton;
    WidgetState nectar;
    WidgetState ads;
    int topZ;
};

class SharedWidgetsTest : public SplashLayersManagerTest,
                          public ::testing::WithParamInterface<WidgetsCase> {};

TEST_P(SharedWidgetsTest, FollowTheTopPopupsFlags) {
    const WidgetsCase& widgetsCase = GetParam();
    for (const PopupFlags& flags : widgetsCase.pushes) {
        push(flags);
    }
    SplashLayersManager& stack = PopupScene::stack();
    const auto expect = [](const ve::Node& widget, const WidgetState& state, const char* what) {
        EXPECT_EQ(widget.isVisible(), state.visible) << what;
        EXPECT_EQ(widget.getLocalZOrder(), state.z) << what;
    };
    expect(*stack.getPauseButton(), widgetsCase.returnButton, "return button");
    expect(*stack.getNectarCounter(), widgetsCase.nectar, "nectar counter");
    expect(*stack.getAdsButton(), widgetsCase.ads, "ad button");
    // The z of a pop-up is its place in the stack counted from 1.
    EXPECT_EQ(stack.getLastLayer()->getLocalZOrder(), widgetsCase.topZ);
}

constexpr PopupFlags kAll{.nectar = true, .returnButton = true, .ads = true};
constexpr PopupFlags kNone{};
constexpr PopupFlags kNectarOnly{.nectar = true};

// In these rows a widget the top pop-up asks for stands at topZ + 1. Otherwise the nectar counter
// and the ad button stand at topZ, while the return button keeps its former z, 0 if it was never
// shown. In NectarOverAll topZ is 2, so the counter is at 3, the ad button at 2 and the return
// button still at the 2 it got from the first push. Once visible, a widget is not hidden by a
// later push.
INSTANTIATE_TEST_SUITE_P(
    Stacks, SharedWidgetsTest,
    ::testing::Values(
        WidgetsCase{"AllShown", {kAll}, {true, 2}, {true, 2}, {true, 2}, 1},
        WidgetsCase{"NoneShown", {kNone}, {false, 0}, {false, 1}, {false, 1}, 1},
        // Left beneath the new top's blackout at their z.
        WidgetsCase{"NoneOverAll", {kAll, kNone}, {true, 2}, {true, 2}, {true, 2}, 2},
        WidgetsCase{"AllOverNone", {kNone, kAll}, {true, 3}, {true, 3}, {true, 3}, 2},
        WidgetsCase{"NectarOverAll", {kAll, kNectarOnly}, {true, 2}, {true, 3}, {true, 2}, 2},
        // Three deep, the nectar counter left by the middle pop-up stays above the top one.
        WidgetsCase{"NoneOverNectarOverAll",
                    {kAll, kNectarOnly, kNone},
                    {true, 2},
                    {true, 3},
                    {true, 3},
                    3}),
    [](const auto& info) { return std::string(info.param.name); });

class SharedAdsButtonTest : public SplashLayersManagerTest {
protected:
    // Aims at the inner button, the image a player would touch, rather than at the widget around
    // it.
    void tapAdsButton() { PopupScene::tap(*PopupScene::stack().getAdsButton()->getInnerButton()); }
};

// The stack freezes the button's own listener, so the stack has to recognise the tap and start the
// ad itself.
TEST_F(SharedAdsButtonTest, ATapOnItsImageStartsAnAdThoughItsOwnListenerIsPaused) {
    push({.nectar = true, .returnButton = true, .ads = true});
    tapAdsButton();
    EXPECT_EQ(world.adColony().shownZones, (std::vector<std::string>{"v4vc"}));
    EXPECT_TRUE(PopupScene::player().getAdsRewardType());
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 1u);
}

TEST_F(SharedAdsButtonTest, AReadyRewardedVideoIsShownInsteadOfTheAdColonyZone) {
    // The readiness query is made to answer true, which decides between the two ad services.
    world.java().record(host::kUnityAdsClass, "UnityAdsIsReady", "(Ljava/lang/String;)Z", true);
    world.java().record(host::kUnityAdsClass, "UnityAdsShow", "(Ljava/lang/String;)V");
    push({.ads = true});
    tapAdsButton();
    EXPECT_TRUE(world.adColony().shownZones.empty());
    const auto calls = world.java().calls();
    // Two calls are expected, the query and then the show; the assertion also guards the index
    // below.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].methodName, "UnityAdsShow");
    EXPECT_EQ(std::get<std::string>(calls[1].args.at(0)), "rewardedVideo");
    // The tap on the ad button does not count as a tap outside the pop-up.
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 1u);
}

TEST_F(SharedAdsButtonTest, WithoutAChargeNoAdStartsAndThePopupStays) {
    // Uses up the player's ad views; the loop depends on spendAds() taking one each time.
    while (PopupScene::player().isCanViewAds()) {
        PopupScene::player().spendAds();
    }
    push({.ads = true});
    tapAdsButton();
    EXPECT_TRUE(world.adColony().shownZones.empty());
    // Without the return button flag an outside tap would close this pop-up, so its staying shows
    // that the tap still counted as one on the ad button.
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 1u);
}

// The ad button is still visible from the lower pop-up, but the top one did not ask for it. A tap
// there starts no ad and closes the top pop-up like any tap outside.
TEST_F(SharedAdsButtonTest, APopupWithoutTheAdButtonTreatsItsSpotAsOutside) {
    push({.nectar = true, .returnButton = true, .ads = true});
    push({});
    tapAdsButton();
    EXPECT_TRUE(world.adColony().shownZones.empty());
    EXPECT_EQ(PopupScene::stack().getAmountSplashScreens(), 1u);
}

}  // namespace
