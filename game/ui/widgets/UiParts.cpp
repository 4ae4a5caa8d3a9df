/*
 * Makes the sprites, texts and buttons that screens and widgets are assembled from, and gives
 * short ways to reach the string table and the pop-up stack. The helpers keep no state, and the
 * two managers are looked up on each call, with a fallback when one does not exist.
 */
#include "game/ui/widgets/UiParts.h"

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/data/Events.h"
#include "game/data/Settings.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

ve::Sprite* UiParts::createSprite(const std::string& frameName, float scale) {
    ve::Sprite* sprite = ve::Sprite::createWithSpriteFrameName(frameName);
    if (sprite == nullptr) {
        ve::Log::warning("UI", "The picture %s is missing", frameName.c_str());
        // An empty sprite stands in for a missing picture, so callers can scale, place and add the
        // result without a null check.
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

void UiParts::fitToWidth(RText& text, float maxWidth) {
    text.fitToWidth(maxWidth);
}

std::string UiParts::string(const std::string& key) {
    const StringsManager* strings = StringsManager::getInstance();
    // Without a string table the key itself is returned, so a label still shows something.
    return strings != nullptr ? strings->getString(key) : key;
}

VelmoraButton* UiParts::createButton(const std::string& frameName) {
    return VelmoraButton::create(frameName, "", "", VelmoraButton::TextureResType::PLIST);
}

VelmoraButton* UiParts::createExitButton() {
    VelmoraButton* exit = createButton(Textures::BUTTON_EXIT);
    // The design height is shifted by the screen's vertical offset: an offset of 10 puts the
    // button at y 33.
    exit->setPosition(32, 23 + Settings::offsetY);
    // The button knows nothing of its screen: it only sends the event, and whoever listens decides
    // what returning means.
    exit->addOnTouchBeganEventListener([] {
        ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            Events::RETURN_BUTTON_PRESSED);
    });
    return exit;
}

void UiParts::push(SplashLayer* layer) {
    // With no pop-up stack the call does nothing and the layer is not shown.
    if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
        stack->pushLayer(layer);
    }
}
