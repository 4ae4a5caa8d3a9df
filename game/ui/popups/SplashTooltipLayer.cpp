/*
 * Turns a level's tip record into a pop-up with either text or a picture in the middle of the
 * screen. init() first finds the record and, for a picture, its sprite frame, and builds the layer
 * once both are known to exist. From then on a null picture means a text tip.
 */
#include "game/ui/popups/SplashTooltipLayer.h"

#include <cstdint>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/textures/SpriteFrameCache.h"
#include "game/data/Cache.h"
#include "game/data/Settings.h"
#include "game/ui/popups/PopupParts.h"
#include "game/ui_base/RText.h"

namespace {
// Multiplied by Settings::resFactor below, so the picture follows the resolution of the loaded
// art.
constexpr float kPictureScale = 0.124992f;
}

SplashTooltipLayer* SplashTooltipLayer::create(unsigned popupId) {
    return ve::createAutoreleased<SplashTooltipLayer>(popupId);
}

bool SplashTooltipLayer::init(unsigned popupId) {
    // An id beyond 16 bits counts as having no tip. Without the check the cast would wrap: 65537
    // would become 1 and show the tip of level 1.
    const PopupData* tip = popupId <= UINT16_MAX
                               ? Cache::getPopupsData()->getPopup(static_cast<uint16_t>(popupId))
                               : nullptr;
    if (tip == nullptr) {
        ve::Log::info("popups", "level %u has no tip", popupId);
        return false;
    }
    ve::SpriteFrame* picture = nullptr;
    // One field serves both kinds of tip: ".png" anywhere in it makes the whole text a frame name.
    // A written tip must therefore not contain that sequence, or it would be looked up as a
    // picture.
    if (tip->text.find(".png") != std::string::npos) {
        picture = ve::SpriteFrameCache::getInstance()->getSpriteFrameByName(tip->text);
        if (picture == nullptr) {
            ve::Log::warning("popups", "the tip of level %u names the missing picture %s", popupId,
                             tip->text.c_str());
            return false;
        }
    }
    // The base layer is built after the checks, so a level without a usable tip fails before any
    // pop-up parts are made.
    if (!SplashLayer::init(Info, false, false, false, true, false)) {
        return false;
    }
    const ve::Vec2 middle{popup_parts::width() / 2,
                          0.5f * popup_parts::height() + popup_parts::offsetY()};
    getTextLabel()->setPosition(middle);
    if (picture != nullptr) {
        ve::Sprite* sprite = ve::Sprite::createWithSpriteFrame(picture);
        sprite->setScale(Settings::resFactor * kPictureScale);
        sprite->setPosition(middle);
        getBody()->addChild(sprite);
    } else {
        getTextLabel()->setString(tip->text);
        // Wrapping comes after setString(), since it has to act on the label holding its final
        // text.
        popup_parts::wrapToScreen(*getTextLabel());
    }
    return true;
}
