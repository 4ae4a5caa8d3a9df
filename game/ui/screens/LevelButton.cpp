/*
 * Ties a level number to a touchable button whose colour and touch follow the player's stored
 * progress. The tap handler set in init goes through play, which works from the state cached by
 * updateLevelInfo, so that method must run again after progress changes. The start itself leaves
 * as an event carrying the level number.
 */
#include "game/ui/screens/LevelButton.h"

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "game/data/Events.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/screens/StartBonusesDialog.h"
#include "game/ui_base/RText.h"

namespace {

constexpr float kScale = 0.2f;
constexpr float kNumberSize = 45;

}  // namespace

LevelButton* LevelButton::create(unsigned level) {
    auto* button = new LevelButton();
    if (!button->init(level)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool LevelButton::init(unsigned level) {
    if (!VelmoraButton::init(kPicture, "", "", TextureResType::LOCAL)) {
        return false;
    }
    level_ = level;
    setScale(kScale);
    setCascadeColorEnabled(true);
    number_ = RText::create(std::to_string(level), kNumberSize, "fonts/main_font.ttf");
    number_->setTextColor({0, 0, 0, 255});
    // The content size is taken before scaling, so this centres the number in the picture's own
    // coordinates; the button's scale then shrinks both, and size 45 shows as 45 * 0.2 = 9.
    number_->setPosition({getContentSize().width / 2, getContentSize().height / 2});
    addChild(number_);
    addOnTouchBeganEventListener([this] { play(); });
    updateLevelInfo();
    return true;
}

void LevelButton::updateLevelInfo() {
    state_ = PlayerDataManager::getInstance()->getLevelState(level_);
    switch (state_) {
        case LevelProgressData::Locked:
            setColor({128, 128, 128});
            setTouchEnabled(false);
            break;
        case LevelProgressData::Opened:
            setColor({255, 255, 0});
            setTouchEnabled(true);
            break;
        case LevelProgressData::Completed:
            setColor({0, 255, 0});
            setTouchEnabled(true);
            break;
        case LevelProgressData::Current:
            break;
    }
}

void LevelButton::play() {
    // The method is public, so the state is tested here as well as through the touch switch.
    if (state_ != LevelProgressData::Locked) {
        startLevel();
    }
}

void LevelButton::startLevel() {
    // The payload is a local passed by address, so a listener must copy what it wants to keep.
    Events::ShowLevelButtonPressedData payload(level_);
    getEventDispatcher()->dispatchCustomEvent(Events::SHOW_LEVEL_BUTTON_PRESSED, &payload);
}

void LevelButton::askBonusesAndStart() {
    StartBonusesDialog::ask(level_, state_ != LevelProgressData::Completed,
                            [self = ve::RefPtr<LevelButton>(this)] { self->startLevel(); });
}
