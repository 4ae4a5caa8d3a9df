/*
 * Gives the pop-ups shared helpers for making texts, buttons and sprites, measuring nodes, filling
 * the splash label and closing the top of the stack. The measuring functions all rest on leftEdge
 * and lowerEdge, which turn a node's position, anchor and shown size into edges. Texts are wrapped
 * by one rule, so long lines break at the same margins in each pop-up that uses it.
 */
#include "game/ui/popups/PopupParts.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "game/data/Settings.h"
#include "game/gameplay/FrameSprite.h"
#include "game/ui/popups/PopupTexts.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui/popups/SplashLayersManager.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace popup_parts {

namespace {
constexpr const char* kFont = "fonts/main_font.ttf";
constexpr float kTextMargin = 10;
}  // namespace

float width() {
    return Settings::VirtualScreenWidth;
}

float height() {
    return Settings::VirtualScreenHeight;
}

float offsetY() {
    return Settings::offsetY;
}

RText* createText(const std::string& text, float size, const ve::Color4B& color) {
    RText* label = RText::create(text, size, kFont);
    label->setTextColor(color);
    return label;
}

RText* createOutlinedText(const std::string& text, float size, const ve::Color4B& color,
                          const ve::Color4B& outline) {
    RText* label = createText(text, size, color);
    label->enableOutline(outline, 1);
    return label;
}

VelmoraButton* createFrameButton(const std::string& frameName) {
    return VelmoraButton::create(frameName, "", "", VelmoraButton::TextureResType::PLIST);
}

// Replaces the scale the button was created with; it does not multiply it.
VelmoraButton* createScreenButton(const std::string& frameName) {
    VelmoraButton* button = createFrameButton(frameName);
    button->setScale(screenSpriteScale());
    return button;
}

ve::Sprite* createSprite(const std::string& frameName, float scale) {
    ve::Sprite* sprite = createFrameSprite(frameName);
    sprite->setScale(scale);
    return sprite;
}

ve::Vec2 upperLeft(const ve::Node& node) {
    return {leftEdge(node), upperEdge(node)};
}

ve::Vec2 lowerRight(const ve::Node& node) {
    return {rightEdge(node), lowerEdge(node)};
}

// A node at x = 100 with anchor 0.5 and a shown width of 40 has its left edge at 100 - 0.5 * 40 =
// 80 and its right edge at 120. The result is in the parent's coordinates, so edges of nodes with
// different parents can't be compared directly.
float leftEdge(const ve::Node& node) {
    return node.getPositionX() - node.getAnchorPoint().x * shownWidth(node);
}

float rightEdge(const ve::Node& node) {
    return leftEdge(node) + shownWidth(node);
}

float lowerEdge(const ve::Node& node) {
    return node.getPositionY() - node.getAnchorPoint().y * shownHeight(node);
}

float upperEdge(const ve::Node& node) {
    return lowerEdge(node) + shownHeight(node);
}

// Measured from the edges, not taken from the position, so it is right for any anchor.
ve::Vec2 centre(const ve::Node& node) {
    return {leftEdge(node) + shownWidth(node) / 2, lowerEdge(node) + shownHeight(node) / 2};
}

void wrapToScreen(RText& text) {
    // On a screen 200 wide the area is (200 - 2 * 10) = 180 units, multiplied by SIZE_FACTOR.
    text.setTextHorizontalAlignment(ve::TextHAlignment::CENTER);
    // The label is laid out at the text's drawing size, before its scale.
    text.setTextAreaSize({(width() - 2 * kTextMargin) * RText::SIZE_FACTOR, 0});
}

// Replaces whatever the label showed; a missing key leaves it empty. The label keeps its position,
// and its height can change with the wrapping, so measure its edges after this call.
void showSplashText(SplashLayer& popup, const std::string& splashTextKey) {
    RText* text = popup.getTextLabel();
    text->setString(PopupTexts::splash(splashTextKey));
    wrapToScreen(*text);
}

void showMiddleText(SplashLayer& popup, const std::string& splashTextKey) {
    showSplashText(popup, splashTextKey);
    // On a height of 320 this is 160 plus the lower margin, the middle of the whole screen with
    // both margins counted.
    popup.getTextLabel()->setPosition(width() / 2, 0.5f * height() + offsetY());
}

void dispatch(const char* eventName) {
    ve::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

// The stack is looked up at each call, so this can be used before a stack exists or after it has
// gone.
void closeTopPopup() {
    if (SplashLayersManager* stack = SplashLayersManager::getInstance()) {
        stack->popLastLayer();
    }
}

// Does nothing while there is no stack or it has no return button yet. A pop-up that gave the
// shared button its own action calls this so the button closes the top pop-up for the next one.
void restorePlainReturnAction() {
    SplashLayersManager* stack = SplashLayersManager::getInstance();
    if (stack == nullptr || stack->getPauseButton() == nullptr) {
        return;
    }
    stack->getPauseButton()->addOnTouchBeganEventListener([] { closeTopPopup(); });
}

}  // namespace popup_parts
