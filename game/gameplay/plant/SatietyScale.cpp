/*
 * Shows satiety as a slider moving along a bar between two labels, with the level time and its
 * stars riding on the slider. Limits and satiety are also passed to the formula variables. Layout
 * runs in stages: the row is placed from the label widths, the slider's start and travel are
 * derived from the bar, and only then can a satiety value be turned into a position. Each frame,
 * update() counts down a freeze and moves a running jerk towards its target through the same
 * setter that outside callers use.
 */
#include "game/gameplay/plant/SatietyScale.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/Events.h"
#include "game/data/FormulaManager.h"
#include "game/data/FormulaVariables.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/data/records/Animations.h"
#include "game/gameplay/FrameSprite.h"

namespace {

const char* const FONT = "fonts/main_font.ttf";
constexpr float STAR_ON_SCALE = 0.03749759986996651f;
constexpr float STAR_OFF_SCALE = 0.027775999903678895f;

float sizeFactor() {
    return Settings::SizeChange * Settings::resFactor;
}

// Applies the node's own scale but not its parents', so a width of 200 at scale 0.25 gives 50 in
// the parent's space.
float drawnWidth(const ve::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

RText* makeLabel(const std::string& text, float fontSize, const ve::Color4B& color,
                 const ve::Vec2& anchor) {
    RText* label = RText::create(text, fontSize, FONT);
    label->setTextColor(color);
    label->enableOutline(Colors::BLUE_DARK_SCALE, 1);
    label->setAnchorPoint(anchor);
    return label;
}

// The satiety labels change every tick: an integer needs no stream to be written.
std::string wholeText(float value) {
    // The cast drops the fraction, so 7.9 is written as 7.
    return std::to_string(static_cast<long>(value));
}

}  // namespace

SatietyScale* SatietyScale::create() {
    return ve::createAutoreleased<SatietyScale>();
}

bool SatietyScale::init() {
    setAnchorPoint(ve::Vec2::ANCHOR_MIDDLE);
    // Set before the parts are created, since the bar, the slider and the row labels all take
    // their place from it.
    referencePoint_ =
        convertToNodeSpace({50, Settings::VirtualScreenHeight + 2 * Settings::offsetY - 12});
    createBar();
    createSlider();
    createRowLabels();
    formulas_ = FormulaManager::getInstance();
    // The scale also works without a formula manager; the setters check the pointer before each
    // use.
    if (formulas_ != nullptr) {
        formulas_->addVariable(FormulaVariables::SATIETY_CURRENT, 0);
        formulas_->addVariable(FormulaVariables::SATIETY_MAX, 0);
        formulas_->addVariable(FormulaVariables::SATIETY_MIN, 0);
    }
    // Jerks swell the slider and return it to this scale.
    sliderDefaultScale_ = slider_->getScale();
    scheduleUpdate();
    return true;
}

void SatietyScale::createBar() {
    const float s = sizeFactor();
    barBack_ = createFrameSprite(Textures::BAR_BACK);
    barBack_->setScale(0.75f * s, 1.08f * s);
    barBack_->setAnchorPoint({0, 0.5f});
    barBack_->setPosition(referencePoint_);
    addChild(barBack_.get());

    bar_ = ve::ProgressTimer::create(createFrameSprite(Textures::BAR));
    bar_->setType(ve::ProgressTimer::Type::BAR);
    // With the midpoint at the left and change along x only, the bar fills from left to right.
    bar_->setMidpoint({0, 0});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(100);
    bar_->setAnchorPoint(ve::Vec2::ANCHOR_MIDDLE);
    bar_->setScale(0.75f * s, 1.04f * s);
    bar_->setPositionY(2 * Settings::offsetY + 308.3f);
    addChild(bar_.get());
}

void SatietyScale::createSlider() {
    const float s = sizeFactor();
    slider_ = ve::Node::create();
    slider_->setAnchorPoint({0, 0.5f});
    slider_->setPosition(referencePoint_);
    addChild(slider_.get());

    leftLeaf_ = createFrameSprite(Textures::LEAF_LEFT);
    leftLeaf_->setAnchorPoint({0, 0.5f});
    leftLeaf_->setScale(s);
    slider_->addChild(leftLeaf_.get());
    rightLeaf_ = createFrameSprite(Textures::LEAF_LEFT);
    rightLeaf_->setFlippedX(true);
    rightLeaf_->setAnchorPoint({0, 0.5f});
    rightLeaf_->setScale(s);
    slider_->addChild(rightLeaf_.get());

    const float leafWidth = drawnWidth(leftLeaf_.get());
    secondsLabel_ = makeLabel("60", 14, Colors::YELLOW, {0, 0.5f});
    secondsLabel_->setPosition(leafWidth - 8.5f, 1);
    // Over the tenths within the slider only: screens over the gameplay layer cover it.
    slider_->addChild(secondsLabel_.get(), 1);
    // The starting text gives the label a width, which the placing of the S-Time label below
    // reads.
    tenthsLabel_ = makeLabel("60", 14, Colors::TIMER_BROWN, {0, 0.5f});
    tenthsLabel_->setPosition(leafWidth - 9, 1);
    slider_->addChild(tenthsLabel_.get());
    const StringsManager* strings = StringsManager::getInstance();
    // Without a strings manager the key itself is shown.
    sTimeLabel_ = makeLabel(strings ? strings->getString("S-Time") : std::string("S-Time"), 7.5f,
                            Colors::YELLOW, {0, 0});
    sTimeLabel_->setPosition(drawnWidth(tenthsLabel_.get()) - 5, -5);
    slider_->addChild(sTimeLabel_.get());

    stars_ = ve::Node::create();
    stars_->setAnchorPoint({0.5f, 1});
    // Lit and unlit stars share the same places; updateStars() shows one of each pair.
    for (int index = 0; index < 3; ++index) {
        starsOn_[index] = createFrameSprite(Textures::STAR_ON);
        starsOn_[index]->setScale(Settings::resFactor * STAR_ON_SCALE);
        starsOn_[index]->setPositionX(7.5f * index);
        stars_->addChild(starsOn_[index].get());
        starsOff_[index] = createFrameSprite(Textures::STAR_OFF);
        starsOff_[index]->setScale(Settings::resFactor * STAR_OFF_SCALE);
        starsOff_[index]->setPositionX(7.5f * index);
        stars_->addChild(starsOff_[index].get());
    }
    stars_->setPositionY(secondsLabel_->getPositionY() -
                         secondsLabel_->getContentSize().height * 0.25f * 0.5f - 6);
    slider_->addChild(stars_.get());
}

void SatietyScale::createRowLabels() {
    // Anchored at its right edge, as the maximum label is at its left, so both grow away from the
    // bar.
    minLabel_ = makeLabel("", 15, Colors::BURGUNDY, {1, 0.5f});
    minLabel_->setPositionY(referencePoint_.y + 1);
    addChild(minLabel_.get());
    levelUpIcon_ = createFrameSprite(Textures::LEVEL_UP_ICON);
    levelUpIcon_->setAnchorPoint({0, 0.5f});
    levelUpIcon_->setScale(sizeFactor());
    levelUpIcon_->setPosition(referencePoint_);
    addChild(levelUpIcon_.get());
    maxLabel_ = makeLabel("", 15, Colors::MONEY_GREEN, {0, 0.5f});
    maxLabel_->setPositionY(referencePoint_.y + 1);
    addChild(maxLabel_.get());
}

// Also starts the scale afresh for a level: it cancels a running jerk, loads the star times and
// zeroes the clock. A negative value is ignored altogether, and without level data the old star
// times stay.
void SatietyScale::setMinSatiety(const float& satiety) {
    if (satiety < 0) {
        return;
    }
    minSatiety_ = satiety;
    minLabel_->setString(StringManager::toString(satiety));
    if (formulas_ != nullptr) {
        formulas_->setVariableValue(FormulaVariables::SATIETY_MIN, satiety);
    }
    jerking_ = false;
    jerkTarget_ = 0;
    jerkStart_ = 0;
    if (const LevelData* level = Cache::getCurrentLevelDataConst()) {
        for (size_t index = 0; index < starTimes_.size(); ++index) {
            starTimes_[index] = level->stars[index].time;
        }
    }
    setTime(0);
}

// Ignores a negative value, as the minimum does, and leaves satiety_ as it is until the next
// setSatiety().
void SatietyScale::setMaxSatiety(const float& satiety) {
    if (satiety < 0) {
        return;
    }
    maxSatiety_ = satiety;
    maxLabel_->setString(StringManager::toString(satiety));
    if (formulas_ != nullptr) {
        formulas_->setVariableValue(FormulaVariables::SATIETY_MAX, satiety);
    }
    updateSatietyWidgetElements();
}

// Used as a divisor, so an empty or reversed range counts as 1. Limits of 20 and 100 give 80.
float SatietyScale::satietyRange() const {
    const float range = maxSatiety_ - minSatiety_;
    return range > 0 ? range : 1;
}

// While a jerk runs, only its own steps get through, so ordinary updates can't pull the slider
// away from the animation. An unchanged value is skipped too; force passes both checks and
// measures the slider again.
void SatietyScale::setSatiety(float value, bool fromJerk, bool force) {
    if (!force && ((jerking_ && !fromJerk) || value == satiety_)) {
        return;
    }
    // The upper bound is never below the lower one, as std::clamp requires; the limits are set one
    // after the other and may be reversed for a moment.
    satiety_ = std::clamp(value, minSatiety_, std::max(minSatiety_, maxSatiety_));
    if (formulas_ != nullptr) {
        formulas_->setVariableValue(FormulaVariables::SATIETY_CURRENT, satiety_);
    }
    showSatietyLabels();
    // The travel has to be measured again before the slider is placed with it.
    if (force) {
        updateSatietyWidgetElements();
    }
    placeSliderAndBar();
}

// The left label shows the distance to the minimum as a negative number, the right one what is
// missing to the maximum. With limits 20 and 100 and satiety 45.5 they read -25 and 55: rounding
// down on one side and up on the other keeps their sum at 80.
void SatietyScale::showSatietyLabels() {
    const float range = maxSatiety_ - minSatiety_;
    if (satiety_ <= minSatiety_) {
        showRowLabels("0", wholeText(range));
    } else if (satiety_ >= maxSatiety_) {
        showRowLabels(std::string("-").append(wholeText(range)), "0");
    } else {
        showRowLabels(std::string("-").append(wholeText(std::floor(satiety_ - minSatiety_))),
                      wholeText(std::ceil(maxSatiety_ - satiety_)));
    }
}

// The row is laid out once for the labels of the session's start: a label that grows later is
// fitted to its room, the left one right of the screen's edge, the right one before the icon.
void SatietyScale::showRowLabels(const std::string& left, const std::string& right) {
    if (minLabel_->getString() != left) {
        minLabel_->setString(left);
        // The label's right edge is its position, so its room runs from there to the screen's left
        // edge in this node's space.
        minLabel_->fitToWidth(minLabel_->getPositionX() - convertToNodeSpace({0, 0}).x);
    }
    if (maxLabel_->getString() != right) {
        maxLabel_->setString(right);
        maxLabel_->fitToWidth(levelUpIcon_->getPositionX() - maxLabel_->getPositionX());
    }
}

void SatietyScale::placeSliderAndBar() {
    // With a start of 10, a travel of 120, limits 20 and 100 and satiety 45, the slider stands at
    // 10 + 25 / 80 * 120 = 47.5.
    const float sliderX = sliderStartX_ + (satiety_ - minSatiety_) / satietyRange() * sliderTravel_;
    slider_->setPositionX(sliderX);
    const float barWidth = drawnWidth(bar_.get());
    // A bar without width would mean a division by zero. For the slider at 47.5 and a bar 150 wide
    // whose left edge is at 10, the fill is 25 + 6 = 31 percent.
    if (barWidth > 0) {
        bar_->setPercentage((sliderX - (bar_->getPositionX() - barWidth / 2)) / barWidth * 100 + 6);
    }
}

// Splits the time into two labels: 12.34 gives a whole part of 12 and a tenth of 3, shown as "12,"
// and "3".
void SatietyScale::setTime(float seconds) {
    time_ = seconds;
    const float whole = std::floor(seconds);
    const long tenths = static_cast<long>(seconds * 10 - whole * 10);
    const size_t oldLength = secondsLabel_->getString().size();
    // The texts change at most every tenth of a second, so they are formatted only then; a label
    // still without its text (no font yet) is given it again as before.
    if (whole != shownWhole_ || secondsLabel_->getString().empty()) {
        secondsLabel_->setString(StringManager::toString(static_cast<double>(whole)) + ",");
        shownWhole_ = whole;
    }
    if (tenths != shownTenths_ || tenthsLabel_->getString().empty()) {
        tenthsLabel_->setString(StringManager::toString(tenths));
        shownTenths_ = tenths;
    }
    tenthsLabel_->setPositionX(secondsLabel_->getPositionX() +
                               secondsLabel_->getContentSize().width * 0.25f - 1);
    updateStars(whole);
    // Only a new digit, as from 9 to 10 seconds, changes the length and so calls for a new layout.
    if (secondsLabel_->getString().size() != oldLength) {
        updateSatietyWidgetElements();
    }
}

// Compares whole seconds, so a star with time 30 stays lit through 30.9 and goes out at 31. A star
// time of 0 means no limit, and that star stays lit.
void SatietyScale::updateStars(float wholeSeconds) {
    for (size_t index = 0; index < starTimes_.size(); ++index) {
        const float starTime = starTimes_[index];
        starsOn_[index]->setVisible(wholeSeconds <= starTime || starTime == 0);
        starsOff_[index]->setVisible(starTime != 0 && wholeSeconds > starTime);
    }
}

// Measures the slider and how far it may move. It reads the bar's position, so after a change of
// the row updateElementsPositions() has to run first.
void SatietyScale::updateSatietyWidgetElements() {
    const float left = drawnWidth(leftLeaf_.get());
    const float right = drawnWidth(rightLeaf_.get());
    const float texts = drawnWidth(secondsLabel_.get()) + drawnWidth(tenthsLabel_.get()) +
                        sTimeLabel_->getContentSize().width * 0.25f - 1;
    // Both leaves overlap the texts by 9. Leaves of 20 and texts of 30 make 11 + 30 + 11 = 52,
    // which leaves a travel of 98 on a bar 150 wide, so the slider's right end stays on the bar.
    const float sliderWidth = left - 9 + texts + (right - 9);
    sliderStartX_ = barBack_->getPositionX();
    sliderTravel_ = drawnWidth(barBack_.get()) - sliderWidth;
    stars_->setPositionX((texts - 22.5f) * 0.5f + secondsLabel_->getPositionX() + 1);
    rightLeaf_->setPositionX(texts + secondsLabel_->getPositionX() - 12);
    sTimeLabel_->setPositionX(tenthsLabel_->getPositionX() +
                              tenthsLabel_->getContentSize().width * 0.25f - 1);
}

// Centres the row of label, bar, label and icon. On a screen 320 wide with widths 30, 180, 30 and
// 20, the spare 60 is halved and the first label's right edge lands at 30 + 30 + 4 = 64. Each
// later position is built on an earlier one, which fixes the order: the bar's back at 62, its
// middle at 152, the right label at 240 and the icon at 270.
void SatietyScale::updateElementsPositions() {
    const float m = drawnWidth(minLabel_.get());
    const float b = drawnWidth(barBack_.get());
    const float g = drawnWidth(maxLabel_.get());
    const float i = drawnWidth(levelUpIcon_.get());
    const float screenRight = convertToNodeSpace({Settings::VirtualScreenWidth, 0}).x;
    minLabel_->setPositionX(m + (screenRight - (m + b + g + i)) * 0.5f + 4);
    barBack_->setPositionX(minLabel_->getPositionX() - 2);
    bar_->setPositionX(b * 0.5f + barBack_->getPositionX());
    maxLabel_->setPositionX(b + barBack_->getPositionX() - 2);
    levelUpIcon_->setPositionX(g + maxLabel_->getPositionX());
}

// Undoes what playLevelUpAnimation() did to the icon's anchor and place. The x of 0 is only
// passing, as the row layout sets it right after.
void SatietyScale::upSpriteToDefault() {
    levelUpIcon_->setAnchorPoint({0, 0.5f});
    levelUpIcon_->setPosition(0, barBack_->getPositionY());
    updateElementsPositions();
}

// Replaces the remaining time rather than adding to it; the plant adds up overlapping freezes
// before calling. When the time runs out the look stays frozen until unfreeze() is called.
void SatietyScale::freeze(float seconds) {
    frozen_ = true;
    remainingFreezeTime_ = seconds;
    secondsLabel_->setTextColor(ve::Color4B(ve::Color3B::WHITE, 255));
    secondsLabel_->enableOutline(ve::Color4B(ve::Color3B::BLUE, 255), 1);
    // A freeze given while frozen replaces the snowflake instead of leaving the old one behind.
    removeSnowflake();
    snowflake_ = AObject::create(
        Animations::SNOWFLAKE_SMALL,
        [this] {
            snowflake_->setPosition(minLabel_->getPositionX() + drawnWidth(minLabel_.get()) * 0.75f,
                                    minLabel_->getPositionY());
            // The snowflake takes the label's place until unfreeze() shows it again.
            minLabel_->setVisible(false);
        },
        0.139f, "anchor");
    if (snowflake_) {
        // The callback is kept by the snowflake itself, so it captures a plain pointer; a counted
        // reference would make the node hold itself alive.
        AObject* snowflake = snowflake_.get();
        snowflake_->setFinishedCallback([snowflake] { snowflake->pauseAnimation(); });
        addChild(snowflake_.get());
        snowflake_->start();
    }
    setLookFrozen(true);
}

void SatietyScale::unfreeze() {
    frozen_ = false;
    secondsLabel_->setTextColor(Colors::YELLOW);
    secondsLabel_->enableOutline(Colors::BLUE_DARK_SCALE, 1);
    remainingFreezeTime_ = 0;
    setLookFrozen(false);
    minLabel_->setVisible(true);
    removeSnowflake();
}

void SatietyScale::setLookFrozen(bool frozen) {
    barBack_->setSpriteFrame(frozen ? Textures::SNOW_BAR_BACK : Textures::BAR_BACK);
    bar_->setSprite(createFrameSprite(frozen ? Textures::SNOW_BAR : Textures::BAR));
    const char* leaf = frozen ? Textures::SNOW_LEAF : Textures::LEAF_LEFT;
    leftLeaf_->setSpriteFrame(leaf);
    rightLeaf_->setSpriteFrame(leaf);
    // The normal right leaf is the left picture mirrored, while the snow leaf is used unmirrored
    // on both sides.
    rightLeaf_->setFlippedX(!frozen);
}

void SatietyScale::removeSnowflake() {
    if (snowflake_) {
        snowflake_->removeFromParent();
        snowflake_ = nullptr;
    }
}

void SatietyScale::pulse() {
    if (!snowflake_) {
        return;
    }
    // The second step returns to the scale read here, so the swelling by a quarter leaves no
    // lasting change.
    const float scale = snowflake_->getScale();
    snowflake_->runAction(ve::Sequence::create(ve::ScaleTo::create(0.033333335f, scale * 1.25f),
                                               ve::ScaleTo::create(0.11666667f, scale)));
}

// The icon dips by 5, flies off above the screen and then reports that the level-up may go on,
// while a copy grows to double size and fades over the dip.
void SatietyScale::playLevelUpAnimation() {
    ve::Sprite* copy = createFrameSprite(Textures::LEVEL_UP_ICON);
    addChild(copy);
    levelUpIcon_->setAnchorPoint(ve::Vec2::ANCHOR_MIDDLE);
    // Moving the anchor from the left edge to the middle would shift the picture, so x grows by
    // half the width: 270 with a width of 20 becomes 280.
    levelUpIcon_->setPositionX(levelUpIcon_->getPositionX() + drawnWidth(levelUpIcon_.get()) / 2);
    copy->setAnchorPoint(levelUpIcon_->getAnchorPoint());
    copy->setScale(levelUpIcon_->getScaleX(), levelUpIcon_->getScaleY());
    copy->setPosition(levelUpIcon_->getPosition());
    const ve::Vec2 position = levelUpIcon_->getPosition();
    levelUpIcon_->runAction(ve::Sequence::create(
        ve::MoveTo::create(0.3f, {position.x, position.y - 5}),
        ve::MoveTo::create(
            0.3f, {position.x, Settings::VirtualScreenHeight + 2 * Settings::offsetY + 15}),
        ve::CallFunc::create([this] {
            getEventDispatcher()->dispatchCustomEvent(Events::SATIETY_SCALE_READY_TO_LEVEL_UP);
        })));
    copy->runAction(ve::MoveTo::create(0.3f, {position.x, position.y - 5}));
    copy->runAction(ve::ScaleTo::create(0.3f, copy->getScaleX() * 2));
    copy->runAction(ve::FadeOut::create(0.3f));
}

// Lifts the scale by 40, swaps in the new level's numbers while it is up and lowers it by the same
// 40. Without level data the limits and the satiety become 0.
void SatietyScale::nextLevel(float up, float down) {
    runAction(ve::Sequence::create(
        ve::MoveBy::create(up, {0, 40}), ve::CallFunc::create([this] {
            const LevelData* level = Cache::getCurrentLevelDataConst();
            // Written directly, since the setter would hold the value to the old level's limits.
            satiety_ = 0;
            setMinSatiety(level ? static_cast<float>(level->minSatiety) : 0.0f);
            setMaxSatiety(level ? static_cast<float>(level->maxSatiety) : 0.0f);
            setTime(0);
            // The layout needs the label widths, but setSatiety() rewrites those labels at the end
            // of a pass. The second pass lays out the row with the final texts.
            for (int pass = 0; pass < 2; ++pass) {
                updateElementsPositions();
                updateSatietyWidgetElements();
                setSatiety(level ? static_cast<float>(level->startingSatiety) : 0.0f, false, true);
            }
            upSpriteToDefault();
        }),
        ve::MoveBy::create(down, {0, -40})));
}

ve::Vec2 SatietyScale::getSatietyMinLabelPosition() const {
    const ve::Size size = minLabel_->getContentSize();
    return convertToWorldSpace(minLabel_->getPosition() +
                               ve::Vec2{size.width * minLabel_->getScaleX() / 2,
                                        size.height * minLabel_->getScaleY() / 2});
}

// The middle between the two leaves' positions in world space, at the left leaf's height.
ve::Vec2 SatietyScale::getSatietySliderPosition() const {
    const ve::Vec2 left = slider_->convertToWorldSpace(leftLeaf_->getPosition());
    const ve::Vec2 right = slider_->convertToWorldSpace(rightLeaf_->getPosition());
    const ve::Vec2 middle{(left.x + right.x) / 2, left.y};
    ve::Log::debug("gameplay", "Left leaf node position x:%f y:%f", left.x, left.y);
    ve::Log::debug("gameplay", "Right leaf node position x:%f y:%f", right.x, right.y);
    ve::Log::debug("gameplay", "General leaf node position x:%f y:%f", middle.x, middle.y);
    return middle;
}

ve::Vec2 SatietyScale::getSnowflakePosition() const {
    // Without a snowflake the result is a default vector, so callers can't tell it from a real
    // position with the same values.
    return snowflake_ ? snowflake_->getPositionBaseOnCollisionCircle() : ve::Vec2{};
}

// World position on the bar that matches the jerk's target, so it is meaningful once
// beginJerkToSatiety() has set one. With the bar's left edge at 62, a width of 180, limits 20 and
// 100 and a target of 60, the local x is 62 + 0.5 * 180 = 152.
ve::Vec2 SatietyScale::getSliderFuturePosition() const {
    const float width = drawnWidth(bar_.get());
    const ve::Vec2 local{
        bar_->getPositionX() - width / 2 + (jerkTarget_ - minSatiety_) / satietyRange() * width,
        bar_->getPositionY()};
    return convertToWorldSpace(local);
}

void SatietyScale::beginJerkToSatiety(float satiety) {
    const float target = std::clamp(satiety, minSatiety_, std::max(minSatiety_, maxSatiety_));
    if (target == satiety_) {
        return;
    }
    jerkTarget_ = target;
    // A new target during a jerk keeps the old start, so the speed curve spans the whole way
    // instead of beginning again.
    if (!jerking_) {
        jerking_ = true;
        jerkStart_ = satiety_;
    }
}

void SatietyScale::update(float dt) {
    // Only the remaining time is counted here, which the plant reads to extend a freeze.
    if (frozen_) {
        remainingFreezeTime_ = std::max(0.0f, remainingFreezeTime_ - dt);
    }
    if (!jerking_) {
        return;
    }
    const float span = jerkTarget_ - jerkStart_;
    // A target moved back onto the start leaves no span to divide by, so the jerk just ends.
    if (span == 0) {
        slider_->setScale(sliderDefaultScale_);
        jerking_ = false;
        return;
    }
    // Slow at both ends and fastest half way: from 20 to 60 the step is 0.1 at the start and about
    // 1.1 at 40, where the slider is 0.11 larger. Without the added 0.1 the sine of 0 would never
    // let the jerk leave its start.
    const float speed = std::sin((satiety_ - jerkStart_) / span * 3.14f) + 0.1f;
    slider_->setScale(sliderDefaultScale_ + speed * 0.1f);
    ve::Log::debug("gameplay",
                   "Satiety scale jerking distance:%f speed:%f scale:%f futureSatiety:%f", span,
                   speed, slider_->getScale(), jerkTarget_);
    // Marked as coming from the jerk, or the setter would reject it while jerking_ is set.
    setSatiety(satiety_ + speed, true, false);
    if (satiety_ >= jerkTarget_) {
        slider_->setScale(sliderDefaultScale_);
        jerking_ = false;
    }
}

// Spreads the parts over four layers: the bar's back lowest, then the fill and leaves, the
// slider's texts, and on top the row labels with the icon. Callers should keep z to z + 3 free for
// them.
void SatietyScale::setGlobalZOrder(float z) {
    Node::setGlobalZOrder(z);
    barBack_->setGlobalZOrder(z);
    bar_->setGlobalZOrder(z + 1);
    leftLeaf_->setGlobalZOrder(z + 1);
    rightLeaf_->setGlobalZOrder(z + 1);
    secondsLabel_->setGlobalZOrder(z + 2);
    tenthsLabel_->setGlobalZOrder(z + 2);
    sTimeLabel_->setGlobalZOrder(z + 2);
    minLabel_->setGlobalZOrder(z + 3);
    maxLabel_->setGlobalZOrder(z + 3);
    levelUpIcon_->setGlobalZOrder(z + 3);
}
