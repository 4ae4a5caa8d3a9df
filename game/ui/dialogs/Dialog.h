#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/ui/Layout.h"

class RText;
namespace ve::ui {
class Scale9Sprite;
}

// A modal dialog's panel: a nine-slice background of its size with a centred message, placed
// 20 units above the middle of the screen.
class Dialog : public ve::ui::Layout {
public:
    static Dialog* create(const ve::Size& size);
    bool init(const ve::Size& size);

    void setText(const std::string& text);
    void setTextColor(const ve::Color4B& color);
    // Resizes the background and centres it again at half the given size.
    void setBackgroundSize(const ve::Size& size);
    // A pointer arrow standing on the panel's top edge (up) or hanging from its bottom edge, at the
    // fraction x of the background's width.
    void drawArrow(bool up, float x);
    // On the dialog and every child.
    void setGlobalZOrder(float globalZOrder) override;

    RText* getMessageLabel() const { return message_; }
    ve::ui::Scale9Sprite* getBackground() const { return background_; }

private:
    ve::ui::Scale9Sprite* background_ = nullptr;
    RText* message_ = nullptr;
};
