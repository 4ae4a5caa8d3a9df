/*
 * Shows the results of a failed level as a chain of timed steps and starts the next play. Appear
 * resets the screen and fades in the blackout; goal cards, a bonus nectar card and three counted
 * figures follow, each step calling the next when it ends, until drawButtons pops the buttons in.
 * The restart and next buttons go through play, which sends the play event or opens a pop-up;
 * "on_play_after" can send it later. Disappear shrinks everything, and finishDisappearing removes
 * the cards and counters made for that show.
 */
#include "game/ui/screens/GameOverLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/gameplay/buffs/BuffDispatchGroup.h"
#include "game/gameplay/insects/InsectsManager.h"
#include "game/gameplay/session/GameSessionStatistics.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/popups/SplashBuyEnergyLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/popups/SplashOfferBuyBonuses.h"
#include "game/ui/popups/SplashOfferEnableBonuses.h"
#include "game/ui/screens/LevelStartCheck.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/Counter.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/GoalCard.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

constexpr float kLabelScale = 0.25f;
constexpr const char* kPlayAfter = "on_play_after";

float W() {
    return Settings::VirtualScreenWidth;
}
float H() {
    return Settings::VirtualScreenHeight;
}
float oY() {
    return Settings::offsetY;
}
float buttonScale() {
    return Settings::SizeChange * Settings::resFactor;
}
float scaledWidth(const ve::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}
float scaledHeight(const ve::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

// "blackout_new.png" stretched over the whole visible screen.
ve::Sprite* createBlackout() {
    ve::Sprite* blackout = UiParts::createSprite("blackout_new.png", 1);
    const ve::Size size = blackout->getContentSize();
    // The test avoids a division by zero for a picture without a size. The offset counts once
    // below and once above: a height of 320 with an offset of 20 gives 360, centred at 180.
    if (size.width > 0 && size.height > 0) {
        blackout->setScale(W() / size.width, (H() + 2 * oY()) / size.height);
    }
    blackout->setPosition(W() * 0.5f, H() * 0.5f + oY());
    return blackout;
}

void dispatch(const char* name) {
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name);
}

void push(SplashLayer* popup) {
    if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
        stack->pushLayer(popup);
    }
}

// "Pop to 1.35 of the scale, then settle" and its reverse.
ve::Action* popIn(float scale) {
    // For a scale of 0.4 the node grows to 0.54 in 0.15 s and settles at 0.4 in another 0.05 s.
    return ve::Sequence::create(ve::ScaleTo::create(0.15f, scale * 1.35f),
                                ve::ScaleTo::create(0.05f, scale));
}
ve::Action* popOut(float scale) {
    // The final scale of 0 is also a sign: drawButtons reads it on the settings button as a screen
    // that has been left. The whole action takes 0.2 s.
    return ve::Sequence::create(ve::ScaleTo::create(0.1f, scale * 1.35f),
                                ve::ScaleTo::create(0.1f, 0));
}

}  // namespace

GameOverLayer* GameOverLayer::create() {
    auto* layer = new GameOverLayer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameOverLayer::~GameOverLayer() {
    // The listener's callback captures this layer, so it must not outlive it. The pointer is empty
    // when init stopped before adding it.
    if (playAfterListener_) {
        getEventDispatcher()->removeEventListener(playAfterListener_.get());
    }
}

bool GameOverLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    blackout_ = createBlackout();
    addChild(blackout_);
    createLabels();
    createButtons();
    playAfterListener_ =
        getEventDispatcher()->addCustomEventListener(kPlayAfter, [this](ve::EventCustom*) {
            // While hidden, the screen ignores the event; otherwise it would start a play from an
            // old pendingRestart_.
            if (isVisible()) {
                sendPlayEvent();
            }
        });
    setVisible(false);
    return true;
}

