// The results report: a chain of animated steps, each started by the end of an animation or of
// a burst of reward particles, from the stars to the counters and the buttons.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/data/records/LevelData.h"
#include "game/gameplay/buffs/BuffDispatchGroup.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/RemoteSprite.h"
#include "game/player/achievements/AchievementsManager.h"
#include "game/ui/screens/LevelUpLayer.h"
#include "game/ui/widgets/AdsButton.h"
#include "game/ui/widgets/Counter.h"
#include "game/ui/widgets/EnergyCostMark.h"
#include "game/ui/widgets/EnergyWidget.h"
#include "game/ui/widgets/GoalCard.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/ShopButton.h"
#include "game/ui/widgets/StarColumn.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

constexpr const char* kFont = "fonts/main_font.ttf";
constexpr const char* kPlaceholder = "fb_avatar.png";
constexpr int kReportZ = 5;
constexpr float kCardScale = 0.1388f;
constexpr float kDropScale = 0.175f;
constexpr float kAvatarScale = 0.152f;
constexpr ve::Color4B kOwnColor{13, 181, 0, 255};
constexpr float kCountSeconds = 0.25f;
// Seconds from the start of the time counter to the next level button. Three counters at
// kCountSeconds take 0.75 s, so at 1 s this button follows the others in.
constexpr float kNextLevelDelay = 1;

float W() {
    return Settings::VirtualScreenWidth;
}

ve::Vec2 columnPlace(uint16_t n) {
    return {0.27f * W() + static_cast<float>(n - 1) * 0.23f * W(),
            0.79f * Settings::VirtualScreenHeight + Settings::offsetY};
}

// k is how many cards stand already. A new card starts k steps right of the middle while
// shiftCards moves the earlier ones one step left, which keeps the row centred: with three cards
// the offsets end at -0.034, 0 and 0.034 of the width.
ve::Vec2 cardPlace(size_t k) {
    return {W() / 2 + 0.017f * W() * static_cast<float>(k) + 2,
            0.45f * Settings::VirtualScreenHeight + Settings::offsetY};
}

ve::Sprite* addSprite(ve::Node& parent, const char* frame, float scale, const ve::Vec2& place) {
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        ve::Log::warning("LevelUp", "Report picture %s is missing", frame);
        return nullptr;
    }
    sprite->setScale(scale);
    sprite->setPosition(place);
    parent.addChild(sprite);
    return sprite;
}

RText* rewardText(float amount, float size) {
    RText* reward = RText::create("+" + StringManager::toString<float>(amount), size, kFont);
    reward->setTextColor(Colors::YELLOW);
    reward->enableOutline(Colors::DARK_GREEN, 1);
    return reward;
}

float bottomEdge(const ve::Node* node) {
    return node == nullptr ? 0 : node->getPositionY() - shownHeight(*node) / 2;
}

}  // namespace

// The number is copied now and compared when the callback runs. If report_ has gone from 4 to 5
// meanwhile, the old chain ends here instead of drawing into the new report.
std::function<void()> LevelUpLayer::next(Step step) {
    const unsigned report = report_;
    return [this, report, step] {
        if (report == report_) {
            (this->*step)();
        }
    };
}

// Ends at scale 1 whatever the node's scale was, 0.2 s after the start. `then` runs unguarded, so
// a callback that touches the report has to compare report_ itself, as drawStar's goOn does.
void LevelUpLayer::pop(ve::Node& node, float from, std::function<void()> then) {
    node.setScale(from);
    node.runAction(ve::Sequence::create(ve::ScaleTo::create(0.12f, 1.5f),
                                        ve::ScaleTo::create(0.08f, 1),
                                        ve::CallFunc::create(std::move(then))));
}

// Without a group `arrived` runs inside this call, so the nectar is still unblocked and the chain
// goes on. Callers must therefore have their nodes and state ready before calling.
void LevelUpLayer::burst(const ve::Vec2& from, std::function<void()> arrived) {
    BuffDispatchGroup* group = BuffDispatchGroup::create(BuffDispatchColor::Yellow);
    if (group == nullptr) {
        arrived();
        return;
    }
    group->setDispatchedCallback(std::move(arrived));
    addChild(group, kReportZ + 1);
    group->dispatch(from, shopButton_->getPosition());
}

