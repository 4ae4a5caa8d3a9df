/*
 * Draws a check box from two layers, a background and a cross, each picked by the press state and
 * the selection. A tap that ends inside flips the selection, refreshes the sprites and then tells
 * the listener; setSelected does the same without the listener. Refreshing goes through
 * updateBrightState to one of three handlers, which choose the background and leave the cross to
 * showCross. A missing pressed or disabled image falls back to the ordinary one.
 */
#include "engine/ui/CheckBox.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "engine/ui/WidgetImages.h"

namespace ve::ui {

CheckBox* CheckBox::create() {
    return createAutoreleased<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& backGround, const std::string& backGroundSelected,
                           const std::string& cross, const std::string& backGroundDisabled,
                           const std::string& frontCrossDisabled, TextureResType type) {
    auto* box = new CheckBox();
    // Loading follows init because it writes into the sprites that init creates.
    if (!box->init() || !box->loadTextures(backGround, backGroundSelected, cross,
                                           backGroundDisabled, frontCrossDisabled, type)) {
        box->release();
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool CheckBox::init() {
    Widget::init();
    background_ = Sprite::create();
    backgroundSelected_ = Sprite::create();
    cross_ = Sprite::create();
    backgroundDisabled_ = Sprite::create();
    crossDisabled_ = Sprite::create();
    // The backgrounds share -2 and the crosses -1, so a visible cross is drawn over whichever
    // background is shown.
    addChild(background_.get(), -2);
    addChild(backgroundSelected_.get(), -2);
    addChild(backgroundDisabled_.get(), -2);
    addChild(cross_.get(), -1);
    addChild(crossDisabled_.get(), -1);
    setTouchEnabled(true);
    updateBrightState();
    return true;
}

bool CheckBox::loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled, TextureResType type) {
    // One failure makes the result false, but the remaining images are still loaded. An empty name
    // is no failure and leaves its sprite and flag alone.
    bool ok = true;
    const auto load = [&](Sprite* sprite, const std::string& name, bool& flag) {
        if (name.empty()) {
            return;
        }
        if (loadSpriteImage(sprite, name, type)) {
            flag = true;
        } else {
            Log::error("CheckBox", "image %s cannot be loaded", name.c_str());
            ok = false;
        }
    };
    // Kept local because it serves just the size step below; the member flags are the ones the
    // state handlers need for their fallbacks.
    bool backgroundLoaded = false;
    bool crossLoaded = false;
    load(background_.get(), backGround, backgroundLoaded);
    load(backgroundSelected_.get(), backGroundSelected, backgroundSelectedLoaded_);
    load(cross_.get(), cross, crossLoaded);
    load(backgroundDisabled_.get(), backGroundDisabled, backgroundDisabledLoaded_);
    load(crossDisabled_.get(), frontCrossDisabled, crossDisabledLoaded_);
    // The background alone sets the size, and only if this call loaded it; otherwise the box keeps
    // its size. A 40 by 40 background puts the sprites at (20, 20).
    if (backgroundLoaded) {
        setContentSize(background_->getContentSize());
    }
    const Vec2 centre{getContentSize().width / 2, getContentSize().height / 2};
    for (Sprite* sprite : {background_.get(), backgroundSelected_.get(), cross_.get(),
                           backgroundDisabled_.get(), crossDisabled_.get()}) {
        sprite->setPosition(centre);
    }
    updateBrightState();
    return ok;
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    updateBrightState();
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
    // Worked out before the base handler runs, since that may end the highlight. The touch must
    // still be highlighting the box, and its end point must lie in the box and in the visible part
    // of a clipping parent.
    const bool inside = isHighlighted() && isEnabled() && hitTest(touch->getLocation()) &&
                        isClippingParentContainsPoint(touch->getLocation());
    // A listener run by the base handler or below may drop the last outside reference to the box;
    // this one keeps the members valid until the method returns.
    RefPtr<CheckBox> keepAlive(this);
    Widget::onTouchEnded(touch, event);
    if (!inside) {
        return;
    }
    selected_ = !selected_;
    // The sprites and isSelected are up to date before the listener hears of the change.
    updateBrightState();
    if (callback_) {
        // A copy is called, so the listener can replace or clear callback_ without destroying the
        // function that is running.
        auto callback = callback_;
        callback(this, selected_ ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

void CheckBox::showCross() {
    const bool disabled = !isEnabled() || !isBright();
    // At most one cross is visible, and none when unselected. Selected and disabled with no
    // disabled cross image still shows the ordinary cross, so the selection can be read.
    cross_->setVisible(selected_ && !(disabled && crossDisabledLoaded_));
    crossDisabled_->setVisible(selected_ && disabled && crossDisabledLoaded_);
}

void CheckBox::onPressStateChangedToNormal() {
    background_->setVisible(true);
    backgroundSelected_->setVisible(false);
    backgroundDisabled_->setVisible(false);
    showCross();
}

void CheckBox::onPressStateChangedToPressed() {
    // The two conditions are opposites, so exactly one background is visible: the ordinary one
    // when no pressed image was loaded.
    background_->setVisible(!backgroundSelectedLoaded_);
    backgroundSelected_->setVisible(backgroundSelectedLoaded_);
    backgroundDisabled_->setVisible(false);
    showCross();
}

void CheckBox::onPressStateChangedToDisabled() {
    // Same choice as for pressed, with the disabled image's flag.
    background_->setVisible(!backgroundDisabledLoaded_);
    backgroundSelected_->setVisible(false);
    backgroundDisabled_->setVisible(backgroundDisabledLoaded_);
    showCross();
}

}  // namespace ve::ui
