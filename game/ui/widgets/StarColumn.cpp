/*
 * Builds a star with its time below it as one node. The create call hands its arguments to init,
 * which adds the star first because the star's scaled height decides how low the text goes.
 */
#include "game/ui/widgets/StarColumn.h"

#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "game/data/StringManager.h"
#include "game/data/StringsManager.h"
#include "game/data/Textures.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"

namespace {

constexpr float kTimeSize = 11;

std::string timeText(float starTime) {
    if (starTime == 0) {
        return "-";
    }
    const StringsManager* strings = StringsManager::getInstance();
    return StringManager::toString<float>(starTime) + " " +
           (strings != nullptr ? strings->getString("SecondShort") : std::string());
}

}  // namespace

StarColumn* StarColumn::create(bool lit, float starTime, float gap) {
    return ve::createAutoreleased<StarColumn>(lit, starTime, gap);
}

bool StarColumn::init(bool lit, float starTime, float gap) {
    if (!ve::Node::init()) {
        return false;
    }
    lit_ = lit;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    star_ = ve::Sprite::createWithSpriteFrameName(lit ? Textures::STAR_ON : Textures::STAR_OFF);
    const float scale = screenSpriteScale();
    float bottom = 0;
    if (star_ != nullptr) {
        star_->setScale(scale);
        addChild(star_);
        bottom = -star_->getContentSize().height * scale / 2;
    }
    time_ = RText::create(timeText(starTime), kTimeSize, "fonts/main_font.ttf");
    time_->setAnchorPoint({0.5f, 0.7f});
    // A star 100 high at scale 0.5 gives a bottom of -25, and a gap of 5 then puts the text's
    // anchor at -30. Without a star the bottom stays 0, so the text still gets a place.
    time_->setPosition({0, bottom - gap});
    addChild(time_);
    return true;
}
