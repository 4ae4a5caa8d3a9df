/*
 * Builds a dimmed overlay with three input fields and moves values between them and the running
 * session. appear loads the player's currency into the nectar box and disappear writes it back,
 * while the score and satiety fields are told to appear, disappear and follow a plant. init ends
 * by calling disappear, so the menu starts hidden. The other methods use the fields without
 * checking them, so init must have succeeded first.
 */
#include "game/ui/screens/UIDebugLayer.h"

#include "engine/base/Create.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Label.h"
#include "engine/ui/EditBox.h"
#include "game/data/GlobalZOrder.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/gameplay/debug/DebugNumberText.h"
#include "game/gameplay/debug/DebugSatietyField.h"
#include "game/gameplay/debug/DebugScoresField.h"
#include "game/player/PlayerDataManager.h"

namespace {

void addLabel(ve::Node& layer, const std::string& text, const ve::Vec2& anchor,
              const ve::Vec2& position) {
    if (ve::Label* label = ve::Label::createWithSystemFont(text, "", 10)) {
        label->setTextColor(ve::Color4B::WHITE);
        label->setAnchorPoint(anchor);
        label->setPosition(position);
        layer.addChild(label);
    }
}

}  // namespace

UIDebugLayer* UIDebugLayer::create() {
    return ve::createAutoreleased<UIDebugLayer>();
}

bool UIDebugLayer::init() {
    if (!ve::Layer::init()) {
        return false;
    }
    const float w = Settings::VirtualScreenWidth;
    const float h = Settings::VirtualScreenHeight;
    const float y0 = Settings::offsetY;
    auto* blackout = ve::DrawNode::create();
    // Covers the virtual height plus the offset at both ends, while the other positions add the
    // offset once. With h = 480 and y0 = 20 the rectangle is 520 high and the title sits at 0.9 *
    // 480 + 20 = 452.
    blackout->drawSolidRect({0, 0}, {w, h + 2 * y0}, ve::Color4F(0, 0, 0, 0.6f));
    addChild(blackout);
    addLabel(*this, "Debug Menu", {0.5f, 1}, {w / 2, 0.9f * h + y0});

    addLabel(*this, "Game Currency Input", {0.5f, 0.5f}, {w / 2, 0.7f * h + y0});
    nectar_ =
        ve::ui::EditBox::create({50, 25}, "editbox.png", ve::ui::Widget::TextureResType::PLIST);
    if (nectar_ == nullptr) {
        return false;
    }
    nectar_->setPosition(w / 2, 0.65f * h + y0);
    nectar_->setPlaceHolder("game currency");
    nectar_->setFontColor(ve::Color3B::WHITE);
    addChild(nectar_);

    addLabel(*this, "Scores Input", {0.5f, 0.5f}, {w / 2, 0.55f * h + y0});
    scores_ = DebugScoresField::create();
    addLabel(*this, "Satiety Input", {0.5f, 0.5f}, {w / 2, 0.37f * h + y0});
    satiety_ = DebugSatietyField::create();
    // Both fields are checked before either is used, because disappear below calls both.
    if (scores_ == nullptr || satiety_ == nullptr) {
        return false;
    }
    scores_->setPosition(w / 2, 0.47f * h + y0);
    scores_->setPlaceHolder("scores");
    scores_->setTextColor(ve::Color4B::WHITE);
    addChild(scores_);
    satiety_->setPosition(w / 2, 0.26f * h + y0);
    satiety_->setPlaceHolder("satiety");
    satiety_->setFontColor(ve::Color3B::WHITE);
    addChild(satiety_);

    // Must come after all three fields exist. The nectar box holds no typed text yet, so this call
    // returns before it reaches the player's currency.
    disappear();
    // Comes after the last addChild, since the override reaches only the children present at the
    // time of the call.
    setGlobalZOrder(Data::GlobalZOrder::uiDebugLayer);
    return true;
}

void UIDebugLayer::appear(bool withSatiety) {
    if (const PlayerDataManager* player = PlayerDataManager::getInstance()) {
        nectar_->setText(StringManager::toString(player->getGameCurrency(true)));
    }
    setVisible(true);
    scores_->appear();
    // Without satiety the field stays as the last disappear left it.
    if (withSatiety) {
        satiety_->setEnabled(true);
        satiety_->appear();
    }
}

void UIDebugLayer::disappear() {
    setVisible(false);
    scores_->disappear();
    satiety_->disappear();
    // An empty box means no edit, so the currency is not overwritten.
    if (nectar_->getText().empty()) {
        return;
    }
    PlayerDataManager* player = PlayerDataManager::getInstance();
    // Writes only when the text parsed to a number and the player data exists.
    if (const auto total = DebugNumberText::nectar(nectar_->getText()); total && player) {
        player->setGameCurrency(*total);
    }
}

void UIDebugLayer::setPlant(Plant* plant) {
    scores_->setPlant(plant);
    satiety_->setPlant(plant);
}

void UIDebugLayer::setGlobalZOrder(float globalZOrder) {
    ve::Layer::setGlobalZOrder(globalZOrder);
    for (ve::Node* child : getChildren()) {
        child->setGlobalZOrder(globalZOrder);
    }
}
