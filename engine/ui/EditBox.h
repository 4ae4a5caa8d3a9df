#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"

namespace ve::ui {

class EditBox;

// Told about an edit box's editing.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) = 0;
};

// A text entry over a nine-slice background of a given size: a tap takes the keyboard, the
// desktop types into it, Enter or a tap elsewhere ends the editing.
class EditBox : public Widget {
public:
    enum class InputFlag { SENSITIVE, PASSWORD };

    // Null when the background image is missing or no font can be opened (logged).
    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType type = TextureResType::LOCAL);
    bool init(const Size& size, const std::string& normalImage, TextureResType type);

    void setText(const std::string& text) { field_->setString(text); }
    const std::string& getText() const { return field_->getString(); }
    void setPlaceHolder(const std::string& placeholder) { field_->setPlaceHolder(placeholder); }
    const std::string& getPlaceHolder() const { return field_->getPlaceHolder(); }
    void setFontColor(const Color4B& color) { field_->setTextColor(color); }
    void setFontColor(const Color3B& color) { field_->setTextColor(Color4B(color, 255)); }
    void setPlaceholderFontColor(const Color4B& color) { field_->setPlaceHolderColor(color); }
    // The text and the placeholder share one size.
    void setFontSize(float size) { field_->setFontSize(size); }
    void setMaxLength(int length) { field_->setMaxLength(length > 0 ? length : 0); }
    int getMaxLength() const { return static_cast<int>(field_->getMaxLength()); }
    void setInputFlag(InputFlag flag) { field_->setPasswordEnabled(flag == InputFlag::PASSWORD); }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }

    void setEnabled(bool enabled) override;
    void setContentSize(const Size& size) override;
    Scale9Sprite* getBackgroundSprite() const { return background_.get(); }
    TextField* getTextField() const { return field_.get(); }
    // Starts editing as a tap does.
    void openKeyboard() { field_->attachWithIME(); }

private:
    void onFieldEvent(TextField::EventType type);

    RefPtr<Scale9Sprite> background_;
    RefPtr<TextField> field_;
    EditBoxDelegate* delegate_ = nullptr;
};

}  // namespace ve::ui
