/*
 * Builds an insect's card once with placeholder texts and refills it from the player's data later.
 * init derives the lower-case name, which picks the icon frame and the description, and creates
 * the labels. updateData then looks up the grade and writes the values through the stored label
 * pointers. Until it runs the card shows placeholders such as "20" or "99", so it has to run
 * before the card is shown. Labels a card does not have stay null, and the updating code repeats
 * the conditions under which they were built.
 */
#include "game/ui/popups/SplashInsectLayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"

namespace {

// The icon sheet has one resolution for every class.
constexpr float kIconScale = 0.27776f;
constexpr float kSmallMarkerScale = 0.13888f;
constexpr float kIconBonusScale = 0.2347072f;
constexpr float kRowBonusScale = 0.13888f;
constexpr float kRowSpacing = 12;
constexpr const char* kGradeMarker = "icon_up.png";
// This insect's card name differs from the key of its grade data, so updateData has to swap one
// for the other before each lookup.
constexpr const char* kSafeWaspIcon = "safe_wasp";
constexpr const char* kSafeWaspGrades = "SafeWasp";
constexpr const char* kBee = "Bee";
constexpr const char* kBeeNectarParameter = "UpGameCurrencySize";
const ve::Color4B kWhite{255, 255, 255, 255};

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char may hold for bytes above 127.
std::string lowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Rounds down and never up, so 12.9 shows as "12".
std::string wholeNumber(float value) {
    return StringManager::toString(static_cast<long long>(std::floor(value)));
}

}  // namespace

SplashInsectLayer* SplashInsectLayer::create(const std::string& insectName, bool withoutAmount) {
    return ve::createAutoreleased<SplashInsectLayer>(insectName, withoutAmount);
}

bool SplashInsectLayer::init(const std::string& insectName, bool withoutAmount) {
    if (!SplashLayer::init(Detail, false, false, true, false, false)) {
        return false;
    }
    name_ = insectName;
    lowerName_ = lowerAscii(insectName);
    content_ = ve::Node::create();
    getBody()->addChild(content_);
    addIcon(!withoutAmount);
    addTitleAndDescription();
    addValueRows(!withoutAmount);
    // popLastLayer hands this flag to removeChild; with the default of true the card would be
    // cleaned up at its first closing and could not be reused as it is.
    setRemoveWithCleanup(false);
    return true;
}

void SplashInsectLayer::addIcon(bool withAmount) {
    using namespace popup_parts;
    ve::Sprite* icon = createSprite("icon_" + lowerName_ + ".png", kIconScale);
    icon->setPosition(width() / 2, 0.765f * height() + offsetY());
    content_->addChild(icon);

    ve::Sprite* marker = createSprite(kGradeMarker, kIconScale);
    // Places the marker 11 units inside the icon's upper left corner. Half its shown size is added
    // because the position is its centre: with the icon's left edge at 100 and a marker 20 wide, x
    // is 100 + 11 + 10 = 121.
    marker->setPosition(leftEdge(*icon) + 11 + shownWidth(*marker) / 2,
                        upperEdge(*icon) - 11 - shownHeight(*marker) / 2);
    content_->addChild(marker);

    bigGrade_ = createOutlinedText("20", 19, Colors::POPUP_YELLOW, Colors::POPUP_BROWN);
    // Half the label's height is added so that the digits stand on the marker's lower edge, half a
    // unit above it.
    bigGrade_->setPosition(marker->getPositionX() + 1,
                           lowerEdge(*marker) + 0.5f + shownHeight(*bigGrade_) / 2);
    content_->addChild(bigGrade_);

    if (!withAmount) {
        return;
    }
    iconAmount_ = createOutlinedText("5", 18, Colors::MONEY_GREEN, Colors::DARK_GREEN);
    // The number ends 2 units left of the screen's middle and the bonus sprite starts 1 unit right
    // of it, which leaves a gap of 3 between them. Both offsets use sizes measured from the
    // placeholder and the sprite as first created.
    iconAmount_->setPosition(width() / 2 - 2 - shownWidth(*iconAmount_) / 2,
                             lowerEdge(*icon) + 26 - shownHeight(*iconAmount_) / 2);
    content_->addChild(iconAmount_);
    iconBonus_ = createSprite(Textures::BONUS_ICON, kIconBonusScale);
    iconBonus_->setPosition(width() / 2 + 1 + shownWidth(*iconBonus_) / 2,
                            iconAmount_->getPositionY() - 0.75f);
    content_->addChild(iconBonus_);
}

