// The offers, confirmations, the level tooltip and the information texts on the pop-up scene:
// how each answers, in which order, and what it leaves of the paid-bonus switch and the shared
// return button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/text/Utf8.h"
#include "game/data/Cache.h"
#include "game/data/Events.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/popups/SplashBuyBonuses.h"
#include "game/ui/popups/SplashConfirmChangeAccount.h"
#include "game/ui/popups/SplashConfirmExitLayer.h"
#include "game/ui/popups/SplashConfirmLogout.h"
#include "game/ui/popups/SplashConfirmRestartLayer.h"
#include "game/ui/popups/SplashInfoBonusesLayer.h"
#include "game/ui/popups/SplashInfoEnableAchievements.h"
#include "game/ui/popups/SplashInfoEnablePaidBonuses.h"
#include "game/ui/popups/SplashInfoMaxInsectsLevel.h"
#include "game/ui/popups/SplashOfferBuyBonuses.h"
#include "game/ui/popups/SplashOfferEnableBonuses.h"
#include "game/ui/popups/SplashOfferUpgradeInsects.h"
#include "game/ui/popups/SplashTooltipLayer.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"
#include "services/backend/ScriptedBackend.h"
#include "tests/game/support/PopupPlay.h"
#include "tests/game/support/PopupScene.h"
#include "tests/game/support/TestPopup.h"

namespace {

using namespace popup_test;

// Drives the answer pop-ups by taps on a live pop-up stack and compares what they send with what
// they leave behind. The events listed here are recorded into scene.events in the order sent; a
// case clears that record just before the step it cares about, and where it then compares the
// whole list, an extra or swapped event fails as surely as an absent one. Stack, return button,
// player and dispatcher come from PopupScene's static accessors, so a pop-up pushed in one step
// decides what the next tap meets.
const std::vector<std::string> kAnswers = {Events::SPLASH_LAYER_APPEARED,
                                           Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                           Events::SPLASH_LAYER_DISAPPEARED,
                                           "on_play_after",
                                           "CONFIRMED_RESTART",
                                           Events::EXIT_TO_MAP_BUTTON_PRESSED,
                                           Events::CONFIRMED_CHANGING_ACCOUNT,
                                           Events::FACEBOOK_LOGOUT};

// GoogleTest builds a new fixture object for every TEST_F, so each case gets its own PopupScene.
// Recording starts in the constructor, before a case can push anything; the events of the first
// push are therefore in the record until the case clears it.
class AnswerPopups : public ::testing::Test {
protected:
    AnswerPopups() { scene.record(kAnswers); }

    static void push(SplashLayer* popup) { PopupScene::stack().pushLayer(popup); }
    static VelmoraButton& returnButton() { return *PopupScene::stack().getPauseButton(); }
    static PlayerDataManager& player() { return PopupScene::player(); }

    // A tap well outside any pop-up's content.
    static void tapOutside() { PopupScene::tap(ve::Vec2{190, 5}); }

