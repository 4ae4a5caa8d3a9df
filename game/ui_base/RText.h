#pragma once

#include <string>

#include "engine/ui/Text.h"

// The game's text: drawn at four times its font size and scaled down to a quarter, so it stays
// sharp in every resolution class. Every size given to it is multiplied by 4.
class RText : public ve::ui::Text {
public:
    static constexpr float SIZE_FACTOR = 4.0f;

    // Returns the text even when its font cannot be opened (logged); it then shows nothing.
    static RText* create(const std::string& text, float fontSize, const std::string& fontFile);

    RText();
    bool init(const std::string& text, float fontSize, const std::string& fontFile);

    void setFontSize(float fontSize);
    void enableOutline(const ve::Color4B& color, int width);
    void setGlobalZOrder(float globalZOrder) override;
    // The local z-order of the text and of its label, truncated to a whole number.
    virtual void setZOrder(float zOrder);
};