void SplashInsectLayer::addTitleAndDescription() {
    using namespace popup_parts;
    // Descriptions are looked up by the lower-case name, while grades and settings use the name as
    // given. An insect without a record still gets a card, with its raw name as title and an empty
    // description.
    const InsectDescription* record = Cache::getDescriptionsData()->getDescription(lowerName_);
    if (record == nullptr) {
        ve::Log::warning("popups", "insect %s has no description: its card shows its name",
                         name_.c_str());
    }
    RText* title =
        createText((record != nullptr ? record->name : name_) + ":", 9, Colors::POPUP_ORANGE);
    title->setPosition(width() / 2 - 13, 0.565f * height() + offsetY());
    getBody()->addChild(title);

    ve::Sprite* marker = createSprite(kGradeMarker, kSmallMarkerScale);
    // Marker and rank are anchored at their left edge and each starts 2 units after the right edge
    // of the one before, so a longer title pushes both along. The order of creation matters, as
    // each position is read from the previous node.
    marker->setAnchorPoint({0, 0.5f});
    marker->setPosition(rightEdge(*title) + 2, title->getPositionY() + 2);
    getBody()->addChild(marker);
    smallGrade_ = createOutlinedText("99", 10, Colors::POPUP_YELLOW, Colors::POPUP_BROWN);
    // Anchored at the middle of its top edge, so the number hangs down from the marker's centre.
    smallGrade_->setAnchorPoint({0.5f, 1});
    smallGrade_->setPosition(centre(*marker));
    getBody()->addChild(smallGrade_);
    RText* rank = createText(PopupTexts::localised("RankShort"), 10, Colors::POPUP_ORANGE);
    rank->setAnchorPoint({0, 0.5f});
    rank->setPosition(rightEdge(*marker) + 2, title->getPositionY());
    getBody()->addChild(rank);

    RText* description =
        createText(record != nullptr ? record->description : std::string(), 8, kWhite);
    wrapToScreen(*description);
    description->setTextVerticalAlignment(ve::TextVAlignment::CENTER);
    description->setPosition(width() / 2, 0.44f * height() + offsetY());
    getBody()->addChild(description);
}

void SplashInsectLayer::addValueRows(bool withAmount) {
    using namespace popup_parts;
    // Rows are stacked downwards from here. With a height of 480 and no offset, calories lie at
    // 182.4 - 13 = 169.4, score at 157.4 and nectar at 145.4, while the amount has its own place
    // at 96.
    const float caloriesY = 0.38f * height() + offsetY() - 13;
    calories_ = addValueRow("Calories", caloriesY, Colors::POPUP_ORANGE, "0", Colors::MONEY_GREEN,
                            Colors::DARK_GREEN, Textures::ICON_CALLORIES, screenSpriteScale());
    score_ = addValueRow("Score", caloriesY - kRowSpacing, Colors::POPUP_ORANGE, "0",
                         Colors::YELLOW_BRIGHT, Colors::BLUE_DARK, nullptr, 0);
    // Must stay the same test as in updateData, which writes to this label without checking it for
    // null.
    if (name_ == kBee) {
        nectar_ = addValueRow("Nectar", caloriesY - 2 * kRowSpacing, Colors::POPUP_ORANGE, "10",
                              Colors::YELLOW, Colors::DARK_GREEN, Textures::NECTAR_SMALL_DROP,
                              screenSpriteScale());
    }
    if (withAmount) {
        amount_ = addValueRow("Amount", 0.2f * height() + offsetY(), Colors::MONEY_GREEN, "10",
                              Colors::MONEY_GREEN, Colors::DARK_GREEN, Textures::BONUS_ICON,
                              kRowBonusScale, &amountBonus_);
    }
}

