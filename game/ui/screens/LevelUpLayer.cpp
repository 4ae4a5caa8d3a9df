/*
 * Shows the results of a finished session and leads on to a restart, the next level or another
 * screen. Appear copies the session's figures, resets what the last closing left behind and fades
 * in; the leaderboard request and the drawing steps follow once the fade ends. Disappear shrinks
 * everything away and finishDisappearing removes the nodes made for that report. report_ changes
 * at both ends, so a late leaderboard answer can tell that its report has gone. Start taps pass
 * through LevelStartCheck and end in goOn, directly or after a pop-up through the on_play_after
 * event.
 */
#include "game/ui/screens/LevelUpLayer.h"

#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashOfferBuyBonuses.h"
#include "game/ui/popups/SplashOfferEnableBonuses.h"
#include "game/ui/screens/LevelLeaderboardRequest.h"
#include "game/ui/screens/LevelStartCheck.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/Counter.h"
#include "game/ui/widgets/EnergyCostMark.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"
#include "services/backend/GS.h"
#include "services/backend/GSResponse.h"
#include "services/backend/IGSPlatform.h"

namespace {

constexpr const char* kTag = "LevelUp";
constexpr const char* kFont = "fonts/main_font.ttf";
// Name of the event that resumes a start which was held up by a pop-up.
constexpr const char* kPlayAfter = "on_play_after";
constexpr float kRankTimeoutSeconds = 10;
constexpr float kTextScale = 0.25f;
constexpr float kFadeIn = 1;
constexpr float kFadeOut = 0.4f;

const std::string& text(const char* key) {
    // Static because the function returns a reference, which must outlive the call when there is
    // no strings manager.
    static const std::string none;
    const StringsManager* strings = StringsManager::getInstance();
    return strings != nullptr ? strings->getString(key) : none;
}

RText* createCaption(const std::string& words, const ve::Vec2& place) {
    RText* caption = RText::create(words, 14, kFont);
    caption->enableOutline(Colors::BLUE_DARK, 1);
    caption->setAnchorPoint({0, 0});
    caption->setPosition(place);
    return caption;
}

// "LevelDone" with its first " N " made the level's number.
std::string levelDoneTitle(unsigned level) {
    std::string title = text("LevelDone");
    const size_t marker = title.find(" N ");
    // Replaces three characters, both spaces included, so the spaces are put back around the
    // number: "Level N done" becomes "Level 7 done" for level 7. A text without the marker is
    // shown unchanged.
    if (marker != std::string::npos) {
        title.replace(marker, 3, " " + std::to_string(level) + " ");
    }
    return title;
}

float buttonScale() {
    return Settings::SizeChange * Settings::resFactor;
}

}  // namespace

LevelUpLayer* LevelUpLayer::create() {
    return ve::createAutoreleased<LevelUpLayer>();
}

bool LevelUpLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    backdrop_ = createScreenBlackout();
    // Lets the fades run on the backdrop reach its children as well.
    backdrop_->setCascadeOpacityEnabled(true);
    addChild(backdrop_, -1);
    addTexts();
    addButtons();
    // The layer stays hidden in the scene until Appear is called.
    setVisible(false);
    return true;
}

void LevelUpLayer::addTexts() {
    const float W = Settings::VirtualScreenWidth;
    const float H = Settings::VirtualScreenHeight;
    const float offY = Settings::offsetY;
    // Empty for now; Appear fills it in, as the level is not known yet.
    title_ = RText::create("", 14, kFont);
    title_->setTextColor(Colors::MONEY_GREEN);
    title_->enableOutline(Colors::DARK_GREEN, 1);
    title_->setPosition({W / 2, 0.87f * H + offY});
    addChild(title_);
    // The three captions stand 16 units apart, at 193, 177 and 161 above the same base.
    timeCaption_ = createCaption(text("Time") + ":", {18, offY + 193 + 0.05f * H});
    scoreCaption_ = createCaption(text("Score") + ":", {18, offY + 177 + 0.05f * H});
    caloriesCaption_ = createCaption(text("Calories") + ":", {18, offY + 161 + 0.05f * H});
    for (RText* caption : {timeCaption_, scoreCaption_, caloriesCaption_}) {
        addChild(caption);
    }
}

// Makes a button from a sprite sheet picture and adds it to the layer, which then owns it. The
// action runs when the touch begins, not when it is released.
VelmoraButton* LevelUpLayer::addButton(const char* picture, const ve::Vec2& place,
                                       std::function<void()> tap) {
    VelmoraButton* button =
        VelmoraButton::create(picture, "", "", VelmoraButton::TextureResType::PLIST);
    button->setPosition(place);
    button->addOnTouchBeganEventListener(std::move(tap));
    addChild(button);
    return button;
}

