#pragma once

// The pieces the pop-ups are built of, in design units of the 200 by 320 area.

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

namespace popup_parts {

// The design area's width and height and the margin above and below it.
float width();
float height();
float offsetY();

// A text in the pop-ups' font; the outlined form has an outline of width 1.
RText* createText(const std::string& text, float size, const ve::Color4B& color);
RText* createOutlinedText(const std::string& text, float size, const ve::Color4B& color,
                          const ve::Color4B& outline);
// A button of a sprite frame at the button scale.
VelmoraButton* createFrameButton(const std::string& frameName);
// The same at the screens' sprite scale.
VelmoraButton* createScreenButton(const std::string& frameName);
// A sprite of a frame at a scale; a missing frame gives an empty sprite (logged).
ve::Sprite* createSprite(const std::string& frameName, float scale);

// The corners and edges of a node as shown in its parent: its content scaled by its own scale
// around its anchor.
ve::Vec2 upperLeft(const ve::Node& node);
ve::Vec2 lowerRight(const ve::Node& node);
float leftEdge(const ve::Node& node);
float rightEdge(const ve::Node& node);
float lowerEdge(const ve::Node& node);
float upperEdge(const ve::Node& node);
// The centre of a node's shown rectangle.
ve::Vec2 centre(const ve::Node& node);

// Keeps a text within the screen's width less a margin on each side: longer lines wrap, centred.
void wrapToScreen(RText& text);
// Shows the splash text of the key in the pop-up's text label, wrapped to the screen.
void showSplashText(SplashLayer& popup, const std::string& splashTextKey);
// The same, moved to the middle of the screen.
void showMiddleText(SplashLayer& popup, const std::string& splashTextKey);

// Through the engine's global event dispatcher.
void dispatch(const char* eventName);
// Closes the top pop-up of the stack (nothing without a stack).
void closeTopPopup();
// The shared return button's plain action: closing the top pop-up.
void restorePlainReturnAction();

}  // namespace popup_parts
