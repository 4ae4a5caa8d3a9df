#pragma once

#include "engine/scene/Layer.h"

namespace ve::ui {
class CheckBox;
class EditBox;
class Widget;
}  // namespace ve::ui

// The developer panel: switches for resetting energy and unlocking levels, the last opened level
// and the insects' grade, reset-progress and update buttons and the version. The root scene adds
// it hidden and nothing shows it; none of its controls has an action, and it takes no touch.
class DeveloperLayer : public ve::Layer {
public:
    static DeveloperLayer* create();
    bool init() override;
    void setVisible(bool visible) override;

    ve::ui::EditBox* getLastOpenedLevelBox() const { return lastOpenedLevel_; }

private:
    void addCheckBox(float y, const std::string& text);
    ve::ui::EditBox* addEditBox(float y, const std::string& label);
    void addTextButton(const ve::Vec2& position, const std::string& title);
    void keepUntouchable(ve::ui::Widget* widget);

    ve::ui::EditBox* lastOpenedLevel_ = nullptr;
};
