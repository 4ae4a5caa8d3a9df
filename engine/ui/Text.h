#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Widget.h"

namespace ve::ui {

// The text widget: a label as its renderer, sized by the text (or by its text area).
// A font name ending in ".ttf" is a font file; any other name means the system font.
class Text : public Widget {
public:
    // Null when the font cannot be opened (logged with its name).
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    static Text* create();
    bool init() override;
    bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return fontName_; }
    void setTextColor(const Color4B& color);
    void enableOutline(const Color4B& color, int outlineSize);
    void disableOutline();
    void setTextHorizontalAlignment(TextHAlignment alignment);
    void setTextVerticalAlignment(TextVAlignment alignment);
    // The box the text is laid out in; zero means as large as the text.
    void setTextAreaSize(const Size& size);
    void setGlobalZOrder(float globalZOrder) override;

    Label* getVirtualRenderer() const { return label_.get(); }

private:
    bool makeLabel(const std::string& text);
    void fitToLabel();

    RefPtr<Label> label_;
    std::string fontName_;
    float fontSize_ = 10;
};

// The label for a font name: a font file for names ending in ".ttf", the system font otherwise.
Label* createLabelForFont(const std::string& text, const std::string& fontName, float fontSize);

}  // namespace ve::ui
