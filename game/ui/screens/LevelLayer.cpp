/*
 * Builds and drives the screen shown before a level starts. init creates the nodes once and leaves
 * the layer hidden, and setLevel then fills them from the player's record and the cached level
 * data. A tap on play goes through LevelStartCheck, which either lets startLevel send the play
 * event or leads to a pop-up; the kPlayAfter event can later resume the start. Login and logout
 * events switch the friends' panel between the ladder and the login invitation. shownLevel_ ties
 * these paths together, so setLevel has to run before a start can mean the right level.
 */
#include "game/ui/screens/LevelLayer.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/data/records/LevelData.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashInfoEnablePaidBonuses.h"
#include "game/ui/popups/SplashInfoMaxInsectsLevel.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashOfferBuyBonuses.h"
#include "game/ui/popups/SplashOfferEnableBonuses.h"
#include "game/ui/screens/LevelStartCheck.h"
#include "game/ui/screens/StartBonusesDialog.h"
#include "game/ui/widgets/EnergyCostMark.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/StarColumn.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "services/backend/GS.h"
#include "services/backend/GSRequest.h"
#include "services/plugins/FacebookPlugin.h"

namespace {

constexpr const char* kFont = "fonts/main_font.ttf";
// Listened for by name in onEnter, so the sender must use exactly this string.
constexpr const char* kPlayAfter = "on_play_after";
constexpr float kFacebookConnectTimeoutSeconds = 5;
constexpr float kStarTimeGap = 4;
// Kept free on both the left and the right of the invitation, which is why the wrap width
// subtracts it twice.
constexpr float kInvitationMargin = 10;

// Returns a reference, so the fallback is a static: it outlives the call, and callers may run
// before the strings manager exists.
const std::string& text(const char* key) {
    static const std::string none;
    const StringsManager* strings = StringsManager::getInstance();
    return strings != nullptr ? strings->getString(key) : none;
}

RText* createText(const std::string& words, float size, const ve::Color4B& outline) {
    RText* label = RText::create(words, size, kFont);
    label->enableOutline(outline, 1);
    return label;
}

VelmoraButton* createButton(const char* picture) {
    return VelmoraButton::create(picture, "", "", VelmoraButton::TextureResType::PLIST);
}

// Works for any vertical anchor. A node at y 100 with anchor 0.5 and a shown height of 40 has its
// bottom at 100 - 0.5 * 40 = 80, and topOf gives 120.
float bottomOf(const ve::Node& node) {
    return node.getPositionY() - node.getAnchorPoint().y * shownHeight(node);
}
float topOf(const ve::Node& node) {
    return bottomOf(node) + shownHeight(node);
}

// Without a pop-up stack nothing is pushed and the caller isn't told, so a tap then has no visible
// effect.
void pushPopup(SplashLayer* popup) {
    if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
        stack->pushLayer(popup);
    }
}

}  // namespace

LevelLayer* LevelLayer::create() {
    return ve::createAutoreleased<LevelLayer>();
}

// The order of the add calls matters: the indicators and the friends' panel are placed from
// bestScoreCaption_, which addTexts creates. The layer starts hidden because its texts mean
// nothing until setLevel has run.
bool LevelLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    addChild(createScreenBlackout(), -1);
    addTexts();
    addIndicators();
    addFriendsPanel();
    addButtons();
    setVisible(false);
    return true;
}

