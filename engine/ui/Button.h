#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Widget.h"

namespace ve::ui {

// An image button: a normal, a pressed and a disabled image (each from a file or a sprite frame,
// each may be empty), shown one at a time by state, and an optional title text centred on it.
// Its size is the normal image's. The renderers are the button's children, so they can be given
// their own global z. A button is touch-enabled.
class Button : public Widget {
public:
    static Button* create();
    // Null when a named image is missing (logged with its name).
    static Button* create(const std::string& normalImage, const std::string& selectedImage = "",
                          const std::string& disableImage = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normalImage, const std::string& selectedImage,
              const std::string& disableImage, TextureResType type);

    // Each returns false (and keeps the image it had) when a non-empty name cannot be loaded.
    bool loadTextures(const std::string& normal, const std::string& selected,
                      const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    Sprite* getRendererNormal() const { return normalRenderer_.get(); }
    Sprite* getRendererClicked() const { return pressedRenderer_.get(); }
    Sprite* getRendererDisabled() const { return disabledRenderer_.get(); }
    // The image shown now.
    Sprite* getShownRenderer() const;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    // A font file (".ttf") or a system font name.
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const { return titleFontName_; }
    // Null until a title is set (or when no font could be opened).
    Label* getTitleRenderer() const { return titleRenderer_.get(); }

    // Pressed with no pressed image: the normal image grows by this factor (default 0.1).
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }

    void setContentSize(const Size& size) override;
    void ignoreContentAdaptWithSize(bool ignore) override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    bool loadInto(Sprite* renderer, const std::string& name, TextureResType type, bool& loaded);
    void show(Sprite* renderer, float scale);
    void layoutRenderers();
    void makeTitle();

    RefPtr<Sprite> normalRenderer_;
    RefPtr<Sprite> pressedRenderer_;
    RefPtr<Sprite> disabledRenderer_;
    RefPtr<Label> titleRenderer_;
    bool normalLoaded_ = false;
    bool pressedLoaded_ = false;
    bool disabledLoaded_ = false;
    std::string titleFontName_;
    float titleFontSize_ = 14;
    Color3B titleColor_ = Color3B::WHITE;
    float zoomScale_ = 0.1f;
    bool pressedActionEnabled_ = false;
};

}  // namespace ve::ui
