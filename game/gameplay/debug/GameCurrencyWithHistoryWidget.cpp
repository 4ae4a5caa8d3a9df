/*
 * Compares the player's total with the last one shown and rewrites the label only when they
 * differ.
 */
#include "game/gameplay/debug/GameCurrencyWithHistoryWidget.h"

#include <cstdlib>

#include "engine/base/Create.h"
#include "game/data/StringManager.h"
#include "game/player/PlayerDataManager.h"

GameCurrencyWithHistoryWidget* GameCurrencyWithHistoryWidget::create() {
    return ve::createAutoreleased<GameCurrencyWithHistoryWidget>();
}

bool GameCurrencyWithHistoryWidget::init() {
    label_ = ve::Label::createWithSystemFont("0", "", 10);
    if (label_ == nullptr) {
        return false;
    }
    label_->setAnchorPoint({0, 0});
    label_->setPosition(0, 0);
    label_->setTextColor(ve::Color4B::YELLOW);
    addChild(label_);
    scheduleUpdate();
    return true;
}

void GameCurrencyWithHistoryWidget::update(float) {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return;
    }
    const int total = player->getGameCurrency(true);
    if (total == shownTotal_) {
        return;
    }
    // The sign is written by hand and the amount without it: from 100 to 95 the change is -5,
    // giving "95GC -5". shownTotal_ starts at 0, so a first total of 100 reads "100GC +100". Equal
    // totals have already returned, so the change is never 0 here.
    const int change = total - shownTotal_;
    label_->setString(StringManager::toString(total) + (change > 0 ? "GC +" : "GC -") +
                      StringManager::toString(std::abs(change)));
    shownTotal_ = total;
}
