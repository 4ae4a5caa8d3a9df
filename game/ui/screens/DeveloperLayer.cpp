/*
 * Builds a fixed panel over a dimmed screen, with check boxes, edit boxes and text buttons placed
 * by fractions of the virtual screen. init() does all the work through the add helpers, which
 * create a control, place it and pass it through keepUntouchable(), so that it takes no touch.
 * Heights are a fraction of the virtual height plus offsetY, because the visible screen runs from
 * 0 to the virtual height plus twice offsetY.
 */
#include "game/ui/screens/DeveloperLayer.h"

#include "engine/base/Create.h"
#include "engine/nodes/DrawNode.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui_base/RText.h"
#include "game/ui_base/VelmoraButton.h"

namespace {

constexpr const char* kFont = "fonts/main_font.ttf";

float width() {
    return Settings::VirtualScreenWidth;
}
float height() {
    return Settings::VirtualScreenHeight;
}
float offsetY() {
    return Settings::offsetY;
}

// Falls back to the key itself when there is no StringsManager, so the control still carries a
// readable text.
std::string localised(const char* key) {
    const StringsManager* strings = StringsManager::getInstance();
    return strings != nullptr ? strings->getString(key) : key;
}

// The anchor decides which point of the text lands on the position: {0.5, 0.5} centres it there,
// {1, 0.5} makes it end there.
RText* label(const std::string& text, float size, const ve::Vec2& anchor,
             const ve::Vec2& position) {
    RText* label = RText::create(text, size, kFont);
    label->setTextColor(ve::Color4B::WHITE);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

}  // namespace

DeveloperLayer* DeveloperLayer::create() {
    return ve::createAutoreleased<DeveloperLayer>();
}

void DeveloperLayer::setVisible(bool visible) {
    ve::Layer::setVisible(visible);
}

void DeveloperLayer::keepUntouchable(ve::ui::Widget* widget) {
    widget->setTouchEnabled(false);
}

bool DeveloperLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    const float w = width();
    const float h = height();
    const float y0 = offsetY();

    auto* blackout = ve::DrawNode::create();
    // The strips above and below the virtual screen must be dimmed too: with h = 480 and y0 = 20
    // the rectangle is 520 high.
    blackout->drawSolidRect({0, 0}, {w, h + 2 * y0}, ve::Color4F(0, 0, 0, 0.4f));
    addChild(blackout);
    addChild(label("Developer Panel \n \n", 14, {0.5f, 0.5f}, {w / 2, 0.93f * h + y0}));

    addCheckBox(0.8f * h + y0, "Reset energy");
    addCheckBox(0.74f * h + y0, localised("UnlockAllLevels"));
    addCheckBox(0.65f * h + y0, localised("GoOnUnlockedLevel"));

    addTextButton({w / 2, 0.35f * h + y0}, localised("ResetProgress"));
    auto* exit = VelmoraButton::create(Textures::BUTTON_EXIT, Textures::BUTTON_EXIT, "",
                                       ve::ui::Widget::TextureResType::PLIST);
    exit->setPosition(32, y0 + 23);
    keepUntouchable(exit);
    addChild(exit);

    lastOpenedLevel_ = addEditBox(0.48f * h + y0, "Last opened level");
    // The box can be null when it could not be made, and without a player manager it stays empty;
    // the rest of the panel is built either way.
    if (lastOpenedLevel_ != nullptr) {
        if (const PlayerDataManager* player = PlayerDataManager::getInstance()) {
            lastOpenedLevel_->setText(StringManager::toString(player->getLastOpenedLevel()));
        }
    }
    addEditBox(0.4f * h + y0, "Insects rank");
    addTextButton({0.75f * w, 0.25f * h + y0}, "UpdateAll");

    // Held by its upper right corner, 10 units inside the visible screen: with h = 480 and y0 = 20
    // the text's top is at 510 of 520.
    RText* version = label(Settings::version, 10, {1, 1}, {w - 10, h - 10 + 2 * y0});
    version->enableOutline(ve::Color4B::BLACK, 1);
    addChild(version);
    return true;
}

void DeveloperLayer::addCheckBox(float y, const std::string& text) {
    auto* box = ve::ui::CheckBox::create(
        "Textures/check_box_normal.png", "Textures/check_box_normal_press.png",
        "Textures/check_box_active.png", "Textures/check_box_normal_disable.png",
        "Textures/check_box_active_disable.png");
    // A box that cannot be made is left out, but its text is still added below.
    if (box != nullptr) {
        box->setScale(0.5f);
        box->setPosition(0.65f * width(), y);
        keepUntouchable(box);
        addChild(box);
    }
    addChild(label(text, 8, {1, 0.5f}, {0.6f * width(), y}));
}

// Returns null when the box cannot be made; the text has been added by then and stays. A returned
// box belongs to the layer as its child.
ve::ui::EditBox* DeveloperLayer::addEditBox(float y, const std::string& text) {
    addChild(label(text, 7, {1, 0.5f}, {width() / 2, y}));
    auto* box =
        ve::ui::EditBox::create({50, 25}, "editbox.png", ve::ui::Widget::TextureResType::PLIST);
    if (box == nullptr) {
        return nullptr;
    }
    box->setScale(0.5f);
    box->setFontSize(10);
    box->setPosition(0.65f * width(), y);
    keepUntouchable(box);
    addChild(box);
    return box;
}

void DeveloperLayer::addTextButton(const ve::Vec2& position, const std::string& title) {
    auto* button = VelmoraButton::create("Textures/button.png", "Textures/button.png", "");
    button->setScale(Settings::SizeChange * 1.4f);
    button->setTitleText(title);
    button->setTitleFontSize(30);
    button->setTitleColor(ve::Color3B::BLACK);
    button->setPosition(position);
    keepUntouchable(button);
    addChild(button);
}
