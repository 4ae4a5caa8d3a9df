// Nectar, energy and ad charges.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "game/data/Cache.h"
#include "game/player/PlayerDataManager.h"
#include "game/player/WallClock.h"

namespace {

// The sum is made in 64 bits, then capped: 2147483600 plus 100 gives 2147483647 instead of
// wrapping to a negative total.
int32_t addWithoutOverflow(int32_t total, unsigned amount) {
    return static_cast<int32_t>(std::min<int64_t>(int64_t{total} + amount, INT32_MAX));
}

}  // namespace

int PlayerDataManager::getGameCurrency(bool withBlocked) const {
    if (withBlocked) {
        return gameCurrency_;
    }
    // The result can be negative when more is blocked than the total holds. The subtraction is
    // done in 64 bits, and the lower bound keeps the cast in range.
    return static_cast<int>(
        std::max<int64_t>(int64_t{gameCurrency_} - blockedGameCurrency_, INT32_MIN));
}

bool PlayerDataManager::spendGameCurrency(unsigned amount, bool fromWhole) {
    // With 100 in total and 30 blocked, spending 80 is refused unless `fromWhole` is set, which
    // leaves 20. The blocked amount is not lowered by spending.
    const int64_t available =
        fromWhole ? int64_t{gameCurrency_} : int64_t{gameCurrency_} - blockedGameCurrency_;
    if (available - int64_t{amount} < 0) {
        return false;
    }
    gameCurrency_ = static_cast<int32_t>(int64_t{gameCurrency_} - amount);
    ve::Log::info("player", "Nectar spent: %u", amount);
    save();
    return true;
}

void PlayerDataManager::addGameCurrency(unsigned amount) {
    ve::Log::info("player", "ADDED %u", amount);
    gameCurrency_ = addWithoutOverflow(gameCurrency_, amount);
    save();
}

void PlayerDataManager::setGameCurrency(unsigned amount) {
    gameCurrency_ = static_cast<int32_t>(std::min<unsigned>(amount, INT32_MAX));
    save();
}

void PlayerDataManager::addBlockedGameCurrency(unsigned amount) {
    // Kept to measure what was really added: at a total of 2147483600, adding 100 raises both the
    // total and the blocked part by 47.
    const int32_t before = gameCurrency_;
    gameCurrency_ = addWithoutOverflow(gameCurrency_, amount);
    // Only what the total could take is blocked.
    const int64_t added = int64_t{gameCurrency_} - before;
    blockedGameCurrency_ =
        static_cast<uint32_t>(std::min<int64_t>(int64_t{blockedGameCurrency_} + added, UINT32_MAX));
    save();
}

void PlayerDataManager::unblockGameCurrency(float amount) {
    // NaN would fail both comparisons below and reach the cast to an integer, which is undefined
    // for it. A negative amount does pass, and raises the blocked part up to the limit of its
    // type.
    if (std::isnan(amount)) {
        return;
    }
    const float left = static_cast<float>(blockedGameCurrency_) - amount;
    if (left <= 0.0f) {
        blockedGameCurrency_ = 0;
    } else if (left >= static_cast<float>(UINT32_MAX)) {
        blockedGameCurrency_ = UINT32_MAX;
    } else {
        blockedGameCurrency_ = static_cast<uint32_t>(left);
    }
}

void PlayerDataManager::unblockGameCurrency() {
    blockedGameCurrency_ = 0;
}

bool PlayerDataManager::spendEnergy() {
    if (energy_.amount == 0) {
        return false;
    }
    --energy_.amount;
    save();
    return true;
}

void PlayerDataManager::addEnergy(uint16_t amount) {
    // Until the cap is known, only the range of the 16-bit field limits the amount, so energy is
    // not cut to a cap that may not hold.
    const unsigned cap = energyCapKnown_ ? energy_.cap : UINT16_MAX;
    energy_.amount = static_cast<uint16_t>(std::min(unsigned{energy_.amount} + amount, cap));
    if (energyCapKnown_ && energy_.amount == energy_.cap) {
        energy_.start = 0;
    }
    save();
}

bool PlayerDataManager::resetEnergy() {
    energy_.amount = 0;
    return save();
}

unsigned PlayerDataManager::getEnergyRemainingTime() const {
    return static_cast<unsigned>(energy_.remainingTime(WallClock::now(), energyRefillTime_));
}

uint64_t PlayerDataManager::getAdsRemainingTime() const {
    if (ads_.amount >= ads_.cap) {
        return 0;
    }
    return ads_.remainingTime(WallClock::now(), adsRefillTime_);
}

// The reward is given even when no charge was left; the charge count just stays at zero. A
// negative nectar reward counts as 0. Both branches save through the method they call.
void PlayerDataManager::spendAds() {
    if (ads_.amount == 0) {
        ve::Log::warning("player", "An ad was watched without a charge left");
    } else {
        --ads_.amount;
    }
    if (adsRewardIsNectar_) {
        addGameCurrency(static_cast<unsigned>(std::max(Cache::getOtherSettings().adsReward, 0)));
    } else {
        addEnergy(1);
    }
}

void PlayerDataManager::update(float) {
    // One reading of the clock serves both counters, so they step to the same moment.
    const int64_t now = WallClock::now();
    energy_.step(now, energyRefillTime_, energyRefillPortion_);
    ads_.step(now, adsRefillTime_, 1);
}
