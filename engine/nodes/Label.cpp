/*
 * Measures a text into a layout as soon as something changes and turns it into a texture when next
 * drawn. Changes to the text's shape go through relayout, which renews the layout and content size
 * and marks the texture stale, so several changes between two draws cost one bitmap. Fill and
 * outline colours are baked into the pixels, while the node's own colour and opacity are put on
 * the quad's vertices. Layout needs a font, so the factories give up before a label exists when
 * there is none.
 */
#include "engine/nodes/Label.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontCache.h"
#include "engine/text/TextRasterizer.h"

namespace ve {

namespace {

TextColor textColorOf(const Color4B& color) {
    return {color.r, color.g, color.b, color.a};
}

}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    auto font = FontCache::getInstance()->getFont(fontFile, fontSize);
    if (!font) {
        Log::error("Label", "font %s cannot be opened: no label", fontFile.c_str());
        return nullptr;
    }
    auto* label = new Label();
    label->initWithFont(std::move(font), fontFile, fontSize, text, dimensions, hAlignment,
                        vAlignment);
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto font = FontCache::getInstance()->getSystemFont(fontSize);
    if (!font) {
        Log::error("Label", "no system font for %s: no label", fontName.c_str());
        return nullptr;
    }
    auto* label = new Label();
    // With this set, setFontSize asks for the system font again; fontName is still kept as
    // fontFile_, but no file is opened by it.
    label->systemFont_ = true;
    label->initWithFont(std::move(font), fontName, fontSize, text, dimensions, hAlignment,
                        vAlignment);
    label->autorelease();
    return label;
}

Label::Label() = default;
Label::~Label() = default;

bool Label::initWithFont(std::shared_ptr<Font> font, const std::string& fontFile, float fontSize,
                         const std::string& text, const Size& dimensions, TextHAlignment hAlignment,
                         TextVAlignment vAlignment) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    font_ = std::move(font);
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    text_ = text;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // An unchanged string keeps the layout and the bitmap, so setting the same text every frame
    // costs one comparison.
    if (text != text_) {
        text_ = text;
        relayout();
    }
}

bool Label::setTTFFont(const std::string& fontFile, float fontSize) {
    // The new font is fetched before any field changes, so a failure leaves the label drawing as
    // before.
    auto font = FontCache::getInstance()->getFont(fontFile, fontSize);
    if (!font) {
        return false;
    }
    font_ = std::move(font);
    systemFont_ = false;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    relayout();
    return true;
}

bool Label::setFontSize(float fontSize) {
    // For a system font, fontFile_ holds the name that was asked for, which need not be a file
    // setTTFFont could open, so the two kinds take separate paths.
    if (!systemFont_) {
        return setTTFFont(fontFile_, fontSize);
    }
    auto font = FontCache::getInstance()->getSystemFont(fontSize);
    if (!font) {
        return false;
    }
    font_ = std::move(font);
    fontSize_ = fontSize;
    relayout();
    return true;
}

void Label::setTextColor(const Color4B& color) {
    if (!(color == textColor_)) {
        textColor_ = color;
        // Colour does not move glyphs: the layout stays and just the bitmap is made again.
        textureDirty_ = true;
    }
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineColor_ = color;
    // A negative size counts as 0, no outline. The width is one of the layout options, so the text
    // is measured again.
    outlineSize_ = static_cast<float>(outlineSize > 0 ? outlineSize : 0);
    relayout();
}

void Label::disableOutline() {
    outlineSize_ = 0;
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment) {
    setAlignment(hAlignment, vAlignment_);
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment != hAlignment_ || vAlignment != vAlignment_) {
        hAlignment_ = hAlignment;
        vAlignment_ = vAlignment;
        relayout();
    }
}

void Label::setDimensions(float width, float height) {
    if (width != dimensions_.width || height != dimensions_.height) {
        dimensions_ = {width, height};
        relayout();
    }
}

void Label::setLineHeight(float lineHeight) {
    lineHeight_ = lineHeight;
    relayout();
}

