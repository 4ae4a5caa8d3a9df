#pragma once

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "engine/ui/Widget.h"

namespace ve::ui {

// A one-line text entry: a tap on it takes the keyboard (the desktop types into it), a tap
// elsewhere or Enter gives the keyboard up. Shows its placeholder, in the placeholder colour,
// while empty.
class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;

    // Null when the font cannot be opened (logged). A font name ending in ".ttf" is a font file,
    // any other the system font.
    static TextField* create(const std::string& placeholder, const std::string& fontName,
                             float fontSize);
    ~TextField() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    void setFontSize(float size);
    // 0: no limit. Counted in characters.
    void setMaxLength(size_t length) { maxLength_ = length; }
    size_t getMaxLength() const { return maxLength_; }
    void setPasswordEnabled(bool enabled);
    // The box the text is laid out in; zero means as large as the text.
    void setTextAreaSize(const Size& size);

    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const;
    void addEventListener(ccTextFieldCallback callback) { callback_ = std::move(callback); }
    Label* getVirtualRenderer() const { return label_.get(); }

    // Disabling gives the keyboard up: a disabled field takes no typing.
    void setEnabled(bool enabled) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onExit() override;

private:
    void insertText(const std::string& utf8);
    void deleteBackward();
    void refresh();
    void send(EventType type);

    RefPtr<Label> label_;
    RefPtr<EventListenerTouchOneByOne> outsideListener_;
    std::string text_;
    std::string placeholder_;
    Color4B textColor_ = Color4B::WHITE;
    Color4B placeholderColor_ = Color4B::GRAY;
    Size areaSize_;
    size_t maxLength_ = 0;
    bool password_ = false;
    ccTextFieldCallback callback_;
};

// The number of characters of a UTF-8 text, and the text without its last character.
size_t utf8Length(const std::string& text);
std::string utf8DropLast(const std::string& text);

}  // namespace ve::ui
