/*
 * Gathers the figures of one session as insects leave it. The constructor stamps the start time
 * and seeds a zero record for each configured insect name. After that, addInsect raises the totals
 * and the per-name record for an eaten insect, and appends a history entry whether or not it was
 * eaten. The elapsed time is set from outside, and the two time getters round it down differently.
 */
#include "game/gameplay/GameSessionStatistics.h"

#include <cmath>
#include <limits>

#include "game/data/Cache.h"
#include "game/data/TimeManager.h"
#include "game/gameplay/Insect.h"

namespace {

// None shares the "Usual" result, so an insect without a type still gets a valid text.
const char* typeText(InsectType type) {
    switch (type) {
        case InsectType::Agressive:
            return "Agressive";
        case InsectType::FreeBonus:
            return "FreeBonus";
        case InsectType::PaidBonus:
            return "PaidBonus";
        case InsectType::Usual:
        case InsectType::None:
            break;
    }
    return "Usual";
}

}  // namespace

// A zero or negative flight time gives 0 percent instead of a division by zero; 2 s in the zone
// out of 8 s flown gives 25.
GameSessionInsectStatistic::GameSessionInsectStatistic(std::string name, std::string type,
                                                       float flightTime, float timeInZone,
                                                       bool eaten)
    : name(std::move(name)),
      type(std::move(type)),
      flightTime(flightTime),
      percentInZone(flightTime > 0 ? timeInZone / flightTime * 100 : 0),
      eaten(eaten) {}

GameSessionStatistics::GameSessionStatistics()
    : startDateTime(TimeManager::getLocalDateAndTimeStr()) {
    for (const std::string& name : Cache::getInsectsSettings()->getAllInsectsNames()) {
        typeStatistics.emplace(name, GameSessionInsectTypeStatistic(name));
    }
}

void GameSessionStatistics::addInsect(const Insect* insect, bool eaten) {
    if (eaten) {
        ++allEaten;
        if (insect->isBonus()) {
            ++bonusEaten;
        }
        if (insect->isUsualInsect()) {
            ++usualEaten;
        }
        if (insect->isAgressiveInsect()) {
            ++waspsEaten;
        }
        // A name missing from the settings gets its record here, the first time such an insect is
        // eaten.
        auto found = typeStatistics.find(insect->getName());
        if (found == typeStatistics.end()) {
            found =
                typeStatistics
                    .emplace(insect->getName(), GameSessionInsectTypeStatistic(insect->getName()))
                    .first;
        }
        GameSessionInsectTypeStatistic& record = found->second;
        // The sum is cut to a whole number at each insect, so two insects of 1.5 calories give 1,
        // then 2, not 3.
        record.calories =
            static_cast<int>(insect->getCalories() + static_cast<float>(record.calories));
        record.scores += insect->getScores();
        ++record.eaten;
        // The session total is unsigned, so only positive calories reach it.
        if (insect->getCalories() > 0) {
            calories = static_cast<uint32_t>(insect->getCalories() + static_cast<float>(calories));
        }
    }
    // This depends on the insect's own state, not on the eaten argument.
    if (insect->isBonus() && insect->isEated() &&
        insect->getBuffType() == BuffType::UpGameCurrency) {
        // The whole nectar the buff adds, not the fraction the data may carry.
        nectarByBonus += insect->getBuffsSettings().front().wholeParameter("UpGameCurrencySize");
    }
    insectStatistics.emplace_back(insect->getName(), typeText(insect->getType()),
                                  insect->getStatisticsAllGameTime(),
                                  insect->getStatisticsEatenTime(), eaten);
}

unsigned GameSessionStatistics::getTime() const {
    // Casting a float outside the unsigned range is undefined: a corrupt time reads as 0.
    if (!std::isfinite(time) || time <= 0.0f) {
        return 0;
    }
    // A double holds the largest unsigned value exactly, which a float cannot, so the limit test
    // below is precise.
    const double seconds = std::floor(static_cast<double>(time));
    constexpr auto kMaxSeconds = static_cast<double>(std::numeric_limits<unsigned>::max());
    return seconds >= kMaxSeconds ? std::numeric_limits<unsigned>::max()
                                  : static_cast<unsigned>(seconds);
}

// For example, 12.37 becomes 123.7, then 123, then 12.3.
float GameSessionStatistics::getExactTime() const {
    return std::floor(time * 10) / 10;
}
