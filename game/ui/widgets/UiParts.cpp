#include "game/ui/widgets/UiParts.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

float UiParts::spriteScale() {
    return Settings::resFactor * kSpriteScale;
}

ve::Sprite* UiParts::createBackdrop() {
    ve::Sprite* backdrop = createSprite("blackout_new.png", 1.0f);
    const ve::Size size = backdrop->getContentSize();
    const float width = Settings::VirtualScreenWidth;
    const float height = Settings::VirtualScreenHeight + 2 * Settings::offsetY;
    if (size.width > 0 && size.height > 0) {
        backdrop->setScale(width / size.width, height / size.height);
    }
    backdrop->setPosition(width / 2, Settings::VirtualScreenHeight / 2 + Settings::offsetY);
    return backdrop;
}

ve::Sprite* UiParts::createSprite(const std::string& frameName, float scale) {
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr) {
        ve::Log::warning("UI", "The picture %s is missing", frameName.c_str());
        sprite = ve::Sprite::create();
    }
    sprite->setScale(scale);
    return sprite;
}

RText* UiParts::createText(const std::string& text, float size, const ve::Color4B& color) {
    RText* label = RText::create(text, size, kFont);
    label->setTextColor(color);
    return label;
}

RText* UiParts::createText(const std::string& text, float size, const ve::Color4B& color,
                           const ve::Color4B& outline, int outlineWidth) {
    RText* label = createText(text, size, color);
    label->enableOutline(outline, outlineWidth);
    return label;
}

std::string UiParts::string(const std::string& key) {
    const StringsManager* strings = StringsManager::getInstance();
    return strings != nullptr ? strings->getString(key) : key;
}

VelmoraButton* UiParts::createButton(const std::string& frameName) {
    return VelmoraButton::create(frameName, "", "", VelmoraButton::TextureResType::PLIST);
}

VelmoraButton* UiParts::createExitButton() {
    VelmoraButton* exit = createButton(Textures::BUTTON_EXIT);
    exit->setPosition(32, 23 + Settings::offsetY);
    exit->addOnTouchBeganEventListener([] {
        ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            Events::RETURN_BUTTON_PRESSED);
    });
    return exit;
}

float UiParts::scaledWidth(const ve::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

float UiParts::scaledHeight(const ve::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}