// The two captions get their words once, here, while setLevel fetches the title's and the bonuses
// label's words again on each call.
void LevelLayer::addTexts() {
    const float W = Settings::VirtualScreenWidth;
    const float H = Settings::VirtualScreenHeight;
    const float offY = Settings::offsetY;
    // The number only fills the label until setLevel writes the real title.
    title_ = RText::create("32", 14, kFont);
    title_->setTextColor(Colors::MONEY_GREEN);
    title_->enableOutline(Colors::BLUE_DARK, 1);
    title_->setPosition({W / 2, 0.87f * H + offY});
    addChild(title_);

    // The time line sits 17 units above the score line. The indicators and the friends' panel hang
    // from the score line, so moving it moves them too.
    const float timeLine = offY + 190 + 0.05f * H;
    const float scoreLine = offY + 173 + 0.05f * H;
    bestTimeCaption_ = createText(text("BestTime") + ":", 14, Colors::BLUE_DARK);
    bestScoreCaption_ = createText(text("BestScore") + ":", 14, Colors::BLUE_DARK);
    bestTimeValue_ = createText("", 13, Colors::BLUE_DARK);
    bestScoreValue_ = createText("", 13, Colors::BLUE_DARK);
    for (auto [caption, value, line] :
         {std::tuple{bestTimeCaption_, bestTimeValue_, timeLine},
          std::tuple{bestScoreCaption_, bestScoreValue_, scoreLine}}) {
        // Captions grow rightwards from x 18 and values grow leftwards from x 183, so figures of
        // different lengths keep a common right edge.
        caption->setAnchorPoint({0, 0});
        caption->setPosition({18, line});
        value->setAnchorPoint({1, 0});
        value->setPosition({183, line});
        addChild(caption);
        addChild(value);
    }
}

void LevelLayer::addIndicators() {
    const float s = screenSpriteScale();
    const float line = bestScoreCaption_->getPositionY();
    const ve::Vec2 place{Settings::VirtualScreenWidth / 2 - 8.5f, line - 10};
    // Both pictures share one place and open the same pop-up; showPaidBonuses leaves exactly one
    // of them visible.
    bonusesOn_ = createButton(Textures::BONUSES_INDICATOR_ON);
    bonusesOff_ = createButton(Textures::BONUSES_INDICATOR_OFF);
    for (VelmoraButton* indicator : {bonusesOn_, bonusesOff_}) {
        indicator->setScale(0.55f * s);
        indicator->setAnchorPoint({0.5f, 1});
        indicator->setPosition(place);
        indicator->addOnTouchBeganEventListener(
            [] { pushPopup(SplashInfoEnablePaidBonuses::create()); });
        addChild(indicator);
    }
    bonusesLabel_ = createText("OFF", 4.5f, Colors::ACHIEVEMENT_GREY);
    // The indicators are anchored at their top, so half the height down is their middle. With the
    // top at 200 and a height of 20 the label lands at 200 - 10 + 2 = 192.
    bonusesLabel_->setPosition({place.x, place.y - shownHeight(*bonusesOff_) / 2 + 2});
    addChild(bonusesLabel_);

    insectsIndicator_ = createButton(Textures::INSECTS_INDICATOR_LEVEL);
    insectsIndicator_->setScale(0.55f * s);
    insectsIndicator_->setAnchorPoint({0, 1});
    insectsIndicator_->setPosition({place.x + 9.5f, line - 6});
    insectsIndicator_->addOnTouchBeganEventListener(
        [] { pushPopup(SplashInfoMaxInsectsLevel::create()); });
    addChild(insectsIndicator_);
    insectsLabel_ = createText("", 9, Colors::POPUP_BROWN);
    insectsLabel_->setTextColor(Colors::POPUP_YELLOW);
    insectsLabel_->setAnchorPoint({0.5f, 0});
    // The indicator is anchored at its left edge, so half its shown width is added to centre the
    // label on it.
    insectsLabel_->setPosition(
        {insectsIndicator_->getPositionX() + shownWidth(*insectsIndicator_) / 2,
         bottomOf(*insectsIndicator_) + 3});
    addChild(insectsLabel_);
}