void GameOverLayer::createLabels() {
    const auto label = [this](const std::string& text, const ve::Color4B& color,
                              const ve::Color4B& outline, const ve::Vec2& position) {
        RText* made = UiParts::createText(text, 14, color, outline, 1);
        made->setPosition(position);
        addChild(made);
        return made;
    };
    // Left empty here because the text holds the level's number, which Appear fills in.
    title_ = label("", Colors::RED, Colors::PURPLE, {W() * 0.5f, H() * 0.87f + oY()});
    timeOutLabel_ = label(UiParts::string("TimeOver"), Colors::RED, Colors::PURPLE,
                          {W() * 0.5f, H() * 0.8f + oY()});
    const ve::Color4B white{255, 255, 255, 255};
    timeLabel_ = label(UiParts::string("Time") + ":", white, Colors::BLUE_DARK,
                       {18, oY() + 193 + H() * 0.05f});
    scoreLabel_ = label(UiParts::string("Score") + ":", white, Colors::BLUE_DARK,
                        {18, oY() + 177 + H() * 0.05f});
    caloriesLabel_ = label(UiParts::string("Calories") + ":", white, Colors::BLUE_DARK,
                           {18, oY() + 161 + H() * 0.05f});
    for (RText* report : {timeLabel_, scoreLabel_, caloriesLabel_}) {
        // Anchored at the lower left, so the three labels start at the same x whatever their
        // length.
        report->setAnchorPoint({0, 0});
    }
}

VelmoraButton* GameOverLayer::addButton(const char* frameName, const ve::Vec2& position,
                                        const char* event) {
    VelmoraButton* button = UiParts::createButton(frameName);
    button->setPosition(position);
    if (event != nullptr) {
        // The callback keeps the pointer and not a copy of the text, so the event name must
        // outlive the button. With a null name the caller adds its own action.
        button->addOnTouchBeganEventListener([event] { dispatch(event); });
    }
    addChild(button);
    return button;
}

void GameOverLayer::createButtons() {
    settingsButton_ =
        addButton(Textures::BUTTON_SETTINGS, {33, oY() + 140}, Events::SETTINGS_BUTTON_PRESSED);
    achievementsButton_ = addButton(Textures::BUTTON_ACHIEVEMENTS, {33, oY() + 88},
                                    Events::ACHIEVEMENTS_BUTTON_PRESSED);
    collectionButton_ = addButton(Textures::BUTTON_COLLECTION, {170, oY() + 140},
                                  Events::COLLECTION_BUTTON_PRESSED);
    shopButton_ = ShopButton::create();
    shopButton_->setPosition({170, oY() + 88});
    shopButton_->addOnTouchBeganEventListener([] { dispatch(Events::SHOP_BUTTON_PRESSED); });
    addChild(shopButton_);
    exitButton_ =
        addButton(Textures::BUTTON_EXIT, {32, oY() + 23}, Events::EXIT_TO_MAP_BUTTON_PRESSED);
    restartButton_ = addButton(Textures::BUTTON_RESTART, {W() - 31, oY() + 23}, nullptr);
    restartButton_->addOnTouchBeganEventListener([this] { play(true); });
    nextLevelButton_ = addButton(Textures::BUTTON_PLAY, {100, oY() + 17.4f}, nullptr);
    // Anchored at the bottom centre, so the button grows upwards from its y when it is scaled.
    nextLevelButton_->setAnchorPoint({0.5f, 0});
    nextLevelButton_->addOnTouchBeganEventListener([this] { play(false); });
    // The scales must be set before the badges are placed, since their positions are worked out
    // from the scaled button sizes.
    toDefaultScales();

    restartBadge_ = createEnergyBadge();
    const float restartWidth = restartButton_->getContentSize().width * restartButton_->getScaleX();
    restartBadge_->setPosition(restartButton_->getPositionX() + restartWidth * 0.5f - 5,
                               restartButton_->getPositionY() + 9);
    nextLevelBadge_ = createEnergyBadge();
    // Near the upper right corner of the button. With a scaled size of 80 by 60 that is 40 - 13 =
    // 27 to the right of its middle and 60 - 9 = 51 above its bottom edge.
    nextLevelBadge_->setPosition(
        nextLevelButton_->getPositionX() + scaledWidth(nextLevelButton_) * 0.5f - 13,
        nextLevelButton_->getPositionY() + scaledHeight(nextLevelButton_) - 9);
    energyWidget_ = EnergyWidget::create();
    energyWidget_->setAnchorPoint({0, 1});
    energyWidget_->setPosition(W() * 0.5f, H() + 2 * oY() - 10);
    addChild(energyWidget_);
    adsButton_ = AdsButton::create();
    addChild(adsButton_);
}

