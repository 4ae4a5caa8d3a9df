/*
 * Rebuilds the label's text from the held insect on each step; without an insect the step returns
 * early, so setInsect itself has to clear the old text and hide the backdrop.
 */
#include "game/gameplay/debug/DebugInsectInfoLabel.h"

#include "engine/base/Create.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/gameplay/insects/Insect.h"

DebugInsectInfoLabel* DebugInsectInfoLabel::create() {
    return ve::createAutoreleased<DebugInsectInfoLabel>();
}

bool DebugInsectInfoLabel::init() {
    label_ = ve::Label::createWithSystemFont("", "", 10);
    if (label_ == nullptr) {
        return false;
    }
    // Anchoring the text by its bottom-right corner at the screen's right edge makes longer lines
    // grow to the left and extra lines grow upwards, so it stays on the screen.
    label_->setAnchorPoint({1, 0});
    label_->setPosition(Settings::VirtualScreenWidth, 0);
    label_->setAlignment(ve::TextHAlignment::LEFT);
    label_->setTextColor(ve::Color4B::WHITE);
    addChild(label_, kZOrder);
    scheduleUpdate();
    return true;
}

void DebugInsectInfoLabel::setInsect(Insect* insect) {
    insect_ = insect;
    if (insect == nullptr) {
        label_->setString("");
        backdrop_.hide();
    }
}

void DebugInsectInfoLabel::update(float) {
    if (!insect_) {
        return;
    }
    label_->setString("Order: " + StringManager::toString(insect_->getOrder()) + "\n" +
                      "Speed: " + StringManager::toString(insect_->getRealSpeed()) + "\n" +
                      "WaitTime: " + StringManager::toString(insect_->getMaxWaitTimeInZone()) +
                      "\n");
    // Comes after the text is set, because the backdrop takes the label's size.
    backdrop_.showBehind(*label_);
}
