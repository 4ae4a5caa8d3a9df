/*
 * Gives screens a common sprite scale, a full-screen blackout, a label setter for frequent calls,
 * and measurements that count a node's own scale but not its parents'.
 */
#include "game/ui/widgets/ScreenLayout.h"

#include "game/data/Settings.h"
#include "game/gameplay/FrameSprite.h"
#include "game/ui_base/RText.h"

namespace {
constexpr float kScreenSpriteScale = 0.13888f;
}

float screenSpriteScale() {
    return kScreenSpriteScale * Settings::resFactor;
}

float sharedSheetSpriteScale() {
    return kScreenSpriteScale;
}

ve::Sprite* createScreenBlackout() {
    const float width = Settings::VirtualScreenWidth;
    const float height = Settings::VirtualScreenHeight;
    ve::Sprite* blackout = createFrameSprite("blackout_new.png");
    blackout->setPosition(width / 2, height / 2 + Settings::offsetY);
    const ve::Size size = blackout->getContentSize();
    // An empty frame would divide by zero. With a height of 480 and an offset of 20, the sprite is
    // centred at 260 and stretched to 520, covering 0 to 520.
    if (size.width > 0 && size.height > 0) {
        blackout->setScale(width / size.width, (height + 2 * Settings::offsetY) / size.height);
    }
    return blackout;
}

void showText(RText& label, const std::string& text) {
    if (label.getString() != text) {
        label.setString(text);
    }
}

float shownWidth(const ve::Node& node) {
    return node.getContentSize().width * node.getScaleX();
}

float shownHeight(const ve::Node& node) {
    return node.getContentSize().height * node.getScaleY();
}
