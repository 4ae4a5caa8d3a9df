/*
 * Assembles the parts that pop-ups share. Derived classes call init first and touch the body, text
 * or confirm button only after it returned true, because these do not exist earlier. The display
 * flags are merely stored here; the stack manager reads them whenever the pop-up is on top.
 */
#include "game/ui/popups/SplashLayer.h"

#include "game/data/Colors.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {
constexpr const char* kFont = "fonts/main_font.ttf";

std::string localised(const std::string& key) {
    const StringsManager* strings = StringsManager::getInstance();
    return strings != nullptr ? strings->getString(key) : std::string();
}
}  // namespace

bool SplashLayer::init(Type type, bool showNectar, bool confirmButton, bool showReturnButton,
                       bool withText, bool showAdsButton) {
    if (!ve::Layer::init()) {
        return false;
    }
    // The blackout goes in first, so the body is drawn over it. It is a child of the layer and not
    // of the body: the manager counts body children as content, and a full-screen child there
    // would make every tap a tap on content.
    addBlackout();
    type_ = type;
    showNectar_ = showNectar;
    showReturnButton_ = showReturnButton;
    showAdsButton_ = showAdsButton;
    body_ = ve::Node::create();
    if (withText) {
        addTextLabel();
    }
    if (confirmButton) {
        addConfirmButton();
    }
    addChild(body_);
    return true;
}

// Without a confirm button the action is dropped silently.
void SplashLayer::setConfirmCallback(Callback action) {
    if (confirmButton_ != nullptr) {
        confirmButton_->addOnTouchBeganEventListener(std::move(action));
    }
}

void SplashLayer::addBlackout() {
    addChild(createScreenBlackout());
}

void SplashLayer::addTextLabel() {
    textLabel_ = RText::create("", 11, kFont);
    textLabel_->setTextColor({255, 255, 255, 255});
    textLabel_->setTextHorizontalAlignment(ve::TextHAlignment::CENTER);
    textLabel_->setPosition(Settings::VirtualScreenWidth / 2,
                            0.75f * Settings::VirtualScreenHeight + Settings::offsetY);
    body_->addChild(textLabel_);
}

void SplashLayer::addConfirmButton() {
    confirmButton_ =
        VelmoraButton::create(Textures::BUTTON_YES, "", "", VelmoraButton::TextureResType::PLIST);
    confirmButton_->setScale(screenSpriteScale());
    const ve::Vec2 position{Settings::VirtualScreenWidth / 2, Settings::offsetY + 40};
    confirmButton_->setPosition(position);
    body_->addChild(confirmButton_);

    RText* yes = RText::create(localised("Yes"), 21, kFont);
    yes->setTextColor(Colors::YELLOW);
    yes->enableOutline(Colors::DARK_GREEN, 1);
    yes->setPosition(position.x, position.y + 5);
    // The word is a separate node beside the button, added after it so that it is drawn on top.
    body_->addChild(yes);
}