    PopupScene scene;
};

// The return button acts as the "no" of this offer. Bonuses are turned off first so that finding
// them on after the push proves that the offer turned them on, not that they were on all along.
TEST_F(AnswerPopups, DecliningTheBuyOfferGoesOnWithBonusesOn) {
    player().disableBonuses();
    push(SplashOfferBuyBonuses::create());
    EXPECT_TRUE(player().isEnabledBonuses());
    scene.events.clear();
    PopupScene::tap(returnButton());
    // The order matters as much as the content: "on_play_after" has to follow both closing events,
    // so play goes on only when the stack is already empty.
    EXPECT_EQ(scene.events,
              (std::vector<std::string>{Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                        Events::SPLASH_LAYER_DISAPPEARED, "on_play_after"}));
    EXPECT_TRUE(player().isEnabledBonuses());

    // The plain action is back: it closes a later pop-up and sends nothing more.
    push(TestPopup::create({.returnButton = true}));
    scene.events.clear();
    PopupScene::tap(returnButton());
    EXPECT_EQ(stackSize(), 0u);
    EXPECT_EQ(scene.events, (std::vector<std::string>{Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                                      Events::SPLASH_LAYER_DISAPPEARED}));
}

// The text is picked while the offer is created, so two offers built on either side of
// addPaidBonus differ although neither is pushed, and the first one keeps its text after the
// player gains bonuses.
TEST_F(AnswerPopups, TheBuyOfferTextFollowsThePlayersBonuses) {
    player().setAvailablePaidBonuses({});
    auto* none = SplashOfferBuyBonuses::create();
    EXPECT_EQ(none->getTextLabel()->getString(), PopupTexts::splash("OfferBuyBonuses"));
    player().addPaidBonus("Bee", 2);
    auto* some = SplashOfferBuyBonuses::create();
    EXPECT_EQ(some->getTextLabel()->getString(), PopupTexts::splash("OfferBuyMoreBonuses"));
    // A missing text comes back as an empty string, so both equalities above would hold even if
    // neither key had a text. Requiring the two labels to differ rules that out.
    EXPECT_NE(none->getTextLabel()->getString(), some->getTextLabel()->getString());
}

// Accepting replaces the offer with the bonus cases, so the stack still holds one pop-up. The
// promise to send "on_play_after" outlives the offer and is kept only when the cases close too.
TEST_F(AnswerPopups, AcceptingTheBuyOfferLeavesTheCasesAndGoesOnOnceTheStackEmpties) {
    push(SplashOfferBuyBonuses::create());
    PopupScene::tap(*topPopup()->getConfirmButton());
    ASSERT_EQ(stackSize(), 1u);
    EXPECT_NE(dynamic_cast<SplashBuyBonuses*>(topPopup()), nullptr);
    // The record has not been cleared since the fixture was built, so this covers the push, the
    // tap and the swap together.
    EXPECT_EQ(std::count(scene.events.begin(), scene.events.end(), "on_play_after"), 0);

    scene.events.clear();
    PopupScene::tap(returnButton());  // the plain action closes the cases
    EXPECT_EQ(stackSize(), 0u);
    EXPECT_EQ(scene.events,
              (std::vector<std::string>{Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                        Events::SPLASH_LAYER_DISAPPEARED, "on_play_after"}));
    scene.events.clear();
    // Emptying the stack a second time shows that the pending "on_play_after" was used up by the
    // first time; if it stayed armed, any later pop-up would send it again on closing.
    push(TestPopup::create({}));
    PopupScene::stack().popLastLayer();
    EXPECT_EQ(std::count(scene.events.begin(), scene.events.end(), "on_play_after"), 0)
        << "sent once only";
}

TEST_F(AnswerPopups, ABoughtCaseAfterTheBuyOfferGoesOnOnce) {
    push(SplashOfferBuyBonuses::create());
    PopupScene::tap(*topPopup()->getConfirmButton());
    push(TestPopup::create({}));  // the case confirmation
    scene.events.clear();
    PopupScene::dispatcher()->dispatchCustomEvent(Events::BOUGHT_BONUSES);
    PopupScene::stack().popLastLayer();  // the tile closes the top pop-up itself
    EXPECT_EQ(stackSize(), 0u);
    EXPECT_EQ(std::count(scene.events.begin(), scene.events.end(), "on_play_after"), 1);
    EXPECT_EQ(scene.events.back(), "on_play_after");
}

TEST_F(AnswerPopups, TheUseOfferSwitchesPaidBonuses) {
    struct Case {
        bool accept;
        bool offerBuying;
        unsigned bonuses;
        bool bonusesOn;
        bool buyOfferFollows;
    };
    // Columns are the answer, the "OfferBuyingBonuses" option, the bonuses owned, whether bonuses
    // end up on, and whether the buy offer comes next. The last two rows differ only in the number
    // owned: with 10 play simply goes on, with 1 the buy offer follows. The second row has 1 as
    // well, but with the option off nothing follows.
    const Case cases[] = {
        {false, false, 10, false, false},
        {true, false, 1, true, false},
        {true, true, 10, true, false},
        {true, true, 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.accept ? "accept" : "decline") +
                     (c.offerBuying ? " with the buying option, " : ", ") +
                     std::to_string(c.bonuses) + " bonuses");
        player().setAvailablePaidBonuses({{"Bee", c.bonuses}});
        player().setOption("OfferBuyingBonuses", c.offerBuying);
        // The declining row leaves bonuses off, so they are turned on again for each row. Without
        // this the check after the push could pass on a leftover state instead of showing that the
        // offer turns them off.
        player().enableBonuses();
        push(SplashOfferEnableBonuses::create());
        EXPECT_FALSE(player().isEnabledBonuses()) << "turned off as soon as it is built";
        scene.events.clear();
        PopupScene::tap(c.accept ? *topPopup()->getConfirmButton() : returnButton());
        EXPECT_EQ(player().isEnabledBonuses(), c.bonusesOn);
        if (c.buyOfferFollows) {
            EXPECT_NE(dynamic_cast<SplashOfferBuyBonuses*>(topPopup()), nullptr);
            // SPLASH_LAYER_APPEARED comes after SPLASH_LAYER_DISAPPEARED, so the first offer
            // empties the stack before the buy offer is pushed. "on_play_after" is absent here
            // because it now waits for the answer to the second offer.
            EXPECT_EQ(scene.events, (std::vector<std::string>{Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                                              Events::SPLASH_LAYER_DISAPPEARED,
                                                              Events::SPLASH_LAYER_APPEARED}));
            PopupScene::tap(returnButton());  // the buy offer declined
            EXPECT_EQ(scene.events.back(), "on_play_after");
        } else {
            EXPECT_EQ(scene.events, (std::vector<std::string>{Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                                              Events::SPLASH_LAYER_DISAPPEARED,
                                                              "on_play_after"}));
        }
        EXPECT_EQ(stackSize(), 0u);
    }
}