void LevelUpLayer::drawShopButtonAndStars() {
    shopButton_->setVisible(true);
    // The shop is shown as the particles' target but takes no touch until drawButtons sets it
    // again.
    shopButton_->setOwnerTouchEnabled(false);
    energyWidget_->setVisible(true);
    const AchievementsManager* achievements = AchievementsManager::getInstance();
    goals_ = achievements != nullptr ? achievements->getSessionAchievements()
                                     : std::vector<AchievementGoalData>();
    drawStar(1);
}

void LevelUpLayer::drawStar(uint16_t n) {
    const LevelData level = Cache::getLevelData(shownLevel_);
    // A level with fewer star records than columns repeats its last one: with two records, star 3
    // uses index 1.
    const LevelStarData star = level.stars[std::min<size_t>(n, level.stars.size()) - 1];
    const float t = static_cast<float>(session_.time);
    // Stars held before this win, read from the earlier copy because the player's record may
    // already include this session.
    const unsigned old = earlierProgress_.recievedStars;
    // The record gives every win its first star, whatever the time.
    const bool earned = n == 1 || t <= star.time || star.time == 0;
    // `lit` decides the picture, `earned` the reward. With a limit of 60, a time of 75 and two old
    // stars, star 2 is lit but not earned, so it pays nothing.
    const bool lit = old >= n || earned;
    const ve::Vec2 place = columnPlace(n);

    StarColumn* column = StarColumn::create(lit, star.time, 0);
    column->setPosition(place);
    column->setScale(0);
    starColumns_.push_back(column);
    addChild(column, kReportZ);
    if (lit && column->getStar() != nullptr) {
        ve::Sprite* white = addSprite(*column, Textures::STAR_WHITE, column->getStar()->getScale(),
                                      column->getStar()->getPosition());
        if (white != nullptr) {
            // These times follow pop's: white during the 0.12 s of growth, fading over the 0.08 s
            // of settling. Change them together.
            white->runAction(ve::Sequence::create(ve::DelayTime::create(0.12f),
                                                  ve::FadeOut::create(0.08f),
                                                  ve::RemoveSelf::create()));
        }
    }
    const unsigned report = report_;
    // next() takes steps without arguments, so this callback carries n and makes the same report
    // check itself.
    const auto goOn = [this, n, report] {
        if (report != report_) {
            return;
        }
        if (n < 3) {
            drawStar(static_cast<uint16_t>(n + 1));
        } else {
            drawAchievements();
        }
    };
    if (!(earned && old < n)) {
        pop(*column, 0, goOn);
        return;
    }
    // A new star: its nectar is the player's at once (blocked, so it is saved) and spendable
    // when the burst reaches the shop.
    const unsigned nectar = static_cast<unsigned>(star.nectar);
    PlayerDataManager::getInstance()->addBlockedGameCurrency(nectar);
    auto* reward = ve::Node::create();
    RText* amount = rewardText(star.nectar, 15);
    amount->setAnchorPoint({1, 0.7f});
    amount->setPosition({place.x + 3, place.y});
    reward->addChild(amount);
    if (ve::Sprite* drop =
            addSprite(*reward, Textures::NECTAR_SMALL_DROP, Settings::resFactor * kDropScale,
                      {place.x - 1, place.y - 2})) {
        drop->setAnchorPoint({0, 0.55f});
    }
    addChild(reward, kReportZ);
    reportCards_.push_back(reward);
    pop(*reward, 1, [] {});
    const ve::RefPtr<StarColumn> kept = column;
    const ve::RefPtr<ve::Node> keptReward = reward;
    burst(place, [this, kept, keptReward, nectar, report, goOn] {
        // Comes ahead of the report check, because the player is owed the nectar even if another
        // report has begun.
        PlayerDataManager::getInstance()->unblockGameCurrency(static_cast<float>(nectar));
        if (report != report_) {
            return;
        }
        pop(*kept, 0, [] {});
        // The reward has to leave the list before goOn: addCard places a card by the list's size,
        // and a leftover would push the first card 0.017 of the width to the right.
        std::erase(reportCards_, keptReward.get());
        keptReward->removeFromParentAndCleanup(true);
        goOn();
    });
}

void LevelUpLayer::shiftCards() {
    for (ve::Node* card : reportCards_) {
        card->runAction(ve::MoveBy::create(0.2f, {-0.017f * W(), 0}));
    }
}

