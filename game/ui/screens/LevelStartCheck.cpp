/*
 * Turns a level's settings and the player's state into the next step before a start; the caller
 * shows the pop-up or starts.
 */
#include "game/ui/screens/LevelStartCheck.h"

#include "game/data/Cache.h"
#include "game/data/LevelData.h"
#include "game/player/PlayerDataManager.h"

bool LevelStartCheck::isReplay(unsigned level) {
    return level != PlayerDataManager::getInstance()->getLastOpenedLevel();
}

bool LevelStartCheck::lacksEnergy(unsigned level) {
    const LevelData data = Cache::getLevelData(level);
    const bool replay = isReplay(level);
    // Each flag covers one kind of start: with only useEnergySprintMode set, a replay at zero
    // energy is stopped while the newest level starts freely.
    const bool needsEnergy =
        (data.useEnergyLevelMode && !replay) || (data.useEnergySprintMode && replay);
    return needsEnergy && PlayerDataManager::getInstance()->getEnergy() == 0;
}

LevelStartCheck::Step LevelStartCheck::offerBonuses(unsigned level) {
    PlayerDataManager* player = PlayerDataManager::getInstance();
    if (!Cache::getLevelData(level).hasPaidBonuses) {
        return Step::Start;
    }
    if (isReplay(level)) {
        if (player->getOption("OfferUsingBonuses")) {
            return Step::OfferEnableBonuses;
        }
        player->disableBonuses();
        return Step::Start;
    }
    // Any one reason skips the offer. With a minimum level of 10, level 9 starts at once and level
    // 10 may get the offer.
    if (player->isEnoughBonuses() || !player->getOption("OfferBuyingBonuses") ||
        level < Cache::getOtherSettings().minLevelWithOfferBonuses) {
        return Step::Start;
    }
    return Step::OfferBuyBonuses;
}

LevelStartCheck::Step LevelStartCheck::run(unsigned level) {
    return lacksEnergy(level) ? Step::BuyEnergy : offerBonuses(level);
}