void Label::relayout() {
    TextLayoutOptions options;
    options.width = dimensions_.width;
    options.height = dimensions_.height;
    options.hAlignment = hAlignment_;
    options.vAlignment = vAlignment_;
    options.lineHeight = lineHeight_;
    options.outlineWidth = outlineSize_;
    layout_ = layoutText(text_, font_.get(), options);
    // The content size follows the layout at once, so a caller can place other nodes by the label
    // before it has been drawn.
    setContentSize({layout_.width, layout_.height});
    textureDirty_ = true;
}

void Label::updateTexture(bool headless) {
    // Cleared before the work, so a text that yields no bitmap is not rasterised again on each
    // draw; the next change sets it again.
    textureDirty_ = false;
    if (headless) {
        // Nothing is shown: a texture of the box's size stands in for the bitmap.
        const int width = static_cast<int>(std::ceil(layout_.width));
        const int height = static_cast<int>(std::ceil(layout_.height));
        // The sizes were rounded up so that a fractional box still fits: 120.3 by 24 gives 121 by
        // 24 pixels.
        if (layout_.empty() || width <= 0 || height <= 0) {
            texture_ = nullptr;
        } else if (!texture_ || texture_->getPixelsWide() != width ||
                   texture_->getPixelsHigh() != height) {
            // The pointer holds its own reference, so the one from new is given back straight
            // away.
            texture_ = new Texture2D();
            texture_->release();
            texture_->initWithData(nullptr, width, height, true);
        }
        return;
    }
    TextStyle style;
    style.color = textColorOf(textColor_);
    style.outlineWidth = outlineSize_;
    style.outlineColor = textColorOf(outlineColor_);
    std::optional<TextBitmap> bitmap = rasterizeText(layout_, font_.get(), style);
    if (!bitmap || bitmap->width <= 0 || bitmap->height <= 0) {
        texture_ = nullptr;
        return;
    }
    // The rasteriser gives straight alpha; textures hold premultiplied colour.
    std::vector<uint8_t>& pixels = bitmap->pixels;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        for (size_t channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to the nearest value: 100 at alpha 130 gives 13127 / 255 = 51,
            // where plain division would give 50. Alpha itself stays as it is.
            pixels[i + channel] = static_cast<uint8_t>((pixels[i + channel] * alpha + 127) / 255);
        }
    }
    if (!texture_ || texture_->getPixelsWide() != bitmap->width ||
        texture_->getPixelsHigh() != bitmap->height) {
        texture_ = new Texture2D();
        texture_->release();
        texture_->initWithData(pixels.data(), bitmap->width, bitmap->height, true);
    } else {
        texture_->updateWithData(pixels.data(), bitmap->width, bitmap->height);
    }
}

void Label::draw(Renderer& renderer, const DrawContext& context) {
    if (textureDirty_) {
        updateTexture(renderer.isHeadless());
    }
    if (!texture_) {
        return;
    }
    // The quad is as large as the bitmap, one unit to a pixel, and not as the content size, which
    // may be fractional.
    const float width = static_cast<float>(texture_->getPixelsWide());
    const float height = static_cast<float>(texture_->getPixelsHigh());
    QuadCommand command;
    command.texture = texture_->getName();
    command.blend = blend_;
    command.transform = context.nodeToWorld;
    // The bitmap's first row is the top of the box.
    command.quad[0] = {0, 0, 255, 255, 255, 255, 0, 1};
    command.quad[1] = {width, 0, 255, 255, 255, 255, 1, 1};
    command.quad[2] = {0, height, 255, 255, 255, 255, 0, 0};
    command.quad[3] = {width, height, 255, 255, 255, 255, 1, 0};
    for (RenderVertex& vertex : command.quad) {
        // The white above is replaced here by the node's colour and opacity, premultiplied to
        // match the pixels.
        colorVertex(vertex, context.displayedColor, context.displayedOpacity, true);
    }
    renderer.addCommand(std::move(command));
}

}  // namespace ve
