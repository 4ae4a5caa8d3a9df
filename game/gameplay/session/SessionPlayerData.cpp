/*
 * Builds the set of functions through which spawning reads and changes the player's bonuses,
 * grades and options. Each function looks the player data manager up when called, so the set can
 * be built before the manager exists and follows it later. Without a manager, questions get the
 * default answers and changes do nothing.
 */
#include "game/gameplay/session/SessionPlayerData.h"

#include "game/player/PlayerDataManager.h"

SpawnPlayerData sessionPlayerData() {
    SpawnPlayerData data;
    // Captured by value in the closures that fall back on it, because they outlive this function.
    const SpawnPlayerData unwired;
    const auto player = [] { return PlayerDataManager::getInstance(); };
    data.isEnabledBonuses = [player, unwired] {
        return player() ? player()->isEnabledBonuses() : unwired.isEnabledBonuses();
    };
    data.enableBonuses = [player] {
        if (player()) {
            player()->enableBonuses();
        }
    };
    data.getAvailablePaidBonuses = [player, unwired] {
        return player() ? player()->getAvailablePaidBonuses() : unwired.getAvailablePaidBonuses();
    };
    data.spendPaidBonus = [player](const std::string& name) {
        if (player()) {
            player()->spendPaidBonus(name);
        }
    };
    data.isBannedFreeBee = [player, unwired] {
        return player() ? player()->isBannedFreeBee() : unwired.isBannedFreeBee();
    };
    data.getInsectGrade = [player, unwired](const std::string& name) {
        return player() ? static_cast<unsigned>(player()->getInsectGrade(name))
                        : unwired.getInsectGrade(name);
    };
    data.goesOnUnlockedLevel = [player, unwired] {
        return player() ? player()->getOption("GoOnUnlockedLevel") : unwired.goesOnUnlockedLevel();
    };
    return data;
}
