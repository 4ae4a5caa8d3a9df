/*
 * Builds the panel that the confirm and choice dialogs extend: a stretched background, a centred
 * message over it and optional arrows at its edges. The dialog's lower left corner is its origin,
 * so children are placed in plain panel units measured from there. The setters and the arrow use
 * the background and the message without a check, so init must have succeeded before they are
 * called.
 */
#include "game/ui/dialogs/Dialog.h"

#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/data/Settings.h"
#include "game/data/Textures.h"
#include "game/gameplay/FrameSprite.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"

namespace {
constexpr const char* kBackgroundFrame = "popup_big2.png";
// The stretching centre of the panel's picture, in its pixels: from 60 to 880 across and from
// 70 to 640 down.
const ve::Rect kCapInsets{60, 70, 820, 570};
constexpr ve::Color4B kMessageColor{67, 129, 0, 255};
// The message's margin on each side inside the panel.
constexpr float kMessageMargin = 10;
}  // namespace

Dialog* Dialog::create(const ve::Size& size) {
    return ve::createAutoreleasedWith<Dialog>(
        [&size](Dialog& dialog) { return dialog.init(size); });
}

bool Dialog::init(const ve::Size& size) {
    if (!ve::ui::Layout::init()) {
        return false;
    }
    // The size and the corner anchor come first: the position set at the end is that of the lower
    // left corner, and the buttons of derived dialogs are placed by this content size.
    setContentSize(size);
    setAnchorPoint({0, 0});
    background_ = ve::ui::Scale9Sprite::createWithSpriteFrameName(kBackgroundFrame, kCapInsets);
    // With no background from the frame, an empty nine-slice takes its place, so the dialog still
    // opens and later code can rely on a background being there.
    if (background_ == nullptr) {
        background_ = ve::ui::Scale9Sprite::create();
    }
    setBackgroundSize(size);
    addChild(background_);

    message_ = RText::create("", 11, "fonts/main_font.ttf");
    message_->setTextHorizontalAlignment(ve::TextHAlignment::CENTER);
    // A message longer than a line wraps inside the panel (the area is in the text's drawing
    // size, before its scale).
    message_->setTextAreaSize({(size.width - 2 * kMessageMargin) * RText::SIZE_FACTOR, 0});
    message_->setTextColor(kMessageColor);
    message_->setPosition(size.width / 2, size.height / 2);
    addChild(message_);

    // With a 200 by 320 screen, a 160 by 100 panel gets x = (200 - 160) / 2 = 20 and y = offsetY +
    // (320 - 100) / 2 + 20 = offsetY + 130.
    setPosition((Settings::VirtualScreenWidth - size.width) / 2,
                Settings::offsetY + (Settings::VirtualScreenHeight - size.height) / 2 + 20);
    return true;
}

void Dialog::setText(const std::string& text) {
    message_->setString(text);
}

void Dialog::setTextColor(const ve::Color4B& color) {
    message_->setTextColor(color);
}

// Only the background changes: the dialog's content size, the message and the buttons already
// placed stay as they were.
void Dialog::setBackgroundSize(const ve::Size& size) {
    background_->setPreferredSize(size);
    background_->setAnchorPoint({0.5f, 0.5f});
    background_->setPosition(size.width / 2, size.height / 2);
}

// The edges are worked out from the background's centre, so they follow a background resized
// earlier; an arrow already drawn does not move with a later resize. The upward arrow's foot sinks
// 1 unit into the panel and the downward arrow's top reaches 14 units into it.
void Dialog::drawArrow(bool up, float x) {
    ve::Sprite* arrow =
        createFrameSprite(up ? Textures::POPUP_ARROW_UP : Textures::POPUP_ARROW_DOWN);
    arrow->setScale(sharedSheetSpriteScale());
    const ve::Size panel = background_->getContentSize();
    const float centreY = background_->getPositionY();
    if (up) {
        arrow->setAnchorPoint({0.5f, 0});
        arrow->setPosition(panel.width * x, centreY + panel.height / 2 - 1);
    } else {
        arrow->setAnchorPoint({0.5f, 1});
        arrow->setPosition(panel.width * x, centreY - panel.height / 2 + 14);
    }
    // setGlobalZOrder reaches the children present when it is called, so an arrow added later has
    // to take over the current value itself.
    arrow->setGlobalZOrder(getGlobalZOrder());
    addChild(arrow);
}

void Dialog::setGlobalZOrder(float globalZOrder) {
    ve::ui::Layout::setGlobalZOrder(globalZOrder);
    for (ve::Node* child : getChildren()) {
        child->setGlobalZOrder(globalZOrder);
    }
}
