/*
 * Builds an insect's icon in its locked look and later brings it in line with the player data
 * through updateData. The look last shown is remembered in opened_ and shownBonuses_, so pictures
 * and colours are changed only when the state behind them changes. Badges are created once,
 * hidden, and then shown or hidden together with the opened picture. The detail card is created
 * with the icon and held by it, ready for each tap. The safe wasp goes by different names in
 * different lookups, so its name is translated where needed.
 */
#include "game/ui/widgets/InsectIcon.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Cache.h"
#include "game/data/Colors.h"
#include "game/data/SoundKeys.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/data/records/InsectsSettings.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/popups/SplashInsectLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui/widgets/UiParts.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

constexpr const char* kSafeWasp = "safe_wasp";

std::string lowerCase(std::string text) {
    // The character goes in as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

InsectIcon* InsectIcon::create(const std::string& name, bool withoutAmount) {
    return ve::createAutoreleased<InsectIcon>(name, withoutAmount);
}

bool InsectIcon::init(const std::string& name, bool withoutAmount) {
    if (!ve::Node::init()) {
        return false;
    }
    name_ = name;
    withoutAmount_ = withoutAmount;
    picture_ = UiParts::createButton(pictureName(false));
    picture_->setScale(UiParts::kSpriteScale);
    // Taps stay off until showOpened finds the insect opened.
    picture_->setTouchEnabled(false);
    // dialog_ is read at the tap, not here, so it may be created further down. The card is
    // refreshed before it is pushed, so that it shows the current player data.
    picture_->addOnTouchBeganEventListener([this] {
        dialog_->updateData();
        UiParts::push(dialog_.get());
    });
    addChild(picture_);
    // Needs picture_ in place and already scaled, since the badges are laid out from its shown
    // size.
    buildBadges();
    setClickSound();
    dialog_ = SplashInsectLayer::create(name_, withoutAmount_);
    return true;
}

// Places the badges by the locked picture's size; they are not moved when the opened picture
// replaces it. With a picture 60 by 60, the arrow's top left corner lies at (-21, 28).
void InsectIcon::buildBadges() {
    const float pictureWidth = shownWidth(*picture_);
    const float pictureHeight = shownHeight(*picture_);
    arrow_ = UiParts::createSprite("icon_up.png", UiParts::kSpriteScale);
    arrow_->setAnchorPoint({0, 1});
    arrow_->setPosition(-pictureWidth / 2 + 9, pictureHeight / 2 - 2);
    arrow_->setVisible(false);
    addChild(arrow_);
    grade_ = UiParts::createText("", 9, Colors::POPUP_YELLOW, Colors::POPUP_BROWN, 1);
    grade_->setAnchorPoint({0.5f, 1});
    grade_->setPosition(arrow_->getPositionX() + shownWidth(*arrow_) / 2,
                        arrow_->getPositionY() - shownHeight(*arrow_) / 2 + 0.25f);
    grade_->setVisible(false);
    addChild(grade_);
    // Without an amount, bonusCount_ and bonusIcon_ stay null, and the later methods test
    // bonusCount_ for both.
    if (withoutAmount_) {
        return;
    }
    bonusCount_ = UiParts::createText("0", 9, Colors::BONUS_RED, Colors::BONUS_DARK_RED, 1);
    // The count ends at x 0 and the icon begins there, so a longer number grows to the left and
    // the icon keeps its place.
    bonusCount_->setAnchorPoint({1, 0.5f});
    bonusCount_->setPosition(0, -shownHeight(*picture_) / 2 + 12);
    bonusCount_->setVisible(false);
    addChild(bonusCount_);
    bonusIcon_ = UiParts::createSprite(Textures::BONUS_RED_ICON, UiParts::kSpriteScale);
    bonusIcon_->setAnchorPoint({0, 0.5f});
    bonusIcon_->setPosition(bonusCount_->getPosition());
    bonusIcon_->setVisible(false);
    addChild(bonusIcon_);
}

// Takes the sound from the insect's grade 1 record; the safe wasp uses the wasp's record with a
// sound key of its own. When the settings, the record or the sound are absent, the button keeps
// the sound it has.
void InsectIcon::setClickSound() {
    const InsectsSettings* insects = Cache::getInsectsSettings();
    const bool safeWasp = name_ == kSafeWasp;
    const InsectSettings* record =
        insects != nullptr ? insects->getInsectSettings(safeWasp ? "Wasp" : name_, 1) : nullptr;
    if (record == nullptr) {
        return;
    }
    const auto sound =
        record->sounds.find(safeWasp ? SoundKeys::SAFE_ARRIVE_SOUND : SoundKeys::ARRIVE);
    if (sound != record->sounds.end() && !sound->second.empty()) {
        picture_->setSoundFileName("Sounds/" + sound->second);
    }
}

std::string InsectIcon::pictureName(bool opened) const {
    // "Bee" gives "icon_bee_hold.png" while locked and "icon_bee.png" once opened.
    return "icon_" + lowerCase(name_) + (opened ? ".png" : "_hold.png");
}

void InsectIcon::updateData() {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return;
    }
    const bool safeWasp = name_ == kSafeWasp;
    const bool opened = player->isInsectOpenned(name_);
    if (!opened) {
        // An icon can go back to its locked look if the player data no longer counts the insect as
        // opened.
        if (opened_) {
            showOpened(false);
        }
        return;
    }
    if (!opened_) {
        showOpened(true);
    }
    // The grade and count can change while the insect stays opened, so they are refilled on every
    // call. The grade is stored under "SafeWasp", while the opened check uses name_ as it is.
    grade_->setString(
        StringManager::toString(player->getInsectGrade(safeWasp ? "SafeWasp" : name_)));
    const InsectsSettings* insects = Cache::getInsectsSettings();
    const InsectType type = insects != nullptr ? insects->getInsectType(name_) : InsectType::None;
    if (!safeWasp && bonusCount_ != nullptr &&
        (type == InsectType::FreeBonus || type == InsectType::PaidBonus)) {
        showBonusCount(player->getAmountBonus(name_));
    }
}

