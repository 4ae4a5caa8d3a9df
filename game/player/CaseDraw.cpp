/*
 * Draws a case's contents and charges for them. A purchase checks the price, lets one of two draws
 * change the player, and spends the nectar only if something was received. Both draws hand out
 * bonuses first, then spend grade boosters on lists of insects that can still be raised. What was
 * given gathers in one map, which gets an entry only when a bonus or a grade was really granted,
 * so an empty map means the player is unchanged.
 */
#include "game/player/CaseDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/data/Cache.h"
#include "game/data/records/InsectsSettings.h"
#include "game/player/PlayerDataManager.h"

namespace {

constexpr const char* kWasp = "Wasp";
constexpr const char* kSafeWasp = "SafeWasp";

using Names = std::vector<std::string>;
using ReceivedInsects = CaseDraw::ReceivedInsects;

// Which of the two purchases' rules a bonus walk follows.
enum class Rules { Tile, Shop };

void erase(Names& names, const std::string& name) {
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

// The list must not be empty: the range would then be 0 to -1. The result refers to an element of
// the list, so it is valid only until the list changes.
const std::string& pickUniformly(const Names& names) {
    return names[static_cast<size_t>(
        ve::Random::intInRange(0, static_cast<int>(names.size()) - 1))];
}

// The names of one type that can still be raised: opened and below their maximum grade.
Names raisableNames(const PlayerDataManager& player, InsectType type, const char* logTag) {
    // Without insect settings the list stays empty, and the boosters that draw on it then raise
    // nothing.
    Names names;
    const InsectsSettings* insects = Cache::getInsectsSettings();
    if (insects == nullptr) {
        return names;
    }
    for (const std::string& name : insects->getInsectsNames(type)) {
        ve::Log::debug("shop", "%s", logTag);
        if (!player.isInsectMaxGrade(name) && player.isInsectOpenned(name)) {
            names.push_back(name);
        }
    }
    return names;
}

// A wasp that is locked or already at its top grade takes no boosters.
bool isWaspExcluded(const PlayerDataManager& player) {
    return player.isInsectMaxGrade(kWasp) || !player.isInsectOpenned(kWasp);
}

// Both rolls give the same chance: a probability of 30 is met by 0 to 29 on the tile and by 1 to
// 30 in the shop, 30 values out of 100 either way.
bool granted(Rules rules, uint16_t probability) {
    if (rules == Rules::Tile) {
        return ve::Random::intInRange(0, 99) < probability;
    }
    return ve::Random::intInRange(1, 100) <= probability;
}

// Walks a copy of the case's list until `size` bonuses were granted or the list is empty.
void drawBonuses(std::vector<BonusInCaseData> entries, int size, Rules rules,
                 PlayerDataManager& player, ReceivedInsects& received) {
    size_t index = 0;
    int left = size;
    // Only a granted bonus lowers `left`. A failed roll keeps the entry, so the walk goes round
    // the list again and the entry gets another roll.
    while (left > 0 && !entries.empty()) {
        const BonusInCaseData entry = entries[index];
        bool removed = false;
        // The tile drops an entry without a positive maximum before rolling. The shop lets it
        // roll, and a maximum of 0 is then never met by the count below, which is at least 1 after
        // a grant.
        if (entry.name.empty() || (rules == Rules::Tile && entry.maxAmount <= 0)) {
            if (entry.name.empty()) {
                ve::Log::debug("shop", "Shop 2");
            }
            removed = true;
        } else if (!player.isInsectOpenned(entry.name)) {
            ve::Log::debug("shop", "Shop 3");
            removed = true;
        } else {
            ve::Log::debug("shop", "Shop 4");
            if (granted(rules, entry.probability)) {
                int& count = received[entry.name].bonuses;
                ++count;
                player.addPaidBonus(entry.name, 1);
                // The count is kept by name for the whole draw. With a maximum of 2 the first
                // grant leaves the entry in the list and the second takes it out.
                removed = count == entry.maxAmount;
                --left;
            }
        }
        if (removed) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
        }
        ve::Log::debug("shop", "Shop 5");
        // After the last entry the walk starts over. After a removal further forward the index
        // stays put, because the next entry has moved into its place.
        if (index + 1 >= entries.size()) {
            index = 0;
        } else if (!removed) {
            ++index;
        }
    }
}

// Raises one name by a grade. A raise the player data refuses drops the name from every list.
bool raise(const std::string name, PlayerDataManager& player, ReceivedInsects& received,
           const std::vector<Names*>& lists) {
    // `name` is taken by value because the caller may pass a reference into one of `lists`, and
    // erasing from that list would change the string while it is still being compared.
    if (!player.upInsectGrade(name, 1)) {
        ve::Log::warning("shop", "The grade of %s cannot be raised: it is left out", name.c_str());
        for (Names* list : lists) {
            erase(*list, name);
        }
        return false;
    }
    // The safe wasp is kept at the wasp's new grade. This is not counted as received, so the map
    // names only the wasp.
    if (name == kWasp) {
        player.setInsectGrade(kSafeWasp, static_cast<unsigned>(player.getInsectGrade(kWasp)));
    }
    ++received[name].gradeUps;
    // A name at its top grade leaves the lists at once, so later picks cannot land on it and waste
    // a booster.
    if (player.isInsectMaxGrade(name)) {
        for (Names* list : lists) {
            erase(*list, name);
        }
    }
    return true;
}

// `count` grade-ups over the names below the kind's cap. With no name below it the kind's
// remaining boosters lapse: the picks would otherwise never end.
void raiseBelowCap(int count, Names& names, InsectType capType, float spreadFactor,
                   const char* logTag, PlayerDataManager& player, ReceivedInsects& received) {
    while (count > 0 && !names.empty()) {
        ve::Log::debug("shop", "%s", logTag);
        // Worked out again for each pick, since the last raise may have lifted the mean and let in
        // names that were at the cap before.
        const int cap = CaseDraw::gradeCap(player, capType, spreadFactor);
        Names belowCap;
        for (const std::string& name : names) {
            if (player.getInsectGrade(name) < cap) {
                belowCap.push_back(name);
            }
        }
        if (belowCap.empty()) {
            ve::Log::info("shop", "Every insect left is at the grade cap %d: %d boosters lapse",
                          cap, count);
            return;
        }
        // A refused raise does not use up a booster. The loop still ends, because the refused name
        // has left `names`.
        if (raise(pickUniformly(belowCap), player, received, {&names})) {
            --count;
        }
    }
}

// Stops at the first refusal or at the top grade, and the boosters left over lapse. `others` is
// the list the wasp must leave in either case.
void raiseWasp(int count, PlayerDataManager& player, ReceivedInsects& received, Names& others) {
    for (int step = 0; step < count; ++step) {
        ve::Log::debug("shop", "Shop 10");
        if (!raise(kWasp, player, received, {&others}) || player.isInsectMaxGrade(kWasp)) {
            return;
        }
    }
}

// `count` grade-ups of uniformly chosen names, each removed from `names` and `alsoFrom` once it
// reaches its maximum grade.
void raiseAny(int count, Names& names, PlayerDataManager& player, ReceivedInsects& received,
              Names* alsoFrom) {
    std::vector<Names*> lists{&names};
    if (alsoFrom != nullptr) {
        lists.push_back(alsoFrom);
    }
    // Each step uses up a booster even when the raise is refused, unlike the capped version above.
    for (int step = 0; step < count && !names.empty(); ++step) {
        raise(pickUniformly(names), player, received, lists);
    }
}

template <typename Draw>
CaseDraw::Purchase buy(const InsectsCaseData& caseData, PlayerDataManager& player, Draw draw) {
    CaseDraw::Purchase purchase;
    if (caseData.cost < 0) {
        ve::Log::warning("shop", "The case %s has a negative cost: it is not sold",
                         caseData.type.c_str());
        purchase.outcome = CaseDraw::Outcome::NotSold;
        return purchase;
    }
    // Checked before the draw, because the draw changes the player's bonuses and grades directly
    // and nothing here takes them back.
    if (player.getGameCurrency(false) < caseData.cost) {
        purchase.outcome = CaseDraw::Outcome::NotEnoughNectar;
        return purchase;
    }
    purchase.received = draw(caseData, player);
    if (purchase.received.empty()) {
        ve::Log::info("shop", "The case %s has nothing to give: nothing is spent",
                      caseData.type.c_str());
        purchase.outcome = CaseDraw::Outcome::NothingReceived;
        return purchase;
    }
    // Saves the nectar together with the bonuses and grades just drawn.
    player.spendGameCurrency(static_cast<unsigned>(caseData.cost), false);
    purchase.outcome = CaseDraw::Outcome::Bought;
    return purchase;
}

}  // namespace

