#include "game/ui_base/RText.h"

#include <algorithm>

#include "engine/base/Log.h"

RText* RText::create(const std::string& text, float fontSize, const std::string& fontFile) {
    auto* label = new RText();
    if (!label->init(text, fontSize, fontFile)) {
        ve::Log::error("UI", "Text \"%s\" has no font %s", text.c_str(), fontFile.c_str());
    }
    label->setFontName(fontFile);
    label->autorelease();
    return label;
}

RText::RText() {
    // A later setScale replaces this quarter instead of adding to it, so callers must include 1 /
    // SIZE_FACTOR in their own scale, as UiParts::fitToWidth does.
    setScale(1.0f / SIZE_FACTOR);
}

bool RText::init(const std::string& text, float fontSize, const std::string& fontFile) {
    return ve::ui::Text::init(text, fontFile, fontSize * SIZE_FACTOR);
}

void RText::setFontSize(float fontSize) {
    ve::ui::Text::setFontSize(fontSize * SIZE_FACTOR);
}

void RText::enableOutline(const ve::Color4B& color, int width) {
    ve::ui::Text::enableOutline(color, width * static_cast<int>(SIZE_FACTOR));
}

void RText::setGlobalZOrder(float globalZOrder) {
    ve::ui::Text::setGlobalZOrder(globalZOrder);
    // The order is passed on to the inner label too, as that is a node with an order of its own.
    if (ve::Label* label = getVirtualRenderer()) {
        label->setGlobalZOrder(globalZOrder);
    }
}

void RText::setZOrder(float zOrder) {
    const int localZOrder = static_cast<int>(zOrder);
    setLocalZOrder(localZOrder);
    if (ve::Label* label = getVirtualRenderer()) {
        label->setLocalZOrder(localZOrder);
    }
}

void RText::fitToWidth(float maxWidth) {
    // Measured on one line: a text broken by an earlier fit is joined again.
    setTextAreaSize({0, 0});
    const float ownScale = 1 / SIZE_FACTOR;
    const float width = getContentSize().width * ownScale;
    if (width <= maxWidth || maxWidth <= 0) {
        setScale(ownScale);
        return;
    }
    const float fitted = ownScale * maxWidth / width;
    // The font size is the drawing size: the shown size is it times the scale.
    const float smallest = kMinFittedSize / getFontSize();
    if (fitted >= smallest || getString().find(' ') == std::string::npos) {
        setScale(std::max(fitted, smallest));
        return;
    }
    // At the smallest size, broken onto lines as wide as the room.
    setTextHorizontalAlignment(ve::TextHAlignment::CENTER);
    setTextAreaSize({maxWidth / smallest, 0});
    setScale(smallest);
}