void LevelLayer::addFriendsPanel() {
    const float W = Settings::VirtualScreenWidth;
    friendsPanel_ = ve::Sprite::createWithSpriteFrameName(Textures::POPUP_BLUE);
    if (friendsPanel_ == nullptr) {
        ve::Log::warning("LevelLayer", "The friends' panel %s is missing", Textures::POPUP_BLUE);
        // An empty sprite stands in for the missing picture, so the pointer stays valid for the
        // size and position reads below.
        friendsPanel_ = ve::Sprite::create();
    }
    friendsPanel_->setScale(screenSpriteScale());
    friendsPanel_->setAnchorPoint({0.5f, 1});
    friendsPanel_->setPosition({W / 2, bestScoreCaption_->getPositionY() - 33});
    addChild(friendsPanel_);
    // The panel's anchor is at its top edge, so its y is the top from which the invitation and the
    // button are measured downwards.
    const float panelTop = friendsPanel_->getPositionY();

    loginInvitation_ = RText::create(text("OfferLoginFB"), 11, kFont);
    loginInvitation_->setTextColor(Colors::BRIGHT_BLUE);
    loginInvitation_->setTextHorizontalAlignment(ve::TextHAlignment::CENTER);
    // Its lines wrap inside the panel (the area is in the text's drawing size, before its scale).
    loginInvitation_->setTextAreaSize(
        {(shownWidth(*friendsPanel_) - 2 * kInvitationMargin) * RText::SIZE_FACTOR, 0});
    loginInvitation_->setAnchorPoint({0.5f, 1});
    loginInvitation_->setPosition({W / 2, panelTop - 8});
    addChild(loginInvitation_);

    facebookButton_ = createButton(Textures::BUTTON_FACEBOOK);
    // Multiplies the scale the button already has instead of replacing it.
    facebookButton_->setScale(1.07f * facebookButton_->getScale());
    facebookButton_->setPosition({W / 2, panelTop - 0.645f * shownHeight(*friendsPanel_)});
    facebookButton_->addOnTouchBeganEventListener([this] { onFacebookPressed(); });
    addChild(facebookButton_);

    ladderView_ = ve::ui::ScrollView::create();
    ladderView_->setDirection(ve::ui::ScrollView::Direction::HORIZONTAL);
    ladderView_->setScrollBarEnabled(false);
    ladderView_->setAnchorPoint({1, 1});
    ladderView_->setVisible(false);
    addChild(ladderView_);
}

// The exit button comes first because the play button takes its bottom edge from it, and the
// energy mark in turn is placed from the play button's size.
void LevelLayer::addButtons() {
    const float W = Settings::VirtualScreenWidth;
    const float H = Settings::VirtualScreenHeight;
    const float offY = Settings::offsetY;
    exitButton_ = createButton(Textures::BUTTON_EXIT);
    exitButton_->setPosition({34, offY + 23});
    exitButton_->addOnTouchBeganEventListener(
        [this] { getEventDispatcher()->dispatchCustomEvent(Events::EXIT_TO_MAP_BUTTON_PRESSED); });
    addChild(exitButton_);

    playButton_ = createButton(Textures::BUTTON_PLAY);
    playButton_->setAnchorPoint({0.5f, 0});
    playButton_->setPosition({W / 2, bottomOf(*exitButton_)});
    playButton_->addOnTouchBeganEventListener([this] { onPlayPressed(); });
    addChild(playButton_);

    energyMark_ = EnergyCostMark::create();
    // The play button is anchored at its horizontal middle, so half its width reaches the right
    // edge; 17 units back puts the mark over the top right corner. For a button at x 100 that is
    // 60 wide, the mark is at 100 + 30 - 17 = 113.
    energyMark_->setPosition(
        {playButton_->getPositionX() + shownWidth(*playButton_) / 2 - 17, topOf(*playButton_) - 6});
    addChild(energyMark_);

    energyWidget_ = EnergyWidget::create();
    energyWidget_->setAnchorPoint({0, 1});
    // Uses offsetY twice where the title uses it once, so the distance between them grows with
    // offsetY.
    energyWidget_->setPosition({W / 2, H + 2 * offY - 10});
    addChild(energyWidget_);
}

