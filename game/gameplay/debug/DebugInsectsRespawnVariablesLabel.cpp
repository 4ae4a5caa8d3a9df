/*
 * Builds a text block from a map of named values and redraws it whole on each update. init must
 * succeed before updateVariables or getText, since both dereference the label.
 */
#include "game/gameplay/debug/DebugInsectsRespawnVariablesLabel.h"

#include "engine/base/Create.h"
#include "game/data/StringManager.h"

DebugInsectsRespawnVariablesLabel* DebugInsectsRespawnVariablesLabel::create() {
    return ve::createAutoreleased<DebugInsectsRespawnVariablesLabel>();
}

bool DebugInsectsRespawnVariablesLabel::init() {
    // Size 30 text at scale 0.25 comes out at 7.5 units, so the glyphs are made larger than they
    // are shown.
    label_ = ve::Label::createWithSystemFont("", "", 30);
    if (label_ == nullptr) {
        return false;
    }
    label_->setScale(0.25f);
    label_->setAnchorPoint({0, 0});
    label_->setPosition(0, 0);
    label_->setAlignment(ve::TextHAlignment::LEFT);
    label_->setTextColor(ve::Color4B::WHITE);
    addChild(label_, kZOrder);
    return true;
}

void DebugInsectsRespawnVariablesLabel::updateVariables(
    const std::map<std::string, float>& variables) {
    std::string text;
    for (const auto& [name, value] : variables) {
        text += name + ": " + StringManager::toString(value) + "\n";
    }
    label_->setString(text);
    // The backdrop is given the label after its text is set, so it works from the new text.
    backdrop_.showBehind(*label_);
}
