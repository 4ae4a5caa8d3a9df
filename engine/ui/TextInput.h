#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ve {

// Typed text goes to the one field that holds the text focus (the desktop back end feeds it
// from the keyboard; tests feed it directly).
class TextInput {
public:
    struct Client {
        std::function<void(const std::string& utf8)> insertText;
        std::function<void()> deleteBackward;
        std::function<void()> submit;
    };

    static TextInput* getInstance();
    static void resetInstance();

    // The owner tag identifies the client so that only it can give the focus up.
    void focus(const void* owner, Client client);
    void release(const void* owner);
    bool hasFocus() const { return owner_ != nullptr; }
    bool isFocused(const void* owner) const { return owner != nullptr && owner_ == owner; }

    void insertText(const std::string& utf8);
    void deleteBackward();
    void submit();

private:
    TextInput() = default;

    const void* owner_ = nullptr;
    Client client_;
};

}  // namespace ve