void LevelUpLayer::addButtons() {
    const float W = Settings::VirtualScreenWidth;
    const float H = Settings::VirtualScreenHeight;
    const float offY = Settings::offsetY;
    const auto dispatching = [this](const char* eventName) {
        // The handler keeps its own copy of the name, so it does not depend on the pointer passed
        // in.
        const std::string name = eventName;
        return [this, name] { getEventDispatcher()->dispatchCustomEvent(name); };
    };
    settingsButton_ = addButton(Textures::BUTTON_SETTINGS, {33, offY + 140},
                                dispatching(Events::SETTINGS_BUTTON_PRESSED));
    achievementsButton_ = addButton(Textures::BUTTON_ACHIEVEMENTS, {33, offY + 88},
                                    dispatching(Events::ACHIEVEMENTS_BUTTON_PRESSED));
    collectionButton_ = addButton(Textures::BUTTON_COLLECTION, {170, offY + 140},
                                  dispatching(Events::COLLECTION_BUTTON_PRESSED));
    exitButton_ = addButton(Textures::BUTTON_EXIT, {32, offY + 23},
                            dispatching(Events::EXIT_TO_MAP_BUTTON_PRESSED));
    // Both start handlers read shownLevel_ at the tap, so the buttons are built once and serve
    // every later report.
    restartButton_ = addButton(Textures::BUTTON_RESTART, {W - 31, offY + 23},
                               [this] { startLevel(shownLevel_, true); });
    nextLevelButton_ = addButton(Textures::BUTTON_PLAY, {100, offY + 17.4f},
                                 [this] { startLevel(shownLevel_ + 1, false); });
    // Anchored at its bottom edge, unlike the restart button. That is why its energy mark below
    // adds the full shown height to the button's position.
    nextLevelButton_->setAnchorPoint({0.5f, 0});

    shopButton_ = ShopButton::create();
    shopButton_->setPosition({170, offY + 88});
    shopButton_->addOnTouchBeganEventListener(dispatching(Events::SHOP_BUTTON_PRESSED));
    addChild(shopButton_);

    // The marks are placed from the position and shown size of their buttons, so the buttons must
    // be set up before them.
    restartMark_ = EnergyCostMark::create();
    restartMark_->setPosition({restartButton_->getPositionX() + shownWidth(*restartButton_) / 2 - 5,
                               restartButton_->getPositionY() + 9});
    addChild(restartMark_);
    nextLevelMark_ = EnergyCostMark::create();
    nextLevelMark_->setPosition(
        {nextLevelButton_->getPositionX() + shownWidth(*nextLevelButton_) / 2 - 13,
         nextLevelButton_->getPositionY() + shownHeight(*nextLevelButton_) - 9});
    addChild(nextLevelMark_);

    energyWidget_ = EnergyWidget::create();
    energyWidget_->setAnchorPoint({0, 1});
    energyWidget_->setPosition({W / 2, H + 2 * offY - 10});
    addChild(energyWidget_);
    adsButton_ = AdsButton::create();
    addChild(adsButton_);
}

void LevelUpLayer::onEnter() {
    ve::Layer::onEnter();
    listeners_.listen(*getEventDispatcher(), kPlayAfter, [this] {
        // A hidden results layer still hears the event, which must not start a level from an old
        // report. pendingRestart_ tells which of the two starts was waiting.
        if (isVisible()) {
            goOn(pendingRestart_);
        }
    });
}

void LevelUpLayer::onExit() {
    // Undoes onEnter while the layer can still reach its dispatcher; a later onEnter registers the
    // listener again.
    listeners_.removeAll(*getEventDispatcher());
    ve::Layer::onExit();
}

