/*
 * Draws a button as three stacked child sprites, of which the press-state handlers show one, plus
 * a title label made only when text is first set. The image loaders all pass through loadInto,
 * which marks the image as present, lays the children out again and refreshes the state. The
 * handlers read those marks and fall back to the normal sprite when the pressed or disabled image
 * is absent. Title font, size and colour are kept in fields, so they can be set before the label
 * exists and survive its replacement.
 */
#include "engine/ui/Button.h"

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetImages.h"

namespace ve::ui {

Button* Button::create() {
    return createAutoreleased<Button>();
}

Button* Button::create(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disableImage, TextureResType type) {
    auto* button = new Button();
    if (!button->init(normalImage, selectedImage, disableImage, type)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

// The sprites must exist before the state is refreshed, since the handlers use all three without a
// null check.
bool Button::init() {
    Widget::init();
    normalRenderer_ = Sprite::create();
    pressedRenderer_ = Sprite::create();
    disabledRenderer_ = Sprite::create();
    for (Sprite* renderer :
         {normalRenderer_.get(), pressedRenderer_.get(), disabledRenderer_.get()}) {
        // Below the title's -1, so the text is drawn over whichever image is shown.
        addChild(renderer, -2);
    }
    setTouchEnabled(true);
    updateBrightState();
    return true;
}

bool Button::init(const std::string& normalImage, const std::string& selectedImage,
                  const std::string& disableImage, TextureResType type) {
    return init() && loadTextures(normalImage, selectedImage, disableImage, type);
}

bool Button::loadTextures(const std::string& normal, const std::string& selected,
                          const std::string& disabled, TextureResType type) {
    // Each result is stored before they are combined, so one failed image doesn't stop the others
    // from loading and every missing one is logged.
    const bool normalOk = loadTextureNormal(normal, type);
    const bool pressedOk = loadTexturePressed(selected, type);
    const bool disabledOk = loadTextureDisabled(disabled, type);
    return normalOk && pressedOk && disabledOk;
}

bool Button::loadInto(Sprite* renderer, const std::string& name, TextureResType type,
                      bool& loaded) {
    // An empty name counts as success but leaves the sprite and its mark as they were. A button
    // created with just a normal image thus keeps pressedLoaded_ false and uses the normal sprite
    // when pressed.
    if (name.empty()) {
        return true;
    }
    if (!loadSpriteImage(renderer, name, type)) {
        Log::error("Button", "image %s cannot be loaded", name.c_str());
        return false;
    }
    // Set before the two calls below, because layout and the state handlers read it.
    loaded = true;
    layoutRenderers();
    updateBrightState();
    return true;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    return loadInto(normalRenderer_.get(), name, type, normalLoaded_);
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    return loadInto(pressedRenderer_.get(), name, type, pressedLoaded_);
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    return loadInto(disabledRenderer_.get(), name, type, disabledLoaded_);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // The size can be set before init has made the sprites; there is nothing to place then.
    if (normalRenderer_) {
        layoutRenderers();
    }
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    layoutRenderers();
}

void Button::layoutRenderers() {
    if (!isIgnoreContentAdaptWithSize() && normalLoaded_) {
        // The base class method is named outright: Button's own override calls layoutRenderers and
        // would recurse without end.
        Widget::setContentSize(normalRenderer_->getContentSize());
    }
    const Size& size = getContentSize();
    // Children are placed in the button's own coordinates: a size of 120 by 40 puts them at (60,
    // 20).
    const Vec2 centre{size.width / 2, size.height / 2};
    for (Sprite* renderer :
         {normalRenderer_.get(), pressedRenderer_.get(), disabledRenderer_.get()}) {
        renderer->setPosition(centre);
    }
    if (titleRenderer_) {
        titleRenderer_->setPosition(centre);
    }
}

Sprite* Button::getShownRenderer() const {
    for (Sprite* renderer :
         {normalRenderer_.get(), pressedRenderer_.get(), disabledRenderer_.get()}) {
        if (renderer->isVisible()) {
            return renderer;
        }
    }
    return nullptr;
}

// Only the sprite being shown is rescaled, so every handler passes a scale, and 1 undoes an
// earlier zoom.
void Button::show(Sprite* renderer, float scale) {
    for (Sprite* each : {normalRenderer_.get(), pressedRenderer_.get(), disabledRenderer_.get()}) {
        each->setVisible(each == renderer);
    }
    renderer->setScale(scale);
}

void Button::onPressStateChangedToNormal() {
    // Clears the grey that the disabled state may have left on this sprite.
    normalRenderer_->setColor(Color3B::WHITE);
    show(normalRenderer_.get(), 1);
}

void Button::onPressStateChangedToPressed() {
    normalRenderer_->setColor(Color3B::WHITE);
    if (pressedLoaded_) {
        show(pressedRenderer_.get(), 1);
    } else {
        // With the press action enabled and the default zoom of 0.1, the sprite is shown at 1.1
        // times its size; with it off, at 1.
        show(normalRenderer_.get(), pressedActionEnabled_ ? 1 + zoomScale_ : 1);
    }
}

// Without a disabled picture the normal one, greyed when the button is not bright (a disabled
// bright button keeps its look).
void Button::onPressStateChangedToDisabled() {
    if (disabledLoaded_) {
        show(disabledRenderer_.get(), 1);
        return;
    }
    normalRenderer_->setColor(isBright() ? Color3B::WHITE : Color3B(166, 166, 166));
    show(normalRenderer_.get(), 1);
}

// Does nothing once a label exists. If no font opens, titleRenderer_ stays null and the next
// setTitleText tries again.
void Button::makeTitle() {
    if (titleRenderer_) {
        return;
    }
    Label* label = createLabelForFont("", titleFontName_, titleFontSize_);
    if (label == nullptr) {
        return;
    }
    // Assigned before layoutRenderers, which centres the label only through this field.
    titleRenderer_ = label;
    label->setTextColor(Color4B(titleColor_, 255));
    addChild(label, -1);
    layoutRenderers();
}

void Button::setTitleText(const std::string& text) {
    makeTitle();
    if (titleRenderer_) {
        titleRenderer_->setString(text);
    }
}

std::string Button::getTitleText() const {
    return titleRenderer_ ? titleRenderer_->getString() : std::string();
}

void Button::setTitleColor(const Color3B& color) {
    // Remembered even without a label; makeTitle applies it later. The title's alpha is always
    // 255.
    titleColor_ = color;
    if (titleRenderer_) {
        titleRenderer_->setTextColor(Color4B(color, 255));
    }
}

Color3B Button::getTitleColor() const {
    return titleColor_;
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (titleRenderer_) {
        titleRenderer_->setFontSize(size);
    }
}

// Replaces the label instead of changing it, since the font is chosen when the label is created.
// The text is saved first, and the field must be null or makeTitle would keep the old label. Size
// and colour come back from their fields.
void Button::setTitleFontName(const std::string& name) {
    titleFontName_ = name;
    if (!titleRenderer_) {
        return;
    }
    const std::string text = titleRenderer_->getString();
    titleRenderer_->removeFromParent();
    titleRenderer_ = nullptr;
    setTitleText(text);
}

}  // namespace ve::ui