// "-1" and a water drop: the play costs one water.
ve::Node* GameOverLayer::createEnergyBadge() {
    ve::Node* badge = ve::Node::create();
    badge->setAnchorPoint({0.5f, 1});
    RText* text = UiParts::createText("-1", 12, {255, 255, 255, 255}, Colors::WATER, 1);
    badge->addChild(text);
    ve::Sprite* drop = UiParts::createSprite(Textures::WATER_DROP,
                                             Settings::resFactor * UiParts::kSpriteScale * 0.9f);
    drop->setAnchorPoint({0, 0.5f});
    // The drop's left edge is set from an eighth of the text's content width: a width of 80 puts
    // it 80 * 0.125 - 5 = 5 to the right of the text's position.
    drop->setPosition(text->getPositionX() + text->getContentSize().width * 0.25f * 0.5f - 5,
                      text->getPositionY());
    badge->addChild(drop);
    addChild(badge);
    return badge;
}

std::vector<ve::Node*> GameOverLayer::buttons() const {
    // The next-level and shop buttons are not listed because they appear at their own moments,
    // apart from the group that drawButtons pops in.
    return {settingsButton_, collectionButton_, exitButton_, restartButton_, achievementsButton_};
}

void GameOverLayer::toDefaultScales() {
    for (ve::Node* button : buttons()) {
        // Disappear shrinks the nodes to 0, so each new show has to give them their scale back.
        button->setScale(buttonScale());
    }
    shopButton_->setScale(buttonScale());
    nextLevelButton_->setScale(buttonScale());
    for (ve::Node* unit : {restartBadge_, nextLevelBadge_, static_cast<ve::Node*>(energyWidget_),
                           static_cast<ve::Node*>(adsButton_)}) {
        // createButtons calls this method before the badges, the energy widget and the ad button
        // exist.
        if (unit != nullptr) {
            unit->setScale(1);
        }
    }
    for (RText* label : {title_, timeOutLabel_, timeLabel_, scoreLabel_, caloriesLabel_}) {
        label->setScale(kLabelScale);
    }
}

// Every touch of the screen at once: a screen on its way out takes no second tap. The shop button
// takes taps only once the buttons have popped in (the settings button shows with them).
void GameOverLayer::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    for (ve::Node* node : buttons()) {
        static_cast<VelmoraButton*>(node)->setTouchEnabled(enabled);
    }
    nextLevelButton_->setTouchEnabled(enabled);
    shopButton_->setOwnerTouchEnabled(enabled && settingsButton_->isVisible());
    adsButton_->setOwnerTouchEnabled(enabled);
    energyWidget_->setTouchEnabled(enabled);
}

void GameOverLayer::Appear(GameSessionStatistics* statistics) {
    // Cards still held mean that an earlier show has not been cleared away, so that is finished at
    // once before new ones are made.
    if (!popups_.empty()) {
        finishDisappearing();
    }
    if (statistics == nullptr) {
        return;
    }
    // Copied, because the later steps read the figures long after this call has returned.
    statistics_ = *statistics;
    if (const PlayerDataManager* player = PlayerDataManager::getInstance()) {
        levelProgress_ = player->getLevelProgressData(statistics_.getLevel());
    }
    shownLevel_ = statistics_.getLevel();
    setVisible(true);
    setTouchEnabled(true);
    toDefaultScales();
    nextLevelBadge_->setVisible(false);
    for (ve::Node* child : getChildren()) {
        // Also stops what an earlier Disappear or a delayed next-level button has left running.
        // The blackout's pending callback would otherwise hide the new show halfway through.
        child->stopAllActions();
        child->setVisible(false);
    }
    std::string text = UiParts::string("LevelFailed");
    // The spaces belong to the mark, so a capital N inside a word is not taken for it. For level
    // 12, "Level N failed" becomes "Level 12 failed"; a text without the mark is shown unchanged.
    if (const size_t mark = text.find(" N "); mark != std::string::npos) {
        text.replace(mark, 3, " " + StringManager::toString(shownLevel_) + " ");
    }
    title_->setString(text);
    title_->setVisible(true);
    title_->setOpacity(0);
    title_->runAction(ve::FadeIn::create(1));
    if (statistics_.timeOver) {
        timeOutLabel_->setVisible(true);
        timeOutLabel_->setOpacity(0);
        timeOutLabel_->runAction(ve::FadeIn::create(1));
    }
    shopButton_->setVisible(false);
    // setTouchEnabled ran above while the settings button could still count as visible, so the
    // shop button's touch is turned off here explicitly.
    shopButton_->setOwnerTouchEnabled(false);
    energyWidget_->setVisible(false);
    restartBadge_->setVisible(false);
    nextLevelBadge_->setVisible(false);
    blackout_->setVisible(true);
    blackout_->setOpacity(0);
    adsButton_->setScale(0);
    // The rest of the show hangs on this action: nothing further is drawn until the fade of one
    // second has ended.
    blackout_->runAction(ve::Sequence::create(ve::FadeIn::create(1),
                                              ve::CallFunc::create([this] { drawShopButton(); })));
}

