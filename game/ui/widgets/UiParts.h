#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace ve {
class Node;
class Sprite;
}  // namespace ve
class RText;
class SplashLayer;
class VelmoraButton;

// The small pieces every screen is made of, built the one way the screens share.
class UiParts {
public:
    static constexpr const char* kFont = "fonts/main_font.ttf";
    // The scale of the summary icons, before any resolution factor.
    static constexpr float kSpriteScale = 0.13888f;

    // A sprite of the sheets; an empty sprite (logged) when the frame is missing.
    static ve::Sprite* createSprite(const std::string& frameName, float scale);
    // A text in the game's font, in the given colour, with an optional outline (width 0: none).
    static RText* createText(const std::string& text, float size, const ve::Color4B& color);
    static RText* createText(const std::string& text, float size, const ve::Color4B& color,
                             const ve::Color4B& outline, int outlineWidth);
    // RText::fitToWidth.
    static void fitToWidth(RText& text, float maxWidth);
    // The localised string of a key.
    static std::string string(const std::string& key);
    // A button on a sheet's frame.
    static VelmoraButton* createButton(const std::string& frameName);
    // The exit button at its place in the lower left corner, dispatching the return event.
    static VelmoraButton* createExitButton();
    // Opens a pop-up on the stack (nothing without a stack).
    static void push(SplashLayer* layer);
};
