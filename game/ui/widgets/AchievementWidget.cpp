/*
 * Draws one achievement as a tile and refreshes it on demand. init builds every node once in the
 * grey look and leaves the title and progress empty, so updateData has to run before the tile
 * shows real figures. updateData reads the current goal, derives the number of goals reached,
 * switches the look when that number crosses zero and lays the level row out again when its text
 * changes. Taps arrive at the inner button, whose listener refreshes the detail card and pushes it
 * as a pop-up.
 */
#include "game/ui/widgets/AchievementWidget.h"

#include <cmath>

#include "engine/nodes/Sprite.h"
#include "game/data/Colors.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/player/achievements/Achievement.h"
#include "game/ui/popups/SplashAchievementLayer.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"

namespace {

// The level text's sample at creation.
constexpr const char* kLevelSample = "88 LVL";
// The level row's gaps: from the first star to the text, and the second star's step onto it.
constexpr float kStarToText = 4;
constexpr float kTextOntoStar = 1;
// The share of the tile's width a title may fill: the card's pale middle, inside its frame.
constexpr float kTitleWidthShare = 0.84f;
// The engine's standard blue.
constexpr ve::Color4B kStandardBlue{0, 0, 255, 255};

}  // namespace

// A failed init releases the tile at once and gives null. A successful one is autoreleased, so the
// caller has to add it to a parent or hold a reference to keep it.
AchievementWidget* AchievementWidget::create(Achievement* achievement, bool forSplash) {
    auto* tile = new AchievementWidget();
    if (!tile->init(achievement, forSplash)) {
        tile->release();
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

bool AchievementWidget::init(Achievement* achievement, bool forSplash) {
    // The null check comes first because the achievement is used without further checks from here
    // on.
    if (achievement == nullptr || !VelmoraButton::init("", "", "", TextureResType::PLIST)) {
        return false;
    }
    achievement_ = achievement;
    forSplash_ = forSplash;
    setScale(1);
    // Only the inner picture takes taps.
    VelmoraButton::setTouchEnabled(false);
    buildLooks();
    // The card's own tile is built with forSplash set and gets no card in turn, so tiles and cards
    // do not nest any deeper.
    if (!forSplash_) {
        detail_ = SplashAchievementLayer::create(achievement);
    }
    return true;
}

void AchievementWidget::buildLooks() {
    const float s = screenSpriteScale();
    button_ = UiParts::createButton(Textures::ACHIEVEMENT_GREY);
    button_->setScale(s);
    button_->setAnchorPoint({0.5f, 0.5f});
    button_->setPosition(0, 0);
    button_->setSwallowTouches(true);
    button_->setTouchEnabled(!forSplash_);
    button_->addOnTouchBeganEventListener([this] { onTap(); });
    addChild(button_);
    const float bw = shownWidth(*button_);
    const float bh = shownHeight(*button_);

    levelRow_ = ve::Node::create();
    levelRow_->setAnchorPoint({0, 0});
    // Local x = 0 of the row is the tile's left edge, which lets layOutLevelRow work in plain
    // distances from 0 to the tile's width.
    levelRow_->setPosition(-bw / 2, 0.22f * bh);
    addChild(levelRow_);
    firstStar_ = UiParts::createSprite(Textures::STAR_GREY, s);
    firstStar_->setAnchorPoint({0, 0.5f});
    firstStar_->setPosition(14, 0);
    levelRow_->addChild(firstStar_);
    levelText_ =
        UiParts::createText(kLevelSample, 9, ve::Color4B::WHITE, Colors::ACHIEVEMENT_GREY, 1);
    levelText_->setAnchorPoint({0, 0.5f});
    levelRow_->addChild(levelText_);
    secondStar_ = UiParts::createSprite(Textures::STAR_GREY, s);
    secondStar_->setAnchorPoint({0, 0.5f});
    levelRow_->addChild(secondStar_);
    // Both stars and the text must exist by now, since their shown widths are measured here. The
    // sample text gives the row a sensible layout until the first updateData.
    layOutLevelRow();

    title_ = UiParts::createText("", 10, Colors::ACHIEVEMENT_GREY);
    title_->setPosition(0, 0.04f * bh);
    addChild(title_);
    caption_ = UiParts::createText(UiParts::string("NextLevel"), 4, ve::Color4B::WHITE,
                                   Colors::ACHIEVEMENT_GREY, 0);
    caption_->setPosition(0, -0.15f * bh);
    addChild(caption_);
    progress_ = UiParts::createText("", 9, ve::Color4B::WHITE, Colors::ACHIEVEMENT_DARK_GREY, 1);
    progress_->setPosition(0, -0.26f * bh);
    addChild(progress_);
}

// The texts are fitted after the look is chosen, because a change of look loads another picture
// into the button whose width limits them.
void AchievementWidget::updateData() {
    const AchievementGoalData goal = achievement_->getCurrentGoal();
    // Every goal reached: the last goal stays current, and it counts as reached.
    const bool allReached = achievement_->isAllAchieved();
    // While goal 3 is the current one, two are reached and the tile says 2. Once all are achieved,
    // the last goal is still current but counts too, so an index of 3 gives 3.
    const int reached = allReached ? goal.index : goal.index - 1;
    // coloured_ remembers the look on display, so textures and outlines are reloaded only on a
    // real change. It starts false, matching the grey nodes from buildLooks.
    if (reached <= 0 && coloured_) {
        showGreyLook();
    } else if (reached > 0 && !coloured_) {
        showColouredLook();
    }
    // Rounding down keeps an unfinished goal from looking complete: 4.9 of 5 reads 4/5.
    progress_->setString(
        StringManager::toString(static_cast<long>(std::floor(achievement_->getProgress()))) + "/" +
        StringManager::toString(static_cast<long>(goal.goal)));
    title_->setString(goal.title);
    // A long title keeps between the level row and the caption, inside the tile (on two lines
    // rather than below the smallest size).
    UiParts::fitToWidth(*title_, kTitleWidthShare * shownWidth(*button_));
    const std::string level =
        StringManager::toString(reached) + " " + UiParts::string("LevelShort");
    if (levelText_->getString() != level) {
        levelText_->setString(level);
        layOutLevelRow();
    }
}

// The stars and the level text between them, fitted to the frame's pale middle and centred on
// the tile.
void AchievementWidget::layOutLevelRow() {
    const float tileWidth = shownWidth(*button_);
    const float star = shownWidth(*firstStar_);
    UiParts::fitToWidth(*levelText_,
                        kTitleWidthShare * tileWidth - 2 * star - kStarToText + kTextOntoStar);
    // With stars 10 wide, a text of 30 and a tile of 83, the row is 20 + 4 + 30 - 1 = 53. The
    // first star starts at 15, the text at 29 and the second star at 58, ending at 68, which
    // leaves 15 on both sides.
    const float row = 2 * star + kStarToText + shownWidth(*levelText_) - kTextOntoStar;
    firstStar_->setPositionX((tileWidth - row) / 2);
    levelText_->setPositionX(firstStar_->getPositionX() + star + kStarToText);
    secondStar_->setPositionX(levelText_->getPositionX() + shownWidth(*levelText_) - kTextOntoStar);
}

// Sets the same properties as showColouredLook, so either look fully replaces the other. A
// property added to one has to be added to both.
void AchievementWidget::showGreyLook() {
    coloured_ = false;
    levelText_->enableOutline(Colors::ACHIEVEMENT_GREY, 1);
    title_->setTextColor(Colors::ACHIEVEMENT_GREY);
    progress_->enableOutline(Colors::ACHIEVEMENT_DARK_GREY, 1);
    caption_->enableOutline(Colors::ACHIEVEMENT_DARK_GREY, 1);
    button_->loadTextureNormal(Textures::ACHIEVEMENT_GREY, TextureResType::PLIST);
    firstStar_->setSpriteFrame(Textures::STAR_GREY);
    secondStar_->setSpriteFrame(Textures::STAR_GREY);
}

void AchievementWidget::showColouredLook() {
    coloured_ = true;
    levelText_->enableOutline(Colors::ACHIEVEMENTS_BROWN, 1);
    title_->setTextColor(Colors::ACHIEVEMENTS_BROWN);
    caption_->enableOutline(Colors::ACHIEVEMENTS_BROWN, 1);
    progress_->enableOutline(kStandardBlue, 1);
    button_->loadTextureNormal(Textures::ACHIEVEMENT_BIG, TextureResType::PLIST);
    firstStar_->setSpriteFrame(Textures::STAR_LITTLE);
    secondStar_->setSpriteFrame(Textures::STAR_LITTLE);
}

// Acts on the inner button alone and does not consult forSplash_. If the card's own tile is
// switched on this way, a tap finds no detail card and opens nothing.
void AchievementWidget::setEnabled(bool enabled) {
    button_->setTouchEnabled(enabled);
    button_->setScale(screenSpriteScale());
}

void AchievementWidget::onTap() {
    if (!button_->isTouchEnabled()) {
        button_->setScale(screenSpriteScale());
        // A disabled tile lets touches pass to what lies beneath; the next accepted tap turns
        // swallowing on again.
        button_->setSwallowTouches(false);
        return;
    }
    button_->setSwallowTouches(true);
    if (detail_) {
        // The card is kept between taps, so its contents are refreshed before each opening.
        detail_->updateData();
        UiParts::push(detail_.get());
    }
}
