/*
 * Decides what a tap on a start button leads to, without opening pop-ups or starting anything
 * itself. run asks about the lock, then energy, then bonuses, and the first obstacle wins. The
 * refusal check comes first because the later steps use the player's data without a null check.
 */
#include "game/ui/screens/LevelStartCheck.h"

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/data/records/LevelData.h"
#include "game/player/PlayerDataManager.h"

bool LevelStartCheck::isReplay(unsigned level) {
    return level != PlayerDataManager::getInstance()->getLastOpenedLevel();
}

bool LevelStartCheck::refuses(unsigned level) {
    const PlayerDataManager* player = PlayerDataManager::getInstance();
    if (player == nullptr) {
        ve::Log::error("level start", "No player's data: level %u does not start", level);
        return true;
    }
    if (player->getLevelState(level) == LevelProgressData::Locked) {
        ve::Log::warning("level start", "Level %u is locked: it does not start", level);
        return true;
    }
    return false;
}

bool LevelStartCheck::lacksEnergy(unsigned level) {
    const LevelData data = Cache::getLevelData(level);
    const bool replay = isReplay(level);
    // A replay and a first play each have their own switch. If level 12 is the newest opened,
    // level 12 follows useEnergyLevelMode and level 5 follows useEnergySprintMode.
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
        // Changes the player's state, so this step is more than a query.
        player->disableBonuses();
        return Step::Start;
    }
    // A level equal to the minimum already gets the offer.
    if (player->isEnoughBonuses() || !player->getOption("OfferBuyingBonuses") ||
        level < Cache::getOtherSettings().minLevelWithOfferBonuses) {
        return Step::Start;
    }
    return Step::OfferBuyBonuses;
}

LevelStartCheck::Step LevelStartCheck::run(unsigned level) {
    if (refuses(level)) {
        return Step::Refused;
    }
    return lacksEnergy(level) ? Step::BuyEnergy : offerBonuses(level);
}
