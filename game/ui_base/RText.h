#pragma once

#include <string>

#include "engine/ui/Text.h"

// The game's text: drawn at four times its font size and scaled down to a quarter, so it stays
// sharp in every resolution class. Every size given to it is multiplied by 4.
class RText : public ve::ui::Text {
public:
    static constexpr float SIZE_FACTOR = 4.0f;
    // No fitted text is drawn smaller than this, in units.
    static constexpr float kMinFittedSize = 6;

    // Returns the text even when its font cannot be opened (logged); it then shows nothing.
    static RText* create(const std::string& text, float fontSize, const std::string& fontFile);

    RText();
    bool init(const std::string& text, float fontSize, const std::string& fontFile);

    void setFontSize(float fontSize);
    // Wider than `maxWidth` units, the text is drawn smaller until it fits on its line; one that
    // fits keeps its own scale. One that would fall below the smallest size keeps it and is
    // broken onto lines, centred (a single word keeps the smallest size). The text has no area of
    // its own.
    void fitToWidth(float maxWidth);
    void enableOutline(const ve::Color4B& color, int width);
    void setGlobalZOrder(float globalZOrder) override;
    // The local z-order of the text and of its label, truncated to a whole number.
    virtual void setZOrder(float zOrder);
};
