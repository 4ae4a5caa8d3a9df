/*
 * Edits one line of text held in text_ and shows it through a label that refresh rewrites after
 * each change. A tap released inside calls attachWithIME, which registers the field with the
 * shared TextInput and adds a listener for touches elsewhere; typed text then arrives through
 * insertText and deleteBackward. detachWithIME undoes both steps, and Enter, an outside touch,
 * disabling the field or leaving the scene all lead to it. The setters use label_ unchecked, so
 * init must have succeeded first.
 */
#include "engine/ui/TextField.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"

namespace ve::ui {

// Counts the bytes that do not have the form 10xxxxxx, since those only continue a character. "aé"
// is 61 C3 A9: 61 and C3 count, A9 does not, giving 2.
size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (unsigned char byte : text) {
        count += (byte & 0xC0) != 0x80;
    }
    return count;
}

// Steps back over continuation bytes to the byte that starts the last character and cuts there.
// For "aé" the end moves from 3 to 2 (A9), then to 1 (C3), leaving "a". Empty text stays empty.
std::string utf8DropLast(const std::string& text) {
    size_t end = text.size();
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            break;
        }
    }
    return text.substr(0, end);
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName,
                             float fontSize) {
    auto* field = new TextField();
    if (!field->init(placeholder, fontName, fontSize)) {
        field->release();
        return nullptr;
    }
    field->autorelease();
    return field;
}

TextField::~TextField() {
    // TextInput ignores a tag that is not the current owner, so destroying an unfocused field
    // leaves another field's typing alone. No DETACH_WITH_IME is sent from here.
    TextInput::getInstance()->release(this);
    // Its closure points at this field.
    Director* director = Director::peekInstance();
    if (outsideListener_ && director != nullptr) {
        director->getEventDispatcher()->removeEventListener(outsideListener_.get());
    }
}

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
    Widget::init();
    Label* label = createLabelForFont(placeholder, fontName, fontSize);
    if (label == nullptr) {
        return false;
    }
    label_ = label;
    addChild(label);
    placeholder_ = placeholder;
    setTouchEnabled(true);
    refresh();
    return true;
}

void TextField::setString(const std::string& text) {
    text_ = text;
    // With a limit of 3, "abcde" loses two characters and becomes "abc". No event is sent for text
    // set by code.
    while (maxLength_ > 0 && utf8Length(text_) > maxLength_) {
        text_ = utf8DropLast(text_);
    }
    refresh();
}

void TextField::setPlaceHolder(const std::string& placeholder) {
    placeholder_ = placeholder;
    refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    placeholderColor_ = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color) {
    textColor_ = color;
    refresh();
}

void TextField::setFontSize(float size) {
    label_->setFontSize(size);
    refresh();
}

void TextField::setPasswordEnabled(bool enabled) {
    password_ = enabled;
    refresh();
}

void TextField::setTextAreaSize(const Size& size) {
    areaSize_ = size;
    label_->setDimensions(size.width, size.height);
    refresh();
}

void TextField::refresh() {
    const bool empty = text_.empty();
    // The placeholder stays readable in password mode; typed text becomes one star per character,
    // so "aé" shows "**". The string must be set before the label's size is read below.
    label_->setString(empty       ? placeholder_
                      : password_ ? std::string(utf8Length(text_), '*')
                                  : text_);
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    // The area counts only when both sides are positive: 200 by 0 falls back to the label's own
    // size.
    const Size size =
        areaSize_.width > 0 && areaSize_.height > 0 ? areaSize_ : label_->getContentSize();
    setContentSize(size);
    label_->setPosition(size.width / 2, size.height / 2);
}

void TextField::attachWithIME() {
    if (isAttachedWithIME()) {
        return;
    }
    TextInput::getInstance()->focus(
        this, {[this](const std::string& utf8) { insertText(utf8); }, [this] { deleteBackward(); },
               [this] { detachWithIME(); }});
    // A touch that begins anywhere else gives the keyboard up.
    outsideListener_ = EventListenerTouchOneByOne::create();
    outsideListener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (!hitTest(touch->getLocation())) {
            detachWithIME();
        }
        // Returning false leaves the touch unclaimed, so the widget under it can still react.
        return false;
    };
    getEventDispatcher()->addEventListenerWithFixedPriority(outsideListener_.get(), -1);
    send(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!isAttachedWithIME()) {
        return;
    }
    // Focus and listener are gone before the event goes out, so the callback sees a detached field
    // and may attach it again.
    TextInput::getInstance()->release(this);
    if (outsideListener_) {
        getEventDispatcher()->removeEventListener(outsideListener_.get());
        outsideListener_ = nullptr;
    }
    send(EventType::DETACH_WITH_IME);
}

bool TextField::isAttachedWithIME() const {
    return TextInput::getInstance()->isFocused(this);
}

void TextField::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    if (!enabled) {
        detachWithIME();
    }
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base handler, which clears the highlight. A drag taken over by a scrolling
    // parent has already lost it and so does not open the keyboard. isEnabled is asked afterwards
    // because the callbacks may disable the field.
    const bool inside = isHighlighted() && hitTest(touch->getLocation());
    Widget::onTouchEnded(touch, event);
    if (inside && isEnabled()) {
        attachWithIME();
    }
}

void TextField::onExit() {
    detachWithIME();
    Widget::onExit();
}

void TextField::insertText(const std::string& utf8) {
    std::string added;
    // For "ab\ncd" the field detaches at the break, drops "cd" and still inserts "ab", so
    // DETACH_WITH_IME comes before INSERT_TEXT.
    for (size_t i = 0; i < utf8.size(); ++i) {
        // Enter ends the entry; a line break is never typed into the field.
        if (utf8[i] == '\n' || utf8[i] == '\r') {
            detachWithIME();
            break;
        }
        added += utf8[i];
    }
    if (added.empty()) {
        return;
    }
    std::string next = text_ + added;
    while (maxLength_ > 0 && utf8Length(next) > maxLength_) {
        next = utf8DropLast(next);
    }
    // A full field trims back to what it had ("abc" plus "d" with limit 3), and then no event is
    // sent.
    if (next == text_) {
        return;
    }
    text_ = next;
    refresh();
    send(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (text_.empty()) {
        return;
    }
    text_ = utf8DropLast(text_);
    refresh();
    send(EventType::DELETE_BACKWARD);
}

void TextField::send(EventType type) {
    if (callback_) {
        // The copy keeps the running function alive if the callback installs another one.
        auto callback = callback_;
        callback(this, type);
    }
}

}  // namespace ve::ui
