/*
 * The checks run from the one that blocks play to the ones that merely offer something: water,
 * then whether the level has paid bonuses at all, then the branch for replays. The function only
 * reads data, so acting on the answer is the caller's part.
 */
#include "game/ui/screens/GameOverPlayRule.h"

#include "game/data/Cache.h"
#include "game/player/PlayerDataManager.h"

GameOverPlayAnswer decideGameOverPlay(unsigned level) {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        return GameOverPlayAnswer::Play;
    }
    const LevelData data = Cache::getLevelData(level);
    const bool replay = level != player->getLastOpenedLevel();
    // With 12 as the last opened level, level 12 needs water only under useEnergyLevelMode and
    // level 7 only under useEnergySprintMode.
    const bool needsWater =
        (data.useEnergyLevelMode && !replay) || (data.useEnergySprintMode && replay);
    if (needsWater && player->getEnergy() == 0) {
        return GameOverPlayAnswer::BuyWater;
    }
    if (!data.hasPaidBonuses) {
        return GameOverPlayAnswer::Play;
    }
    if (replay) {
        return player->getOption("OfferUsingBonuses") ? GameOverPlayAnswer::OfferEnableBonuses
                                                      : GameOverPlayAnswer::DisableBonusesAndPlay;
    }
    if (!player->isEnoughBonuses() && player->getOption("OfferBuyingBonuses") &&
        level >= Cache::getOtherSettings().minLevelWithOfferBonuses) {
        return GameOverPlayAnswer::OfferBuyBonuses;
    }
    return GameOverPlayAnswer::Play;
}
