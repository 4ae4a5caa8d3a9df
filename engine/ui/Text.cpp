/*
 * Shows a string through a single Label child and gives the widget the label's content size.
 * makeLabel builds a label from the stored font name and size and swaps it in; later edits go
 * straight to that label, and those that may resize it are followed by fitToLabel. A widget
 * created without arguments has no label until setString or setFontName makes one, and until then
 * the styling setters have nothing to act on.
 */
#include "engine/ui/Text.h"

namespace ve::ui {

namespace {
const std::string kEmpty;

// At least one character must precede the extension: "a.ttf" (5 long) is a font file, ".ttf" (4
// long) a system font name. Case counts, so "a.Ttf" is a system font name too.
bool isFontFile(const std::string& name) {
    return name.size() > 4 &&
           (name.ends_with(".ttf") || name.ends_with(".otf") || name.ends_with(".TTF"));
}
}  // namespace

Label* createLabelForFont(const std::string& text, const std::string& fontName, float fontSize) {
    return isFontFile(fontName) ? Label::createWithTTF(text, fontName, fontSize)
                                : Label::createWithSystemFont(text, fontName, fontSize);
}

Text* Text::create() {
    return createAutoreleased<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* widget = new Text();
    if (!widget->init(text, fontName, fontSize)) {
        widget->release();
        return nullptr;
    }
    widget->autorelease();
    return widget;
}

bool Text::init() {
    return Widget::init();
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    Widget::init();
    fontName_ = fontName;
    fontSize_ = fontSize;
    return makeLabel(text);
}

bool Text::makeLabel(const std::string& text) {
    Label* label = createLabelForFont(text, fontName_, fontSize_);
    if (label == nullptr) {
        return false;
    }
    // A failed creation has already returned, so the old label stays in place in that case.
    // Otherwise its colour, alignment, box and z orders are read before it is removed.
    if (label_) {
        label->setTextColor(label_->getTextColor());
        label->setAlignment(label_->getHorizontalAlignment(), label_->getVerticalAlignment());
        label->setDimensions(label_->getDimensions().width, label_->getDimensions().height);
        label->setGlobalZOrder(label_->getGlobalZOrder());
        label->setLocalZOrder(label_->getLocalZOrder());
        label_->removeFromParent();
    }
    label_ = label;
    addChild(label);
    fitToLabel();
    return true;
}

// A label of 80 by 20 makes the widget 80 by 20 and is placed at (40, 10).
void Text::fitToLabel() {
    if (!label_) {
        return;
    }
    setContentSize(label_->getContentSize());
    label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void Text::setString(const std::string& text) {
    if (!label_) {
        makeLabel(text);
        return;
    }
    label_->setString(text);
    fitToLabel();
}

const std::string& Text::getString() const {
    return label_ ? label_->getString() : kEmpty;
}

void Text::setFontSize(float size) {
    // Stored even without a label, because the first makeLabel takes its size from here.
    fontSize_ = size;
    if (label_) {
        label_->setFontSize(size);
        fitToLabel();
    }
}

void Text::setFontName(const std::string& name) {
    if (name == fontName_ && label_) {
        return;
    }
    const std::string previous = fontName_;
    // makeLabel reads fontName_, so the new name must be stored before the call; the previous one
    // comes back if no label could be made.
    fontName_ = name;
    if (!makeLabel(getString())) {
        fontName_ = previous;
    }
}

void Text::setTextColor(const Color4B& color) {
    if (label_) {
        label_->setTextColor(color);
    }
}

void Text::enableOutline(const Color4B& color, int outlineSize) {
    if (label_) {
        label_->enableOutline(color, outlineSize);
        fitToLabel();
    }
}

void Text::disableOutline() {
    if (label_) {
        label_->disableOutline();
        fitToLabel();
    }
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    if (label_) {
        label_->setHorizontalAlignment(alignment);
    }
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    if (label_) {
        label_->setVerticalAlignment(alignment);
    }
}

void Text::setTextAreaSize(const Size& size) {
    if (label_) {
        label_->setDimensions(size.width, size.height);
        fitToLabel();
    }
}

void Text::setGlobalZOrder(float globalZOrder) {
    Widget::setGlobalZOrder(globalZOrder);
    if (label_) {
        label_->setGlobalZOrder(globalZOrder);
    }
}

}  // namespace ve::ui
