#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"

// The game's image button: drawn at the sprite scale of the resolution class; a tap released on
// it while it is enabled plays the click sound once and then calls its callback.
class VelmoraButton : public ve::ui::Button {
public:
    using Callback = std::function<void()>;

    // Returns the button even when an image is missing (logged); it then hears no taps.
    static VelmoraButton* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disableImage,
                                 TextureResType type = TextureResType::LOCAL);

    VelmoraButton();
    bool init(const std::string& normalImage, const std::string& selectedImage,
              const std::string& disableImage, TextureResType type);

    // Replaces any earlier callback. It runs when a tap ends on the button, despite the name.
    void addOnTouchBeganEventListener(Callback callback);
    void setSoundFileName(const std::string& fileName);
    const std::string& getSoundFileName() const { return soundFileName_; }
    void onTouchBeganCallback() {}
    // Applies to the image sprites and the title; the button node keeps its own.
    void setGlobalZOrder(float globalZOrder) override;

private:
    void onTouchEvent(TouchEventType type);

    Callback callback_;
    std::string soundFileName_;
};