void GameOverLayer::drawShopButton() {
    shopButton_->setVisible(true);
    energyWidget_->setVisible(true);
    sessionGoals_.clear();
    if (const AchievementsManager* achievements = AchievementsManager::getInstance()) {
        const auto& goals = achievements->getSessionAchievements();
        // The goals are copied because drawAchievements uses up its queue card by card. Without an
        // achievements manager the queue stays empty and the show moves on to the bonus nectar.
        sessionGoals_.assign(goals.begin(), goals.end());
    }
    drawAchievements();
}

// A card placed right of the ones shown, which shift left to make room.
ve::Node* GameOverLayer::addRewardCard() {
    for (const auto& card : popups_) {
        // Each card shown moves left by 0.017 of the screen width, and the new one stands that
        // much further right per card. With a width of 200 and two cards, they move by 3.4 and the
        // new one is placed at 100 + 6.8 + 2 = 108.8.
        card->runAction(ve::MoveBy::create(0.2f, {-W() * 0.017f, 0}));
    }
    ve::Node* card = ve::Node::create();
    card->setPosition(W() * 0.5f + W() * 0.017f * static_cast<float>(popups_.size()) + 2,
                      H() * 0.45f + oY());
    card->setCascadeOpacityEnabled(true);
    card->addChild(
        UiParts::createSprite(Textures::ACHIEVEMENT_POPUP, Settings::resFactor * 0.1388f));
    addChild(card);
    return card;
}

void GameOverLayer::sendReward(ve::Node* card, float nectar) {
    ve::Sprite* flash =
        UiParts::createSprite(Textures::ACHIEVEMENT_POPUP_WHITE, Settings::resFactor * 0.14f);
    flash->runAction(ve::FadeOut::create(0.4f));
    card->addChild(flash);
    BuffDispatchGroup* particles = BuffDispatchGroup::create(BuffDispatchColor::Yellow);
    // The nectar is released to the player only when the particle group calls back. The callback
    // captures just the amount and looks the player up then, so it does not depend on this screen.
    particles->setDispatchedCallback([nectar] {
        if (PlayerDataManager* player = PlayerDataManager::getInstance()) {
            player->unblockGameCurrency(nectar);
        }
    });
    addChild(particles);
    particles->dispatch(card->getPosition(), shopButton_->getPosition());
    // The card starts at nothing, and the caller's action then grows it to full size.
    card->setScale(0);
    // Added only now, so addRewardCard has counted and shifted just the earlier cards.
    popups_.emplace_back(card);
}

void GameOverLayer::drawAchievements() {
    if (sessionGoals_.empty()) {
        drawRecievedBonusNectar();
        return;
    }
    // Taken as a copy, because the next line destroys the queue's entry.
    const AchievementGoalData goal = sessionGoals_.front();
    sessionGoals_.pop_front();
    ve::Node* card = addRewardCard();
    GoalCard::addGoalRows(*card, goal.title,
                          StringManager::toString(goal.index) + UiParts::string("LevelShort"));
    GoalCard::addReward(*card, goal.reward, GoalCard::rewardHeight(*card));
    sendReward(card, goal.reward);
    // One goal takes 0.25 + 0.15 + 0.6 = 1 s, then the method calls itself for the next. The call
    // that finds the queue empty leads on to the bonus nectar.
    card->runAction(ve::Sequence::create(ve::ScaleTo::create(0.25f, 1.25f),
                                         ve::ScaleTo::create(0.15f, 1), ve::DelayTime::create(0.6f),
                                         ve::CallFunc::create([this] { drawAchievements(); })));
}