ve::Node* LevelUpLayer::addCard() {
    // Shift while the list holds just the earlier cards. The size below must also be read before
    // the push, or the card would stand one step too far right.
    shiftCards();
    auto* card = ve::Node::create();
    card->setCascadeOpacityEnabled(true);
    card->setPosition(cardPlace(reportCards_.size()));
    addChild(card, kReportZ);
    reportCards_.push_back(card);
    addSprite(*card, Textures::ACHIEVEMENT_POPUP, Settings::resFactor * kCardScale, {0, 0});
    return card;
}

// Call it after the card's content is added, so that the white lies on top. It fades over the same
// 0.4 s in which popCard grows and settles the card.
void LevelUpLayer::flash(ve::Node& card) {
    if (ve::Sprite* white = addSprite(card, Textures::ACHIEVEMENT_POPUP_WHITE,
                                      Settings::resFactor * 0.14f, {0, 0})) {
        white->runAction(ve::Sequence::create(ve::FadeOut::create(0.4f), ve::RemoveSelf::create()));
    }
}

// The next step starts 0.4 s plus `wait` after this call, so a goal card with 0.6 holds the chain
// for 1 s. It goes through next(), so a newer report stops it.
void LevelUpLayer::popCard(ve::Node& card, float wait, Step then) {
    card.setScale(0);
    card.runAction(ve::Sequence::create(ve::ScaleTo::create(0.25f, 1.25f),
                                        ve::ScaleTo::create(0.15f, 1), ve::DelayTime::create(wait),
                                        ve::CallFunc::create(next(then))));
}

// Takes one goal per call and is its own next step: two goals make two cards, and the third call
// finds the list empty and goes straight to the bonus.
void LevelUpLayer::drawAchievements() {
    if (goals_.empty()) {
        drawRecievedBonusNectar();
        return;
    }
    const AchievementGoalData goal = goals_.front();
    goals_.erase(goals_.begin());
    ve::Node* card = addCard();
    GoalCard::addGoalRows(*card, goal.title, std::to_string(goal.index) + " LVL");
    GoalCard::addReward(*card, goal.reward, GoalCard::rewardHeight(*card));
    flash(*card);
    popCard(*card, 0.6f, &LevelUpLayer::drawAchievements);
    const float amount = goal.reward;
    // The burst runs beside the pop and does not drive the chain. Its callback uses neither the
    // screen nor the report number, so the reward becomes spendable even if the report has been
    // replaced.
    burst(card->getPosition(),
          [amount] { PlayerDataManager::getInstance()->unblockGameCurrency(amount); });
}

void LevelUpLayer::drawRecievedBonusNectar() {
    const float nectar = session_.bonusNectar;
    if (nectar == 0) {
        drawUpFBRank();
        return;
    }
    ve::Node* card = addCard();
    ve::Sprite* bee =
        addSprite(*card, Textures::ACHIEVEMENT_BEE, Settings::resFactor * 0.126f, {0, 5});
    GoalCard::addReward(*card, nectar, bottomEdge(bee) + 2);
    flash(*card);
    popCard(*card, 0.5f, &LevelUpLayer::drawUpFBRank);
    burst(card->getPosition(),
          [nectar] { PlayerDataManager::getInstance()->unblockGameCurrency(nectar); });
}

void LevelUpLayer::drawUpFBRank() {
    if (!rankUp_) {
        endDrawingAchievements();
        return;
    }
    rankUp_ = false;
    const unsigned rank = PlayerDataManager::getInstance()->getFBRank(shownLevel_);
    ve::Node* card = addCard();
    auto* badge = ve::Node::create();
    badge->setPosition({15, 3});
    card->addChild(badge);
    RemoteSprite* avatar =
        RemoteSprite::createWithURL(RemoteSprite::profilePictureURL(ownFacebookId_), kPlaceholder);
    // The rank sits at the middle of the avatar's top edge. A 100 by 100 picture at 0.152 is 15.2
    // wide and right-anchored at x 0, so top is 9.6 and centre -7.6; without an avatar the number
    // stays at (0, 2).
    float top = 2;
    float centre = 0;
    if (avatar != nullptr) {
        avatar->setAnchorPoint({1, 0.5f});
        avatar->setPosition({0, 2});
        avatar->setScale(kAvatarScale);
        badge->addChild(avatar);
        top = 2 + avatar->getContentSize().height * kAvatarScale / 2;
        centre = -avatar->getContentSize().width * kAvatarScale / 2;
    }
    if (ve::Sprite* frame =
            addSprite(*badge, "avator_green_yellow_box.png", screenSpriteScale(), {0, 0})) {
        frame->setAnchorPoint({1, 0.5f});
    }
    RText* number = RText::create(std::to_string(rank), 12, kFont);
    number->enableOutline(kOwnColor, 1);
    number->setPosition({centre, top});
    badge->addChild(number);
    flash(*card);
    popCard(*card, 0.5f, &LevelUpLayer::endDrawingAchievements);
}

