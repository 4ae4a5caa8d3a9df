#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/textures/Texture2D.h"

namespace ve {

class Font;

// A text drawn from a TrueType font: colour, outline, horizontal and vertical alignment in its
// dimensions, line breaks at "\n" and, with a width, between words. The content size is the
// text's box, measured from the real font in every back end; the bitmap is made when the label
// is next drawn.
class Label : public Node {
public:
    // Null, with the font's name in the log, when the font is missing or not a font.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The system's font whatever the name (developer overlays); null when the system has none.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    Label();
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Keeps the text and settings; false (and the font stays) when the new font cannot be opened.
    bool setTTFFont(const std::string& fontFile, float fontSize);
    // The size of the font the label has (its file, or the system font).
    bool setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    const std::string& getFontFile() const { return fontFile_; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int outlineSize);
    void disableOutline();
    int getOutlineSize() const { return static_cast<int>(outlineSize_); }

    void setAlignment(TextHAlignment hAlignment);
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment hAlignment) {
        setAlignment(hAlignment, vAlignment_);
    }
    void setVerticalAlignment(TextVAlignment vAlignment) { setAlignment(hAlignment_, vAlignment); }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    // 0 in a dimension: as wide (no wrapping) or as tall as the text.
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    const Size& getDimensions() const { return dimensions_; }
    // 0: the font's own.
    void setLineHeight(float lineHeight);
    size_t getStringNumLines() const { return layout_.lines.size(); }
    const TextLayout& getLayout() const { return layout_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    void draw(Renderer& renderer, const DrawContext& context) override;

private:
    bool initWithFont(std::shared_ptr<Font> font, const std::string& fontFile, float fontSize,
                      const std::string& text, const Size& dimensions, TextHAlignment hAlignment,
                      TextVAlignment vAlignment);
    void relayout();
    void updateTexture(bool headless);

    std::shared_ptr<Font> font_;
    bool systemFont_ = false;
    std::string fontFile_;
    float fontSize_ = 0;
    std::string text_;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float lineHeight_ = 0;
    Color4B textColor_ = Color4B::WHITE;
    Color4B outlineColor_ = Color4B::BLACK;
    float outlineSize_ = 0;
    BlendFunc blend_ = BlendFunc::alphaPremultiplied();

    TextLayout layout_;
    RefPtr<Texture2D> texture_;
    bool textureDirty_ = true;
};

}  // namespace ve
