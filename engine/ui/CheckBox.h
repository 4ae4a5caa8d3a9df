#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Widget.h"

namespace ve::ui {

// A box that a tap ending on it selects or unselects. Five images (each may be empty): the
// background, the background while pressed, the cross shown when selected, and the background
// and cross when disabled.
class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    // Null when a named image is missing (logged with its name).
    static CheckBox* create(const std::string& backGround, const std::string& backGroundSelected,
                            const std::string& cross, const std::string& backGroundDisabled,
                            const std::string& frontCrossDisabled,
                            TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool loadTextures(const std::string& backGround, const std::string& backGroundSelected,
                      const std::string& cross, const std::string& backGroundDisabled,
                      const std::string& frontCrossDisabled,
                      TextureResType type = TextureResType::LOCAL);

    // Shows the state without an event.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(ccCheckBoxCallback callback) { callback_ = std::move(callback); }

    Sprite* getRendererBackground() const { return background_.get(); }
    Sprite* getRendererBackgroundSelected() const { return backgroundSelected_.get(); }
    Sprite* getRendererFrontCross() const { return cross_.get(); }
    Sprite* getRendererBackgroundDisabled() const { return backgroundDisabled_.get(); }
    Sprite* getRendererFrontCrossDisabled() const { return crossDisabled_.get(); }

    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    void showCross();

    RefPtr<Sprite> background_;
    RefPtr<Sprite> backgroundSelected_;
    RefPtr<Sprite> cross_;
    RefPtr<Sprite> backgroundDisabled_;
    RefPtr<Sprite> crossDisabled_;
    bool backgroundSelectedLoaded_ = false;
    bool backgroundDisabledLoaded_ = false;
    bool crossDisabledLoaded_ = false;
    bool selected_ = false;
    ccCheckBoxCallback callback_;
};

}  // namespace ve::ui