void GameOverLayer::drawRecievedBonusNectar() {
    const float nectar = statistics_.getRecievedNectarByBonus();
    // Without bonus nectar no card is made and the figures start at once.
    if (nectar == 0) {
        drawReportTime();
        return;
    }
    ve::Node* card = addRewardCard();
    ve::Sprite* bee =
        UiParts::createSprite(Textures::ACHIEVEMENT_BEE, Settings::resFactor * 0.126f);
    bee->setPosition(0, 5);
    card->addChild(bee);
    GoalCard::addReward(*card, nectar, bee->getPositionY() - scaledHeight(bee) * 0.5f + 2);
    sendReward(card, nectar);
    card->runAction(ve::Sequence::create(ve::ScaleTo::create(0.25f, 1.25f),
                                         ve::ScaleTo::create(0.15f, 1), ve::DelayTime::create(0.5f),
                                         ve::CallFunc::create([this] { drawReportTime(); })));
}

// A label and a counter beside it counting to the figure in 0.25 s, then the next step.
void GameOverLayer::drawReport(RText* label, unsigned value, void (GameOverLayer::*next)()) {
    label->setVisible(true);
    Counter* counter = Counter::create();
    if (counter == nullptr) {
        ve::Log::error("game over",
                       "a counter cannot be made (is its font in the content?): the "
                       "show goes on without it");
        (this->*next)();
        // The next step has already been called, so a missing counter costs one figure and the
        // buttons still appear.
        return;
    }
    counter->setFontSize(13);
    counter->setTextColor({255, 255, 255, 255});
    counter->enableOutline(Colors::BLUE_DARK, 1);
    // Anchored at the right, so the figures end at the same x and grow to the left as they count
    // up.
    counter->setAnchorPoint({1, 0});
    counter->setScale(kLabelScale);
    counter->setPosition(183, label->getPositionY());
    addChild(counter);
    // Kept so that Disappear can shrink the counter and finishDisappearing can remove it; a new
    // one is made for each show.
    counters_.push_back(counter);
    counter->count(0, value, 0.25f, [this, next] { (this->*next)(); });
}

void GameOverLayer::drawReportTime() {
    // Started together with the first figure. The button waits 1 s while the three figures take
    // about 3 * 0.25 = 0.75 s, so it shows up shortly after the other buttons begin to pop in.
    drawResumeButton();
    drawReport(timeLabel_, statistics_.getTime(), &GameOverLayer::drawReportScore);
}

void GameOverLayer::drawReportScore() {
    // A negative score is shown as 0; cast directly to unsigned, -5 would become a number above
    // four billion.
    drawReport(scoreLabel_, static_cast<unsigned>(std::max(0, statistics_.getScores())),
               &GameOverLayer::drawReportCalories);
}

void GameOverLayer::drawReportCalories() {
    drawReport(caloriesLabel_, statistics_.getCalories(), &GameOverLayer::drawButtons);
}

bool GameOverLayer::costsWater(unsigned level, bool levelMode) const {
    const LevelData data = Cache::getLevelData(level);
    return levelMode ? data.useEnergyLevelMode : data.useEnergySprintMode;
}

void GameOverLayer::drawResumeButton() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    // The next level is offered only if it is already open: with level 8 as the last opened, a
    // failed level 7 shows the button and a failed level 8 does not.
    if (player == nullptr || shownLevel_ >= player->getLastOpenedLevel()) {
        return;
    }
    const unsigned next = shownLevel_ + 1;
    // The next level is priced in level mode only when it is the player's current level, and in
    // sprint mode otherwise.
    const bool costs = costsWater(next, next == player->getCurrentLevel());
    nextLevelButton_->runAction(
        ve::Sequence::create(ve::DelayTime::create(1), ve::CallFunc::create([this, costs] {
                                 nextLevelBadge_->setVisible(costs);
                                 nextLevelButton_->setVisible(true);
                             })));
}

