/*
 * Draws the words, stars and reward of a goal card as children of a card node that already holds
 * its picture. Nothing is kept between calls, and each call adds new nodes without removing
 * earlier ones. The title and level rows stand at fixed heights around the node's middle, while
 * the reward's height is passed in and can come from rewardHeight, which measures the card's first
 * child. The picture therefore has to be added before the rows.
 */
#include "game/ui/widgets/GoalCard.h"

#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "game/data/Colors.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"

namespace GoalCard {
namespace {

constexpr float kTextSize = 10;
constexpr float kTitleY = 7;
// The card is 56 units wide, and the cards fan 6.8 units apart: a title keeps to the middle 42
// units, which the next card covers whole.
constexpr float kTitleWidth = 42;
constexpr float kLevelY = -6;
constexpr float kStarX = 16;
constexpr float kStarScale = 0.1388f;
// The stars stand 24 units apart inside: the level text keeps a unit off each.
constexpr float kRoomBetweenStars = 22;
constexpr float kRewardSize = 14;
constexpr float kRewardRise = 10;
constexpr float kDropScale = 0.175f;

}  // namespace

void addGoalRows(ve::Node& card, const std::string& title, const std::string& levelText) {
    RText* titleText = UiParts::createText(title, kTextSize, Colors::ACHIEVEMENTS_BROWN);
    // Anchored at the foot, so a title made smaller to fit still stands on kTitleY and stays clear
    // of the level row below.
    titleText->setAnchorPoint({0.5f, 0});
    titleText->setPosition({0, kTitleY});
    UiParts::fitToWidth(*titleText, kTitleWidth);
    card.addChild(titleText);
    RText* level = UiParts::createText(levelText, kTextSize, Colors::ACHIEVEMENTS_BROWN);
    level->setPosition({0, kLevelY});
    UiParts::fitToWidth(*level, kRoomBetweenStars);
    card.addChild(level);
    for (float x : {-kStarX, kStarX}) {
        ve::Sprite* star =
            UiParts::createSprite(Textures::STAR_LITTLE, Settings::resFactor * kStarScale);
        star->setPosition({x, kLevelY});
        card.addChild(star);
    }
}

void addReward(ve::Node& card, float amount, float y) {
    RText* reward = UiParts::createText("+" + StringManager::toString<float>(amount), kRewardSize,
                                        Colors::YELLOW, Colors::DARK_GREEN, 1);
    reward->setAnchorPoint({0.5f, 0});
    reward->setPosition({0, y});
    card.addChild(reward);
    ve::Sprite* drop =
        UiParts::createSprite(Textures::NECTAR_SMALL_DROP, Settings::resFactor * kDropScale);
    drop->setAnchorPoint({0, 0});
    // The text is centred on x 0, so half its shown width is its right edge; the drop starts 4
    // units inside it and 5 below its foot. A reward 30 wide puts the drop's left edge at x 11.
    drop->setPosition({shownWidth(*reward) / 2 - 4, y - 5});
    card.addChild(drop);
}

// Half the picture's height is taken off its centre to find the bottom: a picture at y 0 and 80
// tall gives -40 + 10 = -30. A card without children gives 10.
float rewardHeight(const ve::Node& card) {
    if (card.getChildren().empty()) {
        return kRewardRise;
    }
    const ve::Node& picture = *card.getChildren().front();
    return picture.getPositionY() - shownHeight(picture) / 2 + kRewardRise;
}

}  // namespace GoalCard