// The offer gives the shared return button an action of its own while it is open. Popping it
// directly passes by both of its answers, so the button has to be handed back by the removal
// itself.
TEST_F(AnswerPopups, AnOfferClosedAnotherWayGivesTheReturnButtonBack) {
    push(TestPopup::create({.returnButton = true}));
    push(SplashOfferEnableBonuses::create());
    PopupScene::stack().popLastLayer();  // closed by its owner, not by its buttons
    scene.events.clear();
    PopupScene::tap(returnButton());
    EXPECT_EQ(stackSize(), 0u);
    // Had the offer's action stayed on the button, this tap would have answered a pop-up that is
    // gone and sent "on_play_after" instead of just closing the one beneath.
    EXPECT_EQ(std::count(scene.events.begin(), scene.events.end(), "on_play_after"), 0);
}

TEST_F(AnswerPopups, TheUpgradeOfferOpensCasesThatStayForMorePurchases) {
    push(SplashOfferUpgradeInsects::create());
    scene.events.clear();
    PopupScene::tap(*topPopup()->getConfirmButton());
    ASSERT_EQ(stackSize(), 1u);
    EXPECT_NE(dynamic_cast<SplashBuyBonuses*>(topPopup()), nullptr);
    // The swap from offer to cases is silent: neither a closing nor an appearing event is sent, so
    // a listener sees one unbroken pop-up session.
    EXPECT_TRUE(scene.events.empty());
    push(TestPopup::create({}));
    // The same steps as for a purchase after the buy offer, with the opposite result: these cases
    // ignore BOUGHT_BONUSES, so of the two pop-ups only the popped one leaves and the stack goes
    // from 2 to 1.
    PopupScene::dispatcher()->dispatchCustomEvent(Events::BOUGHT_BONUSES);
    PopupScene::stack().popLastLayer();
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(AnswerPopups, RestartClosesBeforeItsEventAndExitAfter) {
    // The event record holds names only, so these listeners note how many pop-ups are on the stack
    // at the very moment each answer is sent.
    std::vector<size_t> stackAtAnswer;
    auto* dispatcher = PopupScene::dispatcher();
    ve::RefPtr<ve::EventListenerCustom> restart = dispatcher->addCustomEventListener(
        "CONFIRMED_RESTART", [&](ve::EventCustom*) { stackAtAnswer.push_back(stackSize()); });
    ve::RefPtr<ve::EventListenerCustom> exit = dispatcher->addCustomEventListener(
        Events::EXIT_TO_MAP_BUTTON_PRESSED,
        [&](ve::EventCustom*) { stackAtAnswer.push_back(stackSize()); });
    push(SplashConfirmRestartLayer::create());
    PopupScene::tap(*topPopup()->getConfirmButton());
    push(SplashConfirmExitLayer::create());
    PopupScene::tap(*topPopup()->getConfirmButton());
    // The 0 belongs to the restart, whose pop-up is already off the stack when its event goes out;
    // the 1 belongs to the exit, whose pop-up is still there. Listeners that look at the stack
    // depend on this difference.
    EXPECT_EQ(stackAtAnswer, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(stackSize(), 0u);
    // Both lambdas capture the local vector by reference, so they have to leave the dispatcher
    // before this function returns and the vector is destroyed.
    dispatcher->removeEventListener(restart.get());
    dispatcher->removeEventListener(exit.get());
}

TEST_F(AnswerPopups, TheAccountSwitchCanOnlyBeConfirmed) {
    // The pop-up beneath asks for the return button, so a tap on that button would have something
    // to close if the confirmation let it through.
    push(TestPopup::create({.returnButton = true}));  // the water pop-up, say
    auto* confirmation = SplashConfirmChangeAccount::create("Ann");
    push(confirmation);
    EXPECT_EQ(confirmation->getTextLabel()->getString().find("__ACCOUNT_NAME__"),
              std::string::npos);
    EXPECT_NE(confirmation->getTextLabel()->getString().find("Ann"), std::string::npos);
    PopupScene::tap(returnButton());
    tapOutside();
    EXPECT_EQ(topPopup(), confirmation);
    scene.events.clear();
    VelmoraButton* play = nullptr;
    // The button is looked up by type among the direct children of the body; if there were
    // several, the last one would be taken.
    for (ve::Node* child : confirmation->getBody()->getChildren()) {
        if (auto* button = dynamic_cast<VelmoraButton*>(child)) {
            play = button;
        }
    }
    ASSERT_NE(play, nullptr);
    PopupScene::tap(*play);
    // The answer is sent before the pop-up closes. SPLASH_LAYER_DISAPPEARED is missing on purpose:
    // it marks the stack becoming empty, and the first pop-up is still on it.
    EXPECT_EQ(scene.events, (std::vector<std::string>{Events::CONFIRMED_CHANGING_ACCOUNT,
                                                      Events::SPLASH_TOP_LAYER_DISAPPEARED}));
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(AnswerPopups, OddDisplayNamesAreShownSafely) {
    struct Case {
        std::string name;
        const char* logged;
    };
    // One name for each kind of odd input: empty, far too long, and broken bytes. In the last, C3
    // opens a two-byte UTF-8 sequence but 28 is no continuation byte, and FF cannot occur in UTF-8
    // at all.
    const Case cases[] = {
        {"", "has no display name"},
        {std::string(300, 'x'), "is cut to"},
        {"Ann\xC3\x28\xFF", "not valid UTF-8"},
    };
    // The minimum level is lowered so that messages at Info level reach the capture as well, and
    // set back to Warning after the loop.
    ve::Log::setMinimumLevel(ve::LogLevel::Info);
    for (const Case& c : cases) {
        ve::ScopedLogCapture log;
        auto* confirmation = SplashConfirmChangeAccount::create(c.name);
        ASSERT_NE(confirmation, nullptr);
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
        // Lengths are compared in code points, not bytes, since a letter outside ASCII takes more
        // than one byte in UTF-8. The bound is the unfilled text plus the longest name that may be
        // shown.
        const std::u32string shown = ve::decodeUtf8(confirmation->getTextLabel()->getString());
        EXPECT_LE(shown.size(),
                  ve::decodeUtf8(PopupTexts::splash("ConfirmChangingAccount")).size() +
                      SplashConfirmChangeAccount::kMaxShownNameLength);
    }
    ve::Log::setMinimumLevel(ve::LogLevel::Warning);
}

TEST_F(AnswerPopups, LogoutEndsTheBackendSessionBeforeResettingTheClient) {
    auto server = std::make_shared<backend::ScriptedBackend>();
    backend::GS::setInstance(std::make_unique<backend::GS>(server));
    backend::GS::getInstance()->Initialise(
        std::make_shared<backend::IGSPlatform>("", "", false, false));
    // The reply is queued before the request is sent, and the single Update below is what delivers
    // it. Only then does the client hold a user and a session token that the logout can end.
    server->answerNext(R"({"@class": ".AuthenticationResponse", "userId": "player-1",
                           "authToken": "session-token"})");
    backend::FacebookConnectRequest connect;
    connect.SetAccessToken("token");
    connect.Send(nullptr, nullptr, 5.0f);
    backend::GS::getInstance()->Update(0.05f);
    ASSERT_TRUE(backend::GS::getInstance()->GetAuthenticated());
    scene.facebook().loggedIn = true;

    push(SplashConfirmLogout::create());
    tapOutside();
    ASSERT_EQ(stackSize(), 1u) << "blocked";
    scene.events.clear();
    PopupScene::tap(*topPopup()->getConfirmButton());

    EXPECT_EQ(scene.facebook().logoutCount, 1);
    EXPECT_FALSE(backend::GS::getInstance()->GetAuthenticated());
    // The end-of-session request has to carry the token of the session it ends, so it must be made
    // before the client is reset. In the opposite order the token would already be forgotten and
    // this comparison would fail.
    const auto ends = server->requestsOf(".EndSessionRequest");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].GetString("authToken").value_or(""), "session-token");
    // FACEBOOK_LOGOUT goes out while the pop-up is still open; the two closing events follow it.
    EXPECT_EQ(scene.events, (std::vector<std::string>{Events::FACEBOOK_LOGOUT,
                                                      Events::SPLASH_TOP_LAYER_DISAPPEARED,
                                                      Events::SPLASH_LAYER_DISAPPEARED}));
}

