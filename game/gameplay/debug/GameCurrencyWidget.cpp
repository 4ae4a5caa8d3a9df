/*
 * Polls the player data each step and rewrites the label, whether or not the total changed. The
 * label made in init must exist before update or getText.
 */
#include "game/gameplay/debug/GameCurrencyWidget.h"

#include "engine/base/Create.h"
#include "game/data/StringManager.h"
#include "game/player/PlayerDataManager.h"

GameCurrencyWidget* GameCurrencyWidget::create() {
    return ve::createAutoreleased<GameCurrencyWidget>();
}

bool GameCurrencyWidget::init() {
    label_ = ve::Label::createWithSystemFont("", "", 10);
    if (label_ == nullptr) {
        return false;
    }
    label_->setTextColor(ve::Color4B::BLACK);
    addChild(label_);
    scheduleUpdate();
    return true;
}

void GameCurrencyWidget::update(float) {
    // With no player data the label keeps its last text, which is empty until the first successful
    // step.
    if (const PlayerDataManager* player = PlayerDataManager::getInstance()) {
        label_->setString(StringManager::toString(player->getGameCurrency(true)) + " GC");
    }
}