void GameOverLayer::drawButtons() {
    // The counting chain can end after Disappear has shrunk the buttons. Stopping here keeps them
    // from popping in again on a screen that is on its way out.
    if (settingsButton_->getScale() == 0) {
        return;
    }
    // Read before the loop, because the settings button is itself set to 0 there and its scale is
    // the target for the whole group.
    const float scale = settingsButton_->getScale();
    for (ve::Node* button : buttons()) {
        button->setScale(0);
        button->setVisible(true);
        button->runAction(popIn(scale));
    }
    adsButton_->setScale(0);
    adsButton_->setVisible(true);
    adsButton_->runAction(popIn(1));
    // The shop button gets its taps back here, unless Disappear has turned touch off in the
    // meantime.
    shopButton_->setOwnerTouchEnabled(touchEnabled_);
    const InsectsManager* spawner = InsectsManager::getInstance();
    const LevelData* current = Cache::getCurrentLevelDataConst();
    if (current != nullptr) {
        // Without an insects manager the restart is priced as level mode.
        restartBadge_->setVisible(
            costsWater(current->level, spawner == nullptr || spawner->isLevelMode()));
    }
}

void GameOverLayer::play(bool restart) {
    // Remembered because the play may start later: a pop-up's "on_play_after" does not say which
    // button was tapped, and sendPlayEvent reads it from here.
    pendingRestart_ = restart;
    const unsigned level = restart ? shownLevel_ : shownLevel_ + 1;
    // Only Start sends the play event at once. A refusal ends the tap, and the other steps open a
    // pop-up and leave the screen as it is.
    switch (LevelStartCheck::run(level)) {
        case LevelStartCheck::Step::Refused:
            return;
        case LevelStartCheck::Step::BuyEnergy:
            push(SplashBuyEnergyLayer::create(true));
            return;
        case LevelStartCheck::Step::OfferEnableBonuses:
            push(SplashOfferEnableBonuses::create());
            return;
        case LevelStartCheck::Step::OfferBuyBonuses:
            push(SplashOfferBuyBonuses::create());
            return;
        case LevelStartCheck::Step::Start:
            sendPlayEvent();
            return;
    }
}

void GameOverLayer::sendPlayEvent() {
    dispatch(pendingRestart_ ? Events::RESTART_BUTTON_PRESSED : Events::PLAY_NEXT_LEVEL);
}

void GameOverLayer::Disappear() {
    // Comes first, so that no button can start a second action during the fade.
    setTouchEnabled(false);
    // The fade takes 0.4 s and the shrinking 0.2 s, so the cards and counters have reached 0
    // before they are removed.
    blackout_->runAction(ve::Sequence::create(
        ve::FadeOut::create(0.4f), ve::CallFunc::create([this] { finishDisappearing(); })));
    // Read before the shrinking starts. The same value drives all the nodes in the list, the cards
    // included.
    const float scale = settingsButton_->getScale();
    std::vector<ve::Node*> shrinking = buttons();
    shrinking.insert(shrinking.end(), {nextLevelButton_, shopButton_, restartBadge_,
                                       nextLevelBadge_, static_cast<ve::Node*>(energyWidget_)});
    for (const auto& card : popups_) {
        shrinking.push_back(card.get());
    }
    for (ve::Node* node : shrinking) {
        node->runAction(popOut(scale));
    }
    adsButton_->runAction(popOut(1));
    const float labelScale = scoreLabel_->getScale();
    for (RText* label : {title_, timeOutLabel_, timeLabel_, scoreLabel_, caloriesLabel_}) {
        label->runAction(popOut(labelScale));
    }
    for (Counter* counter : counters_) {
        counter->runAction(popOut(labelScale));
    }
}

void GameOverLayer::finishDisappearing() {
    setVisible(false);
    // Cards and counters belong to a single show and are taken off the screen, while the other
    // children stay for the next one. The lists must be emptied too, since Appear takes a filled
    // popups_ as a show still to be finished.
    for (const auto& card : popups_) {
        card->removeFromParent();
    }
    popups_.clear();
    for (Counter* counter : counters_) {
        counter->removeFromParent();
    }
    counters_.clear();
}