// Rounded up: a spread factor of 0.5 and a mean grade of 3 give 4.5, so the cap is 5. A name at
// grade 4 may still be raised, one at 5 may not.
int CaseDraw::gradeCap(const PlayerDataManager& player, InsectType type, float spreadFactor) {
    const float factor = 1.0f + spreadFactor;
    return static_cast<int>(
        std::ceil(static_cast<double>(factor) * player.getAverageInsectsGrade(type)));
}

CaseDraw::ReceivedInsects CaseDraw::drawForTile(const InsectsCaseData& caseData,
                                                PlayerDataManager& player) {
    ReceivedInsects received;
    drawBonuses(caseData.bonuses, caseData.size, Rules::Tile, player, received);

    Names usual = raisableNames(player, InsectType::Usual, "Shop 6");
    Names bonus = raisableNames(player, InsectType::PaidBonus, "Shop 7");
    const bool waspExcluded = isWaspExcluded(player);
    int usualCount = std::max(caseData.flyGradeBoosters, 0);
    int bonusCount = std::max(caseData.bonusGradeBoosters, 0);
    int waspCount = waspExcluded ? 0 : std::max(caseData.agressiveGradeBoosters, 0);
    for (int step = 0; step < caseData.randomGradeBoosters; ++step) {
        ve::Log::debug("shop", "Shop 8");
        // The roll is 1 to 100, split by running sums. With ranFly 50 and ranBonus 30, 1 to 50
        // goes to the usual insects, 51 to 80 to the bonus ones and 81 to 100 to the wasp. When
        // the wasp is excluded, its share lapses.
        const int roll = ve::Random::intInRange(0, 99) + 1;
        if (roll <= caseData.ranFly) {
            ++usualCount;
        } else if (roll <= caseData.ranFly + caseData.ranBonus) {
            ++bonusCount;
        } else if (!waspExcluded) {
            ++waspCount;
        }
    }

    const float spreadFactor = Cache::getOtherSettings().gradeDifFactor;
    raiseBelowCap(usualCount, usual, InsectType::Usual, spreadFactor, "Shop 9", player, received);
    // The tile has no mixed list for the wasp to leave, so an empty one is passed.
    Names none;
    raiseWasp(waspCount, player, received, none);
    raiseBelowCap(bonusCount, bonus, InsectType::FreeBonus, spreadFactor, "Shop 11", player,
                  received);
    return received;
}