void InsectIcon::showOpened(bool opened) {
    opened_ = opened;
    picture_->loadTextureNormal(pictureName(opened), VelmoraButton::TextureResType::PLIST);
    picture_->setTouchEnabled(opened);
    arrow_->setVisible(opened);
    grade_->setVisible(opened);
    if (bonusCount_ != nullptr) {
        bonusCount_->setVisible(opened);
        bonusIcon_->setVisible(opened);
    }
}

void InsectIcon::showBonusCount(unsigned count) {
    // Restyles only on crossing zero: 0 to 3 turns green, 3 to 5 changes just the number, 5 to 0
    // turns red again. The starting value 0 matches the red look made in buildBadges.
    if (shownBonuses_ != 0 && count == 0) {
        bonusIcon_->setSpriteFrame(Textures::BONUS_RED_ICON);
        bonusCount_->setTextColor(Colors::BONUS_RED);
        bonusCount_->enableOutline(Colors::BONUS_DARK_RED, 1);
    } else if (shownBonuses_ == 0 && count != 0) {
        bonusIcon_->setSpriteFrame(Textures::BONUS_ICON);
        bonusCount_->setTextColor(Colors::MONEY_GREEN);
        bonusCount_->enableOutline(Colors::DARK_GREEN, 1);
    }
    shownBonuses_ = count;
    bonusCount_->setString(StringManager::toString(count));
}

void InsectIcon::setEnabled(bool enabled) {
    // A locked insect stays untappable even when asked to enable, so isEnabled can return false
    // right after setEnabled(true).
    picture_->setTouchEnabled(enabled && opened_);
}

bool InsectIcon::isEnabled() const {
    return picture_->isTouchEnabled();
}
