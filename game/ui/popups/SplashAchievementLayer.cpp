/*
 * Builds the card of one achievement once and refills it from the achievement's current state.
 * init makes the labels and one hidden row for each goal, kept in a map by goal number, but leaves
 * the title and description empty, so updateData has to run before the card is seen. updateData
 * asks the achievement for its current goal, picks the rows to show and hands each to placeRow and
 * then colourRow. The body node holds the nodes, and the members are plain pointers to them.
 */
#include "game/ui/popups/SplashAchievementLayer.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Colors.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/player/achievements/Achievement.h"
#include "game/ui/popups/AchievementGoalWindow.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/widgets/AchievementWidget.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"

namespace {

constexpr float kTileScaleFactor = 1.3f;
constexpr float kRowSpacing = 13;
const ve::Color4B kWhite{255, 255, 255, 255};
const ve::Color4B kBlack{0, 0, 0, 255};
const ve::Color4B kBlue{0, 0, 255, 255};
const ve::Color3B kGreyTint{166, 166, 166};
const ve::Color3B kNoTint{255, 255, 255};

}  // namespace

SplashAchievementLayer* SplashAchievementLayer::create(Achievement* achievement) {
    return ve::createAutoreleased<SplashAchievementLayer>(achievement);
}

bool SplashAchievementLayer::init(Achievement* achievement) {
    if (achievement == nullptr) {
        ve::Log::error("popups", "an achievement card without an achievement");
        return false;
    }
    // No text label is asked of the base, since the card adds its own title and description. This
    // has to succeed before getBody() is used below.
    if (!SplashLayer::init(Detail, false, false, true, false, false)) {
        return false;
    }
    using namespace popup_parts;
    // Kept as a plain pointer and read again by updateData, so the achievement must outlive the
    // card.
    achievement_ = achievement;
    tile_ = AchievementWidget::create(achievement, true);
    if (tile_ != nullptr) {
        tile_->setTouchEnabled(false);
        // Multiplies the scale the tile already has: 0.5 would become 0.65.
        tile_->setScale(tile_->getScaleX() * kTileScaleFactor);
        tile_->setPosition(width() / 2, 0.755f * height() + offsetY());
        getBody()->addChild(tile_);
    }
    title_ = createText("", 10, Colors::POPUP_ORANGE);
    title_->setPosition(width() / 2, 0.565f * height() + offsetY());
    getBody()->addChild(title_);
    description_ = createText("", 8, kWhite);
    wrapToScreen(*description_);
    description_->setPosition(width() / 2, 0.48f * height() + offsetY());
    getBody()->addChild(description_);
    for (const AchievementGoalData& goal : achievement->getGoals()) {
        addGoalRow(static_cast<uint16_t>(goal.index), goal.goal, goal.reward);
    }
    setRemoveWithCleanup(false);
    return true;
}

// Sets only what stays the same between fills: texts, anchors and fixed horizontal positions.
// Heights depend on which goals are shown, so placeRow sets them. The number is the map key and
// must be unique within the achievement.
void SplashAchievementLayer::addGoalRow(uint16_t number, double goal, uint16_t reward) {
    using namespace popup_parts;
    GoalRow row;
    row.level = createText(
        StringManager::toString(number) + " " + PopupTexts::localised("LevelShort"), 9, kBlack);
    row.level->setAnchorPoint({0, 1});
    row.level->setPositionX(50);
    row.value = createText(StringManager::toString(goal), 9, kBlack);
    row.value->setPositionX(width() / 2);
    row.nectar = createSprite(Textures::ACHIEVEMENT_NECTAR, screenSpriteScale());
    row.nectar->setAnchorPoint({1, 0.5f});
    row.nectar->setPositionX(150);
    std::string rewardText = "+";
    rewardText += StringManager::toString(reward);
    row.reward = createText(rewardText, 9, kBlack);
    row.reward->setAnchorPoint({1, 0.5f});
    for (ve::Node* node :
         {static_cast<ve::Node*>(row.level), static_cast<ve::Node*>(row.value),
          static_cast<ve::Node*>(row.nectar), static_cast<ve::Node*>(row.reward)}) {
        node->setVisible(false);
        getBody()->addChild(node);
    }
    rows_[number] = row;
}

