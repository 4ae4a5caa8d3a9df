/*
 * Builds a text entry from a stretched background and an inner text field, and passes the field's
 * events on to a delegate. The box takes the touches and gives the field the keyboard when a tap
 * ends; the field's attach, detach and edit events come back through onFieldEvent. Both children
 * follow the box's size through setContentSize, so init sets the size last.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

namespace ve::ui {

namespace {
// Left free on each side of the text, so it is taken off the width twice.
constexpr float kTextMargin = 4;
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type) {
    auto* box = new EditBox();
    if (!box->init(size, normalImage, type)) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool EditBox::init(const Size& size, const std::string& normalImage, TextureResType type) {
    Widget::init();
    Scale9Sprite* background = type == TextureResType::PLIST
                                   ? Scale9Sprite::createWithSpriteFrameName(normalImage)
                                   : Scale9Sprite::create(normalImage);
    if (background == nullptr) {
        return false;
    }
    // The font size follows the height: a box 50 high gets 30.
    TextField* field = TextField::create("", "", size.height * 0.6f);
    if (field == nullptr) {
        return false;
    }
    background_ = background;
    field_ = field;
    // The box hears the taps; the field inside only shows the text.
    field->setTouchEnabled(false);
    // Capturing the bare this adds no reference, so the box and its field do not keep each other
    // alive.
    field->addEventListener([this](Ref*, TextField::EventType event) { onFieldEvent(event); });
    addChild(background, -1);
    addChild(field);
    setTouchEnabled(true);
    addTouchEventListener([this](Ref*, TouchEventType event) {
        if (event == TouchEventType::ENDED && isEnabled()) {
            field_->attachWithIME();
        }
    });
    // Has to come after both members are set, because the override lays them out.
    setContentSize(size);
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Covers calls made before init has stored the children. The two are stored together, so one
    // check serves for both.
    if (!background_) {
        return;
    }
    background_->setContentSize(size);
    background_->setPosition(size.width / 2, size.height / 2);
    // A width of 200 leaves 192 for the text; one under 8 gives 0 instead of a negative width.
    field_->setTextAreaSize({std::max(0.0f, size.width - 2 * kTextMargin), size.height});
    field_->getVirtualRenderer()->setAlignment(TextHAlignment::LEFT, TextVAlignment::CENTER);
    field_->setPosition(size.width / 2, size.height / 2);
}

void EditBox::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    if (!enabled && field_) {
        // A disabled box must not go on receiving typed text.
        field_->detachWithIME();
    }
}

void EditBox::onFieldEvent(TextField::EventType type) {
    // The delegate is a plain pointer that the box does not own; its owner has to keep it alive or
    // reset it to null.
    if (delegate_ == nullptr) {
        return;
    }
    switch (type) {
        case TextField::EventType::ATTACH_WITH_IME:
            delegate_->editBoxEditingDidBegin(this);
            break;
        case TextField::EventType::DETACH_WITH_IME:
            delegate_->editBoxEditingDidEnd(this);
            // Return follows every detach, whatever ended the editing, and comes after the end
            // notice.
            delegate_->editBoxReturn(this);
            break;
        case TextField::EventType::INSERT_TEXT:
        case TextField::EventType::DELETE_BACKWARD:
            delegate_->editBoxTextChanged(this, getText());
            break;
    }
}

}  // namespace ve::ui
