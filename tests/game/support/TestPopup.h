#pragma once

#include "engine/base/Create.h"
#include "game/ui/popups/SplashLayer.h"
#include "game/ui_base/RText.h"

namespace popup_test {

// The flags of a pop-up under test.
struct PopupFlags {
    bool nectar = false;
    bool returnButton = false;
    bool ads = false;
    bool blocked = false;
    bool text = true;
    bool confirm = false;
};

// A pop-up with the flags given and a 60 x 40 panel in the middle of its body; it counts its
// close() calls.
class TestPopup : public SplashLayer {
public:
    static TestPopup* create(const PopupFlags& flags) {
        return ve::createAutoreleasedWith<TestPopup>(
            [&flags](TestPopup& popup) { return popup.initWith(flags); });
    }

    bool initWith(const PopupFlags& flags) {
        if (!SplashLayer::init(Type::Info, flags.nectar, flags.confirm, flags.returnButton,
                               flags.text, flags.ads)) {
            return false;
        }
        if (flags.blocked) {
            blockReturnByTouch();
        }
        panel = ve::Node::create();
        panel->setAnchorPoint({0.5f, 0.5f});
        panel->setContentSize({60, 40});
        panel->setPosition(100, 160);
        getBody()->addChild(panel);
        if (RText* text = getTextLabel()) {
            text->setString("A pop-up's text");
        }
        return true;
    }

    void close() override { ++closes; }

    ve::Node* panel = nullptr;
    int closes = 0;
};

}  // namespace popup_test