// The listeners capture the bare layer pointer, so they live only between onEnter and onExit.
void LevelLayer::onEnter() {
    ve::Layer::onEnter();
    listeners_.listen(*getEventDispatcher(), kPlayAfter, [this] {
        // A hidden layer still hears the event, and without this check it would start the level it
        // showed last. The start goes ahead directly, without running LevelStartCheck again.
        if (isVisible()) {
            startLevel();
        }
    });
    listeners_.listen(*getEventDispatcher(), Events::FACEBOOK_LOGIN_SUCCESSFUL, [this] {
        ++ladder_;
        showLadder();
        requestData();
        ladderView_->removeAllChildrenWithCleanup(true);
    });
    listeners_.listen(*getEventDispatcher(), Events::FACEBOOK_LOGOUT, [this] {
        ++ladder_;
        showInvitation();
    });
}

void LevelLayer::onExit() {
    listeners_.removeAll(*getEventDispatcher());
    ve::Layer::onExit();
}

// Refreshes everything that depends on the level. With withLadder false the friends' panel keeps
// its present state and no new ladder is requested. PlayerDataManager must already exist.
void LevelLayer::setLevel(uint16_t level, bool withLadder) {
    shownLevel_ = level;
    title_->setString(text("Level") + " " + std::to_string(level));
    const LevelProgressData record = PlayerDataManager::getInstance()->getLevelProgressData(level);
    const LevelData data = Cache::getLevelData(level);
    showBestResults(record);
    const bool completed = record.state == LevelProgressData::Completed;
    // The level's two cost flags apply to different cases: the level mode flag until the level is
    // completed, the sprint mode flag afterwards.
    energyMark_->setVisible((!completed && data.useEnergyLevelMode) ||
                            (completed && data.useEnergySprintMode));
    showStars(data, record);
    showPaidBonuses(data.hasPaidBonuses);
    // The insects' maximum depends on whether this is the last opened level, not on whether it is
    // completed. A recommended grade of 3 with a maximum of 5 reads "3/5".
    const bool newest = level == PlayerDataManager::getInstance()->getLastOpenedLevel();
    insectsLabel_->setString(
        std::to_string(data.recommendInsectsGrade) + "/" +
        std::to_string(newest ? data.maxInsectsGradeLevelMode : data.maxInsectsGradeSprintMode));
    if (withLadder) {
        ++ladder_;
        showLadderOrInvitation();
    }
}

// Figures are shown only for a completed level; in any other state both values become dashes,
// whatever the record holds.
void LevelLayer::showBestResults(const LevelProgressData& record) {
    if (record.state == LevelProgressData::Completed) {
        bestScoreValue_->setString(std::to_string(record.bestScore));
        bestTimeValue_->setString(std::to_string(record.bestTime));
    } else {
        bestScoreValue_->setString("-");
        bestTimeValue_->setString("-");
    }
}

void LevelLayer::showStars(const LevelData& data, const LevelProgressData& record) {
    // The old columns leave the layer before the list is cleared, so repeated calls don't pile up
    // columns.
    for (StarColumn* column : starColumns_) {
        column->removeFromParentAndCleanup(true);
    }
    starColumns_.clear();
    const float W = Settings::VirtualScreenWidth;
    const float y = 0.79f * Settings::VirtualScreenHeight + Settings::offsetY;
    for (unsigned i = 0; i < data.stars.size(); ++i) {
        // Stars count from the left: with 2 received out of 3, columns 0 and 1 are created as
        // received and column 2 is not. Three columns stand at 0.27, 0.50 and 0.73 of the width,
        // centred on the screen.
        StarColumn* column =
            StarColumn::create(i < record.recievedStars, data.stars[i].time, kStarTimeGap);
        column->setPosition({0.27f * W + static_cast<float>(i) * 0.23f * W, y});
        addChild(column);
        starColumns_.push_back(column);
    }
}

// The flag comes from the level's data, so the indicator tells whether the level has paid bonuses,
// not whether the player has switched them on.
void LevelLayer::showPaidBonuses(bool hasPaidBonuses) {
    bonusesOn_->setVisible(hasPaidBonuses);
    bonusesOff_->setVisible(!hasPaidBonuses);
    bonusesLabel_->enableOutline(hasPaidBonuses ? Colors::DARK_GREEN : Colors::ACHIEVEMENT_GREY, 0);
    bonusesLabel_->setString(text(hasPaidBonuses ? "On" : "Off"));
}