// Starts a new report from the session. Without one it logs an error and leaves the screen as it
// was.
void LevelUpLayer::Appear(GameSessionStatistics* statistics) {
    if (statistics == nullptr) {
        ve::Log::error(kTag, "No session to report");
        return;
    }
    // Nodes of the previous report are still here when a new one begins before the closing has
    // finished. They are removed now, or they would stay on screen under the new figures.
    if (!reportNodes().empty()) {
        finishDisappearing();
    }
    // Gives this report its own number. After the clean-up above the number has risen by two,
    // which does no harm because it is only compared for equality.
    ++report_;
    rankUp_ = false;
    setVisible(true);
    session_.level = statistics->getLevel();
    session_.time = statistics->getTime();
    // Clamped before the conversion: a score of -5 becomes 0 instead of wrapping round to a huge
    // unsigned number.
    session_.score = static_cast<unsigned>(std::max(statistics->getScores(), 0));
    session_.calories = statistics->getCalories();
    session_.bonusNectar = statistics->getRecievedNectarByBonus();
    shownLevel_ = session_.level;
    earlierProgress_ = PlayerDataManager::getInstance()->getLevelProgressData(shownLevel_);

    // Needed before anything is shown, because the closing animation leaves the nodes at scale 0.
    toDefaultScales();
    // Hides all children, the backdrop included, so that the report can bring them in step by
    // step. The title and the backdrop are switched on again below.
    for (ve::Node* child : getChildren()) {
        child->setVisible(false);
    }
    title_->setVisible(true);
    title_->setOpacity(0);
    title_->setString(levelDoneTitle(shownLevel_));
    title_->runAction(ve::FadeIn::create(kFadeIn));

    shopButton_->setVisible(false);
    energyWidget_->setVisible(false);
    restartMark_->setVisible(false);
    nextLevelMark_->setVisible(false);
    // Comes after toDefaultScales, which has just set this button to 1.
    adsButton_->setScale(0);
    // The settings button is hidden at this point, so this call leaves the shop button's touches
    // off. Another call is needed once the settings button shows.
    setTouchEnabled(true);

    backdrop_->setVisible(true);
    backdrop_->setOpacity(0);
    const auto begin = next(&LevelUpLayer::drawShopButtonAndStars);
    // The request and the first drawing step wait for the one-second fade. The request goes first,
    // which gives the answer a head start on the drawing.
    backdrop_->runAction(
        ve::Sequence::create(ve::FadeIn::create(kFadeIn), ve::CallFunc::create([this, begin] {
                                 requestData();
                                 begin();
                             })));
}

// Restores the scales that popAway took to 0. The three groups have different resting scales:
// buttons use buttonScale(), the marks and widgets 1, and the texts kTextScale.
void LevelUpLayer::toDefaultScales() {
    for (VelmoraButton* button :
         {settingsButton_, achievementsButton_, collectionButton_, exitButton_, restartButton_,
          nextLevelButton_, static_cast<VelmoraButton*>(shopButton_)}) {
        button->setScale(buttonScale());
    }
    for (ve::Node* node :
         {static_cast<ve::Node*>(energyWidget_), static_cast<ve::Node*>(restartMark_),
          static_cast<ve::Node*>(nextLevelMark_), static_cast<ve::Node*>(adsButton_)}) {
        node->setScale(1);
    }
    for (RText* text : {title_, timeCaption_, scoreCaption_, caloriesCaption_}) {
        text->setScale(kTextScale);
    }
}

// Plays the closing animation and leaves the removal of nodes to the end of the backdrop's fade.
// That fade takes 0.4 seconds and the shrinking 0.2, so nodes have vanished before they are
// removed.
void LevelUpLayer::Disappear() {
    setTouchEnabled(false);
    // Both scales are read before any action starts, since they set the size of the bounce for
    // their whole group.
    const float buttonsFrom = settingsButton_->getScale();
    const float textsFrom = scoreCaption_->getScale();
    backdrop_->runAction(ve::Sequence::create(
        ve::FadeOut::create(kFadeOut), ve::CallFunc::create([this] { finishDisappearing(); })));
    std::vector<ve::Node*> shrinking = {
        settingsButton_, collectionButton_, exitButton_,  restartButton_, achievementsButton_,
        shopButton_,     energyWidget_,     restartMark_, nextLevelMark_, nextLevelButton_};
    // Stars and cards exist only for the current report, so they are added from the lists instead
    // of being named.
    shrinking.insert(shrinking.end(), starColumns_.begin(), starColumns_.end());
    shrinking.insert(shrinking.end(), reportCards_.begin(), reportCards_.end());
    for (ve::Node* node : shrinking) {
        popAway(*node, buttonsFrom);
    }
    for (ve::Node* node :
         std::vector<ve::Node*>{title_, timeCaption_, scoreCaption_, caloriesCaption_, timeCounter_,
                                scoreCounter_, caloriesCounter_}) {
        // A counter is null when the report is closed before it was created.
        if (node != nullptr) {
            popAway(*node, textsFrom);
        }
    }
    popAway(*adsButton_, 1);
}

void LevelUpLayer::popAway(ve::Node& node, float from) {
    node.runAction(ve::Sequence::create(ve::ScaleTo::create(0.1f, 1.35f * from),
                                        ve::ScaleTo::create(0.1f, 0)));
}

// Ends the report at once, with no animation. It serves both the end of Disappear and an Appear
// that comes too early.
void LevelUpLayer::finishDisappearing() {
    setVisible(false);
    // Makes a leaderboard answer still on its way outdated from here on.
    ++report_;
    // reportNodes returns a separate list, so removing nodes does not disturb the loop. The
    // members are cleared only afterwards, because the list is built from them and they would
    // otherwise point to removed nodes.
    for (ve::Node* node : reportNodes()) {
        node->removeFromParentAndCleanup(true);
    }
    reportCards_.clear();
    starColumns_.clear();
    timeCounter_ = scoreCounter_ = caloriesCounter_ = nullptr;
}