TEST_F(AnswerPopups, TheTooltipShowsTheLevelsTextOrPictureOrNothing) {
    const auto& tips = Cache::getPopupsData()->getPopups();
    ASSERT_FALSE(tips.empty());
    const auto& [level, tip] = *tips.begin();
    auto* tooltip = SplashTooltipLayer::create(level);
    ASSERT_NE(tooltip, nullptr);
    EXPECT_EQ(tooltip->getTextLabel()->getString(), tip.text);

    ve::Log::setMinimumLevel(ve::LogLevel::Info);
    ve::ScopedLogCapture log;
    scene.events.clear();
    EXPECT_EQ(SplashTooltipLayer::create(60000), nullptr);
    // A level stored in 16 bits would wrap: for level 7, 65536 + 7 = 65543 has 7 as its low 16
    // bits and would wrongly find that level's tip. The 60000 above still fits in 16 bits and is
    // simply a level without a tip.
    EXPECT_EQ(SplashTooltipLayer::create(65536 + level), nullptr) << "not taken for its low bits";
    // A level without a tip gives a null pop-up, and pushing that null must leave the event record
    // empty, so a caller may pass the result of create straight on.
    push(SplashTooltipLayer::create(60000));
    EXPECT_TRUE(scene.events.empty());
    EXPECT_TRUE(log.contains("has no tip"));
    ve::Log::setMinimumLevel(ve::LogLevel::Warning);
}