// The backend's authentication decides, not the plug-in's login state, and a missing client counts
// as signed out. Old rows are removed in both cases, so one level's ladder doesn't remain under
// another.
void LevelLayer::showLadderOrInvitation() {
    const backend::GS* client = backend::GS::getInstance();
    if (client != nullptr && client->GetAuthenticated()) {
        showLadder();
        ladderView_->removeAllChildrenWithCleanup(true);
        requestData();
    } else {
        showInvitation();
        ladderView_->removeAllChildrenWithCleanup(true);
    }
}

void LevelLayer::showLadder() {
    facebookButton_->setVisible(false);
    loginInvitation_->setVisible(false);
    ladderView_->setVisible(true);
}

void LevelLayer::showInvitation() {
    facebookButton_->setVisible(true);
    loginInvitation_->setVisible(true);
    ladderView_->setVisible(false);
}

// Only Start leads straight to the level. The three pop-up cases end the tap here, and the level
// starts later if kPlayAfter arrives while this layer is visible.
void LevelLayer::onPlayPressed() {
    switch (LevelStartCheck::run(shownLevel_)) {
        case LevelStartCheck::Step::Refused:
            return;
        case LevelStartCheck::Step::BuyEnergy:
            pushPopup(SplashBuyEnergyLayer::create(true));
            return;
        case LevelStartCheck::Step::OfferBuyBonuses:
            pushPopup(SplashOfferBuyBonuses::create());
            return;
        case LevelStartCheck::Step::OfferEnableBonuses:
            pushPopup(SplashOfferEnableBonuses::create());
            return;
        case LevelStartCheck::Step::Start:
            startLevel();
            return;
    }
}

void LevelLayer::askBonusesAndStart() {
    // The callback holds a counted reference, so the layer stays alive until the dialog lets go of
    // it, even if it has left the scene.
    StartBonusesDialog::ask(shownLevel_, LevelStartCheck::isReplay(shownLevel_),
                            [self = ve::RefPtr<LevelLayer>(this)] { self->startLevel(); });
}

void LevelLayer::startLevel() {
    // The payload is a local passed by address, so listeners must copy what they want to keep
    // before the dispatch returns.
    Events::PlayLevelButtonPressedData payload(shownLevel_, LevelStartCheck::isReplay(shownLevel_),
                                               false);
    getEventDispatcher()->dispatchCustomEvent(Events::PLAY_LEVEL_BUTTON_PRESSED, &payload);
}

// One tap does one of two things: it starts the plug-in's login, or, if the plug-in is already
// logged in, it sends the access token to the backend. The backend's success is announced as an
// event, which the listener in onEnter turns into the ladder.
void LevelLayer::onFacebookPressed() {
    plugins::FacebookPlugin* facebook = plugins::FacebookPlugin::getInstance();
    if (facebook == nullptr) {
        ve::Log::warning("LevelLayer", "No social-login plug-in: no login");
        return;
    }
    if (!facebook->isLoggedIn()) {
        facebook->login({"public_profile", "user_friends"});
        return;
    }
    backend::FacebookConnectRequest request;
    request.SetAccessToken(facebook->getAccessToken());
    // The answer may come after this layer has gone, so the callbacks capture nothing and reach
    // the dispatcher through the Director.
    request.Send(
        [](const backend::AuthenticationResponse& response) {
            Events::FacebookLoginData payload(response.GetUserId(), response.GetDisplayName());
            ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                Events::FACEBOOK_LOGIN_SUCCESSFUL, &payload);
        },
        [](const backend::AuthenticationResponse&) {
            ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                Events::FACEBOOK_LOGIN_FAILED);
        },
        kFacebookConnectTimeoutSeconds);
}

// Covers only these three buttons; the indicators and the ladder view keep their own touch state.
void LevelLayer::setTouchEnabled(bool enabled) {
    for (VelmoraButton* button : {playButton_, exitButton_, facebookButton_}) {
        button->setTouchEnabled(enabled);
    }
}
