/*
 * Builds a small mark from a text and a water drop, placed once in init and not updated
 * afterwards.
 */
#include "game/ui/widgets/EnergyCostMark.h"

#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "game/data/Colors.h"
#include "game/data/Textures.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"

EnergyCostMark* EnergyCostMark::create() {
    return ve::createAutoreleased<EnergyCostMark>();
}

bool EnergyCostMark::init() {
    if (!ve::Node::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 1});
    // Lets a fade of the mark reach its text and drop.
    setCascadeOpacityEnabled(true);
    text_ = RText::create("-1", 12, "fonts/main_font.ttf");
    text_->enableOutline(Colors::WATER, 1);
    addChild(text_);
    drop_ = ve::Sprite::createWithSpriteFrameName(Textures::WATER_DROP);
    // Without the drop's picture the mark still works as text alone, and getDrop returns null.
    if (drop_ != nullptr) {
        drop_->setScale(0.9f * screenSpriteScale());
        drop_->setAnchorPoint({0, 0.5f});
        drop_->setPosition({shownWidth(*text_) / 2 - 5, 0});
        addChild(drop_);
    }
    return true;
}