CaseDraw::ReceivedInsects CaseDraw::drawForShop(const InsectsCaseData& caseData,
                                                PlayerDataManager& player) {
    ReceivedInsects received;
    drawBonuses(caseData.bonuses, caseData.size, Rules::Shop, player, received);

    Names usual = raisableNames(player, InsectType::Usual, "Shop 6");
    Names bonus = raisableNames(player, InsectType::PaidBonus, "Shop 7");
    const bool waspExcluded = isWaspExcluded(player);
    // The pool for the random boosters. The wasp joins it only when it can be raised and the case
    // has wasp boosters of its own.
    Names any = usual;
    any.insert(any.end(), bonus.begin(), bonus.end());
    if (!waspExcluded && caseData.agressiveGradeBoosters != 0) {
        any.push_back(kWasp);
    }
    // The fixed boosters also get `any`, so names they bring to the top grade are gone from it
    // before the random boosters pick. That is why the random ones come last.
    raiseAny(caseData.flyGradeBoosters, usual, player, received, &any);
    if (!waspExcluded) {
        raiseWasp(caseData.agressiveGradeBoosters, player, received, any);
    }
    raiseAny(caseData.bonusGradeBoosters, bonus, player, received, &any);
    raiseAny(caseData.randomGradeBoosters, any, player, received, nullptr);
    return received;
}

CaseDraw::Purchase CaseDraw::buyFromTile(const InsectsCaseData& caseData,
                                         PlayerDataManager& player) {
    return buy(caseData, player, &CaseDraw::drawForTile);
}

CaseDraw::Purchase CaseDraw::buyFromShop(const InsectsCaseData& caseData,
                                         PlayerDataManager& player) {
    return buy(caseData, player, &CaseDraw::drawForShop);
}