TEST_F(AnswerPopups, ATooltipNamingAPictureShowsItOrNothingWhenThePictureIsMissing) {
    // Both languages name the same file, so the outcome does not depend on the language in use. A
    // tip whose text is a picture's file name is shown as that picture, with the label left empty.
    putSettings(scene, "Popups.data",
                R"([{"Level": 901, "Options": 1, "Text_RU": "logo.png", "Text_EN": "logo.png"},
                    {"Level": 902, "Options": 1, "Text_RU": "no_such_picture.png",
                     "Text_EN": "no_such_picture.png"}])");
    Cache::preloadPopupsData();  // adds the levels the content lacks
    auto* picture = SplashTooltipLayer::create(901);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTextLabel()->getString(), "");
    size_t sprites = 0;
    for (ve::Node* child : picture->getBody()->getChildren()) {
        sprites += dynamic_cast<ve::Sprite*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(sprites, 1u);

    ve::ScopedLogCapture log;
    // A missing picture makes create return null and log the file name, rather than give an empty
    // tooltip that the player would have to close.
    EXPECT_EQ(SplashTooltipLayer::create(902), nullptr);
    EXPECT_TRUE(log.contains("missing picture no_such_picture.png"));
}

TEST_F(AnswerPopups, InformationTextsCloseByATapOutsideButNotOnTheText) {
    using Factory = SplashLayer* (*)();
    // The create functions return different pointer types, so each is wrapped in a lambda
    // returning the common base. A lambda without captures converts to a plain function pointer,
    // which lets all of them share one table.
    const std::pair<Factory, const char*> infos[] = {
        {[]() -> SplashLayer* { return SplashInfoBonusesLayer::create(); }, "InfoBonuses"},
        {[]() -> SplashLayer* { return SplashInfoEnablePaidBonuses::create(); },
         "InfoEnablePaidBonuses"},
        {[]() -> SplashLayer* { return SplashInfoEnableAchievements::create(); },
         "InfoEnableAchievements"},
        {[]() -> SplashLayer* { return SplashInfoMaxInsectsLevel::create(); },
         "InfoMaxInsectsLevel"},
    };
    for (const auto& [make, key] : infos) {
        SCOPED_TRACE(key);
        SplashLayer* info = make();
        push(info);
        EXPECT_EQ(info->getTextLabel()->getString(), PopupTexts::splash(key));
        // Needed beside the equality above, because a key without a text gives an empty string on
        // both sides and would compare equal.
        EXPECT_FALSE(info->getTextLabel()->getString().empty());
        // A tap on the text itself must count as inside the content; only the later tap outside
        // closes the pop-up.
        PopupScene::tap(*info->getTextLabel());
        EXPECT_EQ(stackSize(), 1u);
        tapOutside();
        EXPECT_EQ(stackSize(), 0u);
    }
}

// A missing key is no fatal error: the caller gets an empty string to show, and the log names the
// key.
TEST_F(AnswerPopups, AMissingSplashTextShowsEmptyAndIsLogged) {
    ve::ScopedLogCapture log;
    EXPECT_EQ(PopupTexts::splash("NoSuchText"), "");
    EXPECT_TRUE(log.contains("\"NoSuchText\" is missing"));
}

}  // namespace