// Collects the nodes that live for one report, leaving out counters not yet made. An empty result
// tells Appear that nothing is left to clear.
std::vector<ve::Node*> LevelUpLayer::reportNodes() const {
    std::vector<ve::Node*> nodes(starColumns_.begin(), starColumns_.end());
    nodes.insert(nodes.end(), reportCards_.begin(), reportCards_.end());
    for (Counter* counter : {timeCounter_, scoreCounter_, caloriesCounter_}) {
        if (counter != nullptr) {
            nodes.push_back(counter);
        }
    }
    return nodes;
}

// Every touch of the screen at once: a screen on its way out takes no second tap. The shop button
// takes taps only once the report's buttons have popped in (the settings button shows with them).
void LevelUpLayer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    for (VelmoraButton* button : {settingsButton_, achievementsButton_, collectionButton_,
                                  exitButton_, restartButton_, nextLevelButton_}) {
        button->setTouchEnabled(enabled);
    }
    shopButton_->setOwnerTouchEnabled(enabled && settingsButton_->isVisible());
    adsButton_->setOwnerTouchEnabled(enabled);
    energyWidget_->setTouchEnabled(enabled);
}

// Looks for the player's own rank on the finished level and notes whether it improved. No failure
// handler is given, so after an error rankUp_ keeps the false set by Appear.
void LevelUpLayer::requestData() {
    // Keeps the layer alive until the request is done, even if it has left the scene.
    const ve::RefPtr<LevelUpLayer> self = this;
    const unsigned level = shownLevel_;
    const unsigned report = report_;
    LevelLeaderboardRequest::send(
        level, kRankTimeoutSeconds,
        [self, level, report](const backend::LeaderboardDataResponse& response) {
            ve::Log::info(kTag, "Gamesparks GOOD");
            const backend::GS* gs = backend::GS::getInstance();
            const std::string ownId = gs != nullptr && gs->GetPlatform() != nullptr
                                          ? gs->GetPlatform()->GetUserId()
                                          : std::string();
            for (const backend::LeaderboardData& entry : response.GetData()) {
                // Without a known user id no entry counts as the player's own, so an entry with an
                // empty id cannot match by accident.
                if (ownId.empty() || entry.GetUserId() != ownId) {
                    continue;
                }
                const int64_t rank = entry.GetRank();
                PlayerDataManager* player = PlayerDataManager::getInstance();
                const unsigned stored = player->getFBRank(level);
                // A smaller rank is better, and a stored 0 counts as no rank yet. With 5 stored,
                // rank 3 is an improvement but 5 is not. The range test comes first because the
                // 64-bit rank is narrowed to unsigned.
                const bool better = rank > 0 && rank <= UINT32_MAX &&
                                    (stored == 0 || stored > static_cast<unsigned>(rank));
                if (better) {
                    player->setFBRank(level, static_cast<unsigned>(rank));
                }
                // A late answer, of a report that has gone, only records the rank.
                if (report == self->report_) {
                    // Each missing part of the entry falls back to an empty value, so an entry
                    // without this id yields an empty string.
                    self->ownFacebookId_ = entry.GetBaseData()
                                               .GetGSDataObject("externalIds")
                                               .value_or(backend::GSData())
                                               .GetString("FB")
                                               .value_or("");
                    self->rankUp_ = better;
                }
                // Stops at the first own entry; later ones are not looked at.
                return;
            }
        });
}

void LevelUpLayer::startLevel(unsigned level, bool restart) {
    // Set before the checks because a pop-up may interrupt the start, and the on_play_after
    // handler then needs to know which button was pressed.
    pendingRestart_ = restart;
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    switch (LevelStartCheck::run(level)) {
        case LevelStartCheck::Step::Refused:
            return;
        case LevelStartCheck::Step::BuyEnergy:
            // Without a pop-up stack nothing opens, and the level still does not start. The two
            // offers below behave the same way.
            if (stack != nullptr) {
                stack->pushLayer(SplashBuyEnergyLayer::create(true));
            }
            return;
        case LevelStartCheck::Step::OfferBuyBonuses:
            if (stack != nullptr) {
                stack->pushLayer(SplashOfferBuyBonuses::create());
            }
            return;
        case LevelStartCheck::Step::OfferEnableBonuses:
            if (stack != nullptr) {
                stack->pushLayer(SplashOfferEnableBonuses::create());
            }
            return;
        case LevelStartCheck::Step::Start:
            goOn(restart);
            return;
    }
}

// Announces the chosen start without repeating the checks, so a start resumed after a pop-up is
// not stopped a second time. The event carries no level number.
void LevelUpLayer::goOn(bool restart) {
    getEventDispatcher()->dispatchCustomEvent(restart ? Events::RESTART_BUTTON_PRESSED
                                                      : Events::PLAY_NEXT_LEVEL);
}
