/*
 * Wraps the engine's button so that a finished tap plays a sound and runs one stored callback. The
 * constructor sets touch and scale, init connects the touch events to onTouchEvent, and the owner
 * adds its callback afterwards. Until a callback is set, taps do nothing and make no sound.
 */
#include "game/ui_base/VelmoraButton.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/Settings.h"

VelmoraButton* VelmoraButton::create(const std::string& normalImage,
                                     const std::string& selectedImage,
                                     const std::string& disableImage, TextureResType type) {
    auto* button = new VelmoraButton();
    if (!button->init(normalImage, selectedImage, disableImage, type)) {
        ve::Log::error("UI", "Button %s is missing an image", normalImage.c_str());
    }
    button->autorelease();
    return button;
}

VelmoraButton::VelmoraButton() {
    setTouchEnabled(true);
    setScale(Settings::SizeChange * Settings::resFactor);
}

bool VelmoraButton::init(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disableImage, TextureResType type) {
    if (!ve::ui::Button::init(normalImage, selectedImage, disableImage, type)) {
        return false;
    }
    addTouchEventListener([this](ve::Ref*, TouchEventType touchType) { onTouchEvent(touchType); });
    // The default click sound comes from the settings cache, so the cache has to be filled before
    // buttons are made. A name set before init would be overwritten here.
    soundFileName_ = Cache::getOtherSettings().buttonsSoundFile;
    return true;
}

void VelmoraButton::addOnTouchBeganEventListener(Callback callback) {
    callback_ = std::move(callback);
}

void VelmoraButton::setSoundFileName(const std::string& fileName) {
    soundFileName_ = fileName;
}

void VelmoraButton::setGlobalZOrder(float globalZOrder) {
    for (ve::Sprite* renderer :
         {getRendererNormal(), getRendererDisabled(), getRendererClicked()}) {
        // A renderer can be null, so each one is checked before its order is set.
        if (renderer != nullptr) {
            renderer->setGlobalZOrder(globalZOrder);
        }
    }
    if (ve::Label* title = getTitleRenderer()) {
        title->setGlobalZOrder(globalZOrder);
    }
}

void VelmoraButton::onTouchEvent(TouchEventType type) {
    // Began and moved touches are ignored, so a press has no effect before its release. The
    // enabled state is tested at the release, which means a button disabled during the press does
    // not fire.
    if (type != TouchEventType::ENDED || !callback_ || !isEnabled()) {
        return;
    }
    ve::AudioEngine::play2d(soundFileName_, false, 1.0f);
    // The callback may replace itself or remove the button.
    const Callback callback = callback_;
    // Runs the local copy, which survives even if the button is destroyed during the call. No
    // member may be used after this line.
    callback();
}