// Lays out one line around the screen's middle: the label ends there, the value ends 18 units to
// the right and the icon is centred at 25. On a width of 320 these are 160, 178 and 185. The value
// is anchored on its right, so more digits grow towards the label and not into the icon. A null
// frame leaves the icon out, and then the out parameter is not written.
RText* SplashInsectLayer::addValueRow(const std::string& labelKey, float y,
                                      const ve::Color4B& labelColor, const std::string& placeholder,
                                      const ve::Color4B& valueColor,
                                      const ve::Color4B& valueOutline, const char* iconFrame,
                                      float iconScale, ve::Sprite** icon) {
    using namespace popup_parts;
    RText* label = createText(PopupTexts::localised(labelKey) + ":", 9, labelColor);
    label->setAnchorPoint({1, 0.5f});
    label->setPosition(width() / 2, y);
    getBody()->addChild(label);
    RText* value = createOutlinedText(placeholder, 9, valueColor, valueOutline);
    value->setAnchorPoint({1, 0.5f});
    value->setPosition(width() / 2 + 18, y + 0.5f);
    getBody()->addChild(value);
    if (iconFrame != nullptr) {
        ve::Sprite* sprite = createSprite(iconFrame, iconScale);
        sprite->setPosition(width() / 2 + 25, value->getPositionY() - 0.5f);
        getBody()->addChild(sprite);
        if (icon != nullptr) {
            *icon = sprite;
        }
    }
    return value;
}

// Reads the grade anew at each call and uses it as the key of the score and calories record, so a
// card shown after an upgrade displays the new worth.
void SplashInsectLayer::updateData() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    // This insect leaves early: its card name is not used for the type lookup, and neither amount
    // nor nectar is filled in.
    if (name_ == kSafeWaspIcon) {
        const long grade = player->getInsectGrade(kSafeWaspGrades);
        showGrade(grade);
        const InsectBasicGradeData* record =
            Cache::getInsectGradeData(kSafeWaspGrades, static_cast<unsigned>(grade));
        showText(*score_, wholeNumber(record->score));
        showText(*calories_, wholeNumber(record->calories));
        return;
    }
    const long grade = player->getInsectGrade(name_);
    showGrade(grade);
    const InsectBasicGradeData* record =
        Cache::getInsectGradeData(name_, static_cast<unsigned>(grade));
    const InsectType type = Cache::getInsectsSettings()->getInsectType(name_);
    showText(*score_, wholeNumber(record->score));
    // The card of an aggressive insect keeps the "0" calories it was built with.
    if (type != InsectType::Agressive) {
        showText(*calories_, wholeNumber(record->calories));
    }
    // Only the two bonus kinds have an owned amount to show. Whether this card has labels for it
    // is decided in showAmount.
    if (type == InsectType::FreeBonus || type == InsectType::PaidBonus) {
        showAmount(player->getAmountBonus(name_));
    }
    if (name_ == kBee) {
        showBeeNectar();
    }
}

void SplashInsectLayer::showGrade(long grade) {
    const std::string text = StringManager::toString(grade);
    showText(*bigGrade_, text);
    showText(*smallGrade_, text);
}

void SplashInsectLayer::showAmount(unsigned owned) {
    // One test covers all four amount fields, because addIcon and addValueRows create them under
    // the same flag. Creating one of them under another condition would break this.
    if (iconAmount_ == nullptr) {
        return;
    }
    // Owning none turns both numbers and both sprites red; the first one owned turns them green
    // again, since colours and frames are set at every call.
    const bool some = owned > 0;
    const std::string text = StringManager::toString(owned);
    const char* frame = some ? Textures::BONUS_ICON : Textures::BONUS_RED_ICON;
    for (RText* label : {iconAmount_, amount_}) {
        showText(*label, text);
        label->setTextColor(some ? Colors::MONEY_GREEN : Colors::BONUS_RED);
        label->enableOutline(some ? Colors::DARK_GREEN : Colors::BONUS_DARK_RED, 1);
    }
    for (ve::Sprite* sprite : {iconBonus_, amountBonus_}) {
        // A frame missing from the cache leaves the previous picture in place.
        if (ve::SpriteFrame* picture =
                ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) {
            sprite->setSpriteFrame(picture);
        }
    }
}

// Shows the value from the first buff that carries the nectar parameter, rounded down: 2.7 appears
// as "2". Later buffs are not added to it. If no buff carries it the card shows 0 without a
// warning, which is kept for missing settings.
void SplashInsectLayer::showBeeNectar() {
    const InsectSettings* bee = Cache::getInsectsSettings()->getInsectSettings(kBee, 1);
    float nectar = 0;
    if (bee != nullptr) {
        for (const BuffSettings& buff : bee->buffs) {
            if (const auto found = buff.floatParameters.find(kBeeNectarParameter);
                found != buff.floatParameters.end()) {
                nectar = found->second;
                break;
            }
        }
    } else {
        ve::Log::warning("popups", "the bee has no settings of subtype 1: its card shows 0 nectar");
    }
    showText(*nectar_, wholeNumber(nectar));
}