void LevelUpLayer::endDrawingAchievements() {
    drawReportTime();
    // The counters are already running, so this return drops just the next level button. With 12
    // as the last opened level, a win on 11 offers level 12, while a win on 12 offers none.
    if (shownLevel_ >= PlayerDataManager::getInstance()->getLastOpenedLevel()) {
        return;
    }
    const unsigned report = report_;
    runAction(ve::Sequence::create(
        ve::DelayTime::create(kNextLevelDelay), ve::CallFunc::create([this, report] {
            if (report != report_) {
                return;
            }
            const unsigned nextLevel = shownLevel_ + 1;
            const LevelData data = Cache::getLevelData(nextLevel);
            const bool current = PlayerDataManager::getInstance()->getLevelState(nextLevel) ==
                                 LevelProgressData::Current;
            nextLevelMark_->setVisible(current ? data.useEnergyLevelMode
                                               : data.useEnergySprintMode);
            nextLevelButton_->setVisible(true);
        })));
}

// `counter` is a reference so that the new widget lands in the member for its value. The right
// anchor at x 183 lines the counters up and lets longer numbers grow to the left.
void LevelUpLayer::count(RText* caption, Counter*& counter, unsigned value, Step then) {
    caption->setVisible(true);
    counter = Counter::create();
    counter->setFontSize(13);
    counter->setAnchorPoint({1, 0});
    counter->setPosition({183, caption->getPositionY()});
    counter->setTextColor({255, 255, 255, 255});
    counter->enableOutline(Colors::BLUE_DARK, 1);
    addChild(counter, kReportZ);
    counter->count(0, value, kCountSeconds, next(then));
}

void LevelUpLayer::drawReportTime() {
    count(timeCaption_, timeCounter_, session_.time, &LevelUpLayer::drawReportScore);
}

void LevelUpLayer::drawReportScore() {
    count(scoreCaption_, scoreCounter_, session_.score, &LevelUpLayer::drawReportCalories);
}

void LevelUpLayer::drawReportCalories() {
    count(caloriesCaption_, caloriesCounter_, session_.calories, &LevelUpLayer::drawButtons);
}

void LevelUpLayer::drawButtons() {
    // At scale 0 the buttons would have no size to grow back to, so the step stops here.
    if (settingsButton_->getScale() == 0) {
        return;
    }
    // Read before the loop zeroes the settings button, since it is the final size of all five
    // buttons.
    const float x = settingsButton_->getScale();
    const LevelData data = Cache::getLevelData(shownLevel_);
    const bool opened =
        PlayerDataManager::getInstance()->getLevelState(shownLevel_) == LevelProgressData::Opened;
    // One of the level's two energy flags decides the mark: the level mode while the level is
    // Opened, the sprint mode in any other state. The next level's mark tests for Current instead.
    restartMark_->setVisible((opened && data.useEnergyLevelMode) ||
                             (!opened && data.useEnergySprintMode));
    for (VelmoraButton* button :
         {settingsButton_, collectionButton_, exitButton_, restartButton_, achievementsButton_}) {
        button->setScale(0);
        button->setVisible(true);
        button->runAction(ve::Sequence::create(ve::ScaleTo::create(0.15f, 1.35f * x),
                                               ve::ScaleTo::create(0.05f, x)));
    }
    adsButton_->setScale(0);
    adsButton_->setVisible(true);
    adsButton_->runAction(
        ve::Sequence::create(ve::ScaleTo::create(0.15f, 1.35f), ve::ScaleTo::create(0.05f, 1)));
    // Ends the block set in drawShopButtonAndStars but follows touchEnabled_, so a screen with its
    // touch off keeps the shop off too.
    shopButton_->setOwnerTouchEnabled(touchEnabled_);
}