void SplashAchievementLayer::updateData() {
    if (tile_ != nullptr) {
        tile_->updateData();
    }
    const AchievementGoalData current = achievement_->getCurrentGoal();
    showText(*title_, current.title);
    showText(*description_, current.description);
    const uint16_t currentNumber = static_cast<uint16_t>(current.index);
    const AchievementGoalWindow window =
        AchievementGoalWindow::around(achievement_->getGoals().size(), currentNumber);
    float y = 0.41f * popup_parts::height() + popup_parts::offsetY();
    // The map runs in ascending goal number, so the lowest shown goal is on top. y moves down only
    // after a shown row, so hidden rows leave no gap: at a height of 320 the rows stand at 131.2,
    // 118.2 and so on above offsetY, the sixth at 66.2.
    for (auto& [number, row] : rows_) {
        const bool shown = window.contains(number);
        for (ve::Node* node :
             {static_cast<ve::Node*>(row.level), static_cast<ve::Node*>(row.value),
              static_cast<ve::Node*>(row.nectar), static_cast<ve::Node*>(row.reward)}) {
            node->setVisible(shown);
        }
        // A star from an earlier fill must hide with its row once the window has moved past it.
        if (row.star != nullptr) {
            row.star->setVisible(shown);
        }
        if (!shown) {
            continue;
        }
        placeRow(row, y);
        colourRow(row, number, currentNumber);
        y -= kRowSpacing;
    }
}

// The level label is anchored at its top, the other parts at their middle. It is therefore placed
// first, and its centre gives the height for the rest. The reward ends one unit left of the nectar
// icon, however long its number is.
void SplashAchievementLayer::placeRow(GoalRow& row, float y) {
    row.level->setPositionY(y);
    const float middle = popup_parts::centre(*row.level).y;
    row.value->setPositionY(middle);
    row.nectar->setPositionY(middle);
    row.reward->setPosition(popup_parts::leftEdge(*row.nectar) - 1, middle);
}

void SplashAchievementLayer::colourRow(GoalRow& row, uint16_t number, uint16_t current) {
    const bool reached = number < current;
    const bool isCurrent = number == current;
    // With goal 3 current, goals 1 and 2 are reached, 3 is current and 4 onwards are to come.
    if (reached) {
        row.level->setTextColor(Colors::DARK_GREEN);
        // The labels are reused at every fill, so width 0 replaces the outline of width 1 set
        // while the goal was not yet reached.
        row.level->enableOutline(kWhite, 0);
    } else {
        row.level->setTextColor(kWhite);
        row.level->enableOutline(isCurrent ? kBlue : Colors::POPUP_GRAY, 1);
    }
    row.value->setTextColor(kWhite);
    row.value->enableOutline(Colors::DARK_GREEN, 1);
    row.reward->setTextColor(Colors::YELLOW);
    row.reward->enableOutline(Colors::DARK_GREEN, 1);
    row.nectar->setColor(number > current ? kGreyTint : kNoTint);

    // The star's frame follows the goal's state, so each fill makes a new one. Without removing
    // the old star first, stars would pile up in the body.
    if (row.star != nullptr) {
        row.star->removeFromParent();
    }
    const char* star = reached     ? Textures::STAR_GREEN
                       : isCurrent ? Textures::STAR_BLUE
                                   : Textures::STAR_GREY;
    row.star = popup_parts::createSprite(star, screenSpriteScale());
    row.star->setPosition(45, popup_parts::centre(*row.level).y);
    getBody()->addChild(row.star);
}
