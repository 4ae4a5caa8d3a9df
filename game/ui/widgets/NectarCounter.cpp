/*
 * Shows the player's balance by polling it in update() instead of listening for changes, which
 * init() starts with scheduleUpdate().
 */
#include "game/ui/widgets/NectarCounter.h"

#include "game/data/Colors.h"
#include "game/data/Settings.h"
#include "game/data/StringManager.h"
#include "game/data/Textures.h"
#include "game/gameplay/FrameSprite.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/widgets/ScreenLayout.h"
#include "game/ui_base/RText.h"

NectarCounter* NectarCounter::create() {
    return ve::createAutoreleased<NectarCounter>();
}

bool NectarCounter::init() {
    ve::Sprite* drop = createFrameSprite(Textures::NECTAR_LARGE_DROP);
    drop->setScale(Settings::SizeChange * Settings::resFactor);
    drop->setPosition(13, 0);
    addChild(drop);

    label_ = RText::create("0", 43, "fonts/main_font.ttf");
    // Anchored by its right edge beside the drop, the number grows leftwards as digits are added.
    label_->setAnchorPoint({1, 0.5f});
    label_->setTextColor(Colors::YELLOW);
    label_->enableOutline(Colors::DARK_GREEN, 3);
    label_->setPosition(0, 2);
    addChild(label_);
    scheduleUpdate();
    return true;
}

void NectarCounter::update(float) {
    // Without a player the last shown balance stays.
    if (const PlayerDataManager* player = PlayerDataManager::getInstance()) {
        showText(*label_, StringManager::toString(player->getGameCurrency(false)));
    }
}
