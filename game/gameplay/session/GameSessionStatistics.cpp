/*
 * Collects the figures of one play session and turns them into JSON. The constructor stamps the
 * start time and seeds a record for each insect name in the settings; addInsect then updates the
 * totals, the record under the insect's name and the per-insect list. Other figures, such as time,
 * scores and satiety, are only read here. The two JSON builders leave this state unchanged and
 * place their strings and members in the caller's allocator.
 */
#include "game/gameplay/session/GameSessionStatistics.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "game/data/Cache.h"
#include "game/data/TimeManager.h"
#include "game/gameplay/insects/Insect.h"

namespace {

// None is reported as "Usual", and so is a value outside the enum, because the fallback return
// stands after the switch.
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

// The share in the zone is a percentage: 2 s in the zone out of 8 s of flight gives 25. An insect
// with no flight time gets 0, which avoids dividing by zero. Inside the initializers the plain
// names mean the parameters, so the result does not depend on the order of the fields.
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
    // Seeding the records up front lets the session summary show a count of 0 for insects that
    // were not eaten.
    for (const std::string& name : Cache::getInsectsSettings()->getAllInsectsNames()) {
        typeStatistics.emplace(name, GameSessionInsectTypeStatistic(name));
    }
}

// Call it once per insect, eaten or not, as a second call would count the insect again. The
// parameter drives the counters, the type record and the calories, while the nectar bonus looks at
// the insect's own eaten flag.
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
        // A name that was not seeded gets its record on first use. The session summary goes by the
        // names in the settings, so a record outside that list is kept but not written there.
        auto found = typeStatistics.find(insect->getName());
        if (found == typeStatistics.end()) {
            found =
                typeStatistics
                    .emplace(insect->getName(), GameSessionInsectTypeStatistic(insect->getName()))
                    .first;
        }
        GameSessionInsectTypeStatistic& record = found->second;
        // The sum is made in float and cut to an integer at each insect, so fractions do not build
        // up: two insects of 2.7 calories give 2, then 4, not 5.
        record.calories =
            static_cast<int>(insect->getCalories() + static_cast<float>(record.calories));
        record.scores += insect->getScores();
        ++record.eaten;
        // Negative calories lower the type's record but are kept out of the session total, which
        // is unsigned: converting a negative float to it would be undefined.
        if (insect->getCalories() > 0) {
            calories = static_cast<uint32_t>(insect->getCalories() + static_cast<float>(calories));
        }
    }
    // front() needs a non-empty list, so this relies on an insect with this buff type carrying at
    // least one buff setting.
    if (insect->isBonus() && insect->isEated() &&
        insect->getBuffType() == BuffType::UpGameCurrency) {
        // The whole nectar the buff adds, not the fraction the data may carry.
        nectarByBonus += insect->getBuffsSettings().front().wholeParameter("UpGameCurrencySize");
    }
    insectStatistics.emplace_back(insect->getName(), typeText(insect->getType()),
                                  insect->getStatisticsAllGameTime(),
                                  insect->getStatisticsEatenTime(), eaten);
}

// Whole seconds, rounded down: 75.9 reads as 75.
unsigned GameSessionStatistics::getTime() const {
    // Casting a float outside the unsigned range is undefined: a corrupt time reads as 0.
    if (!std::isfinite(time) || time <= 0.0f) {
        return 0;
    }
    const double seconds = std::floor(static_cast<double>(time));
    // The comparison is made in double because float cannot hold the largest 32-bit unsigned value
    // exactly and would round it up, letting a value out of range through to the cast.
    constexpr auto kMaxSeconds = static_cast<double>(std::numeric_limits<unsigned>::max());
    return seconds >= kMaxSeconds ? std::numeric_limits<unsigned>::max()
                                  : static_cast<unsigned>(seconds);
}

// Rounds down to tenths: 12.37 becomes 123.7, then 123, then 12.3.
float GameSessionStatistics::getExactTime() const {
    return std::floor(time * 10) / 10;
}

// The session summary and the insect list as JSON.
namespace {

// Member names in Windows-1251 bytes.
const char* const SESSION_NUMBER = "\xcd\xee\xec\xe5\xf0 \xf1\xe5\xf1\xf1\xe8\xe8";
const char* const LEVEL = "\xd3\xf0\xee\xe2\xe5\xed\xfc";
const char* const START_TIME = "\xc2\xf0\xe5\xec\xff \xed\xe0\xf7\xe0\xeb\xe0";
const char* const END_TIME = "\xc2\xf0\xe5\xec\xff \xee\xea\xee\xed\xf7\xe0\xed\xe8\xff";
const char* const DURATION = "\xcf\xf0\xee\xe4\xee\xeb\xe6\xe8\xf2\xe5\xeb\xfc\xed\xee\xf1\xf2\xfc";
const char* const SCORES = "\xcd\xe0\xe1\xf0\xe0\xed\xed\xfb\xe5 \xee\xf7\xea\xe8";
const char* const STARTING_SATIETY =
    "\xcd\xe0\xf7\xe0\xeb\xfc\xed\xe0\xff \xf1\xfb\xf2\xee\xf1\xf2\xfc";
const char* const SATIETY_SPEED =
    "\xd1\xea\xee\xf0\xee\xf1\xf2\xfc \xef\xe0\xe4\xe5\xed\xe8\xff \xf1\xfb\xf2\xee\xf1\xf2\xe8";
const char* const MAX_REACHED_SATIETY =
    "\xcc\xe0\xea\xf1\xe8\xec\xe0\xeb\xfc\xed\xe0\xff "
    "\xe4\xee\xf1\xf2\xe8\xe3\xed\xf3\xf2\xe0\xff \xf1\xfb\xf2\xee\xf1\xf2\xfc";
const char* const LEVEL_UP_SATIETY = "LvlUp \xf1\xfb\xf2\xee\xf1\xf2\xfc";
const char* const THROWS = "\xc1\xf0\xee\xf1\xea\xe8 \xf0\xe0\xf1\xf2\xe5\xed\xe8\xff";
const char* const MISSES = "\xcf\xf0\xee\xec\xe0\xf5\xe8 \xf0\xe0\xf1\xf2\xe5\xed\xe8\xff";
const char* const MULTI_ATE = "\xcc\xf3\xeb\xfc\xf2\xe8-\xf1\xfa\xe5\xe4\xe0\xed\xe8\xff";
const char* const THROW_ZONE =
    "\xc7\xee\xed\xe0 \xef\xee\xe5\xe4\xe0\xed\xe8\xff \xe7\xe0\xed\xff\xf2\xe0 %";
const char* const PLAYER_LEFT = "\xc8\xe3\xf0\xee\xea \xe2\xfb\xf8\xe5\xeb";
const char* const YES = "\xc4\xe0";
const char* const NAME = "\xcd\xe0\xe7\xe2\xe0\xed\xe8\xe5";
const char* const TYPE = "\xd2\xe8\xef";
const char* const EATEN = "\xd1\xfa\xe5\xe4\xe5\xed\xee";
const char* const FLIGHT_TIME = "\xc2\xf0\xe5\xec\xff \xef\xee\xeb\xe5\xf2\xe0";
const char* const FLIGHT_IN_ZONE =
    "\xc2\xf0\xe5\xec\xff \xef\xee\xeb\xe5\xf2\xe0 \xe2 \xe7\xee\xed\xe5 "
    "\xf1\xfa\xe5\xe4\xe0\xed\xe8\xff %";

// Copies the characters into the allocator, so the source may be a temporary, as the formatted
// times and the duration are.
rapidjson::Value text(const std::string& value, rapidjson::Document::AllocatorType& allocator) {
    return rapidjson::Value(value.c_str(), static_cast<rapidjson::SizeType>(value.size()),
                            allocator);
}

// Minutes and seconds with two digits, then the milliseconds: 75.25 s is "01:15.250".
std::string durationText(float seconds) {
    const long whole = static_cast<long>(seconds);
    const long minutes = static_cast<long>(seconds / 60) % 60;
    const long millis = static_cast<long>((seconds - static_cast<float>(whole)) * 1000);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02ld:%02ld.%ld", minutes, whole % 60, millis);
    return buffer;
}

}  // namespace

// The value's memory belongs to the allocator, so it must go into a document that uses the same
// one and must not outlive it.
rapidjson::Value GameSessionStatistics::getSessionsJsonValue(
    rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value session(rapidjson::kObjectType);
    // StringRef keeps only the pointer, so names passed here must outlive the JSON value; the
    // literals above do. AddMember moves the value out and leaves the parameter null.
    auto add = [&session, &allocator](const char* name, rapidjson::Value value) {
        session.AddMember(rapidjson::StringRef(name), value, allocator);
    };
    add(SESSION_NUMBER, rapidjson::Value(0u));
    add(LEVEL, rapidjson::Value(level));
    add(START_TIME, text(startDateTime, allocator));
    // The end time is the moment of this call, not a stored figure, so the summary should be built
    // when the session ends.
    add(END_TIME, text(TimeManager::getLocalDateAndTimeStr(), allocator));
    add(DURATION, text(durationText(time), allocator));
    add(SCORES, rapidjson::Value(scores));
    add(STARTING_SATIETY, rapidjson::Value(startingSatiety));
    add(SATIETY_SPEED, rapidjson::Value(satietySpeed));
    // Cut to two decimals, not rounded: 87.659 is written as 87.65, so the figure does not
    // overstate what was reached.
    add(MAX_REACHED_SATIETY,
        rapidjson::Value(std::trunc(static_cast<double>(maxReachedSatiety) * 100) / 100));
    add(LEVEL_UP_SATIETY, rapidjson::Value(Cache::getLevelData(level).maxSatiety));
    add(THROWS, rapidjson::Value(throws));
    add(MISSES, rapidjson::Value(misses));
    add(MULTI_ATE, rapidjson::Value(multiAte));
    add(THROW_ZONE, rapidjson::Value(throwZonePercent));
    if (const InsectsSettings* insects = Cache::getInsectsSettings()) {
        // Walking the settings rather than the records gives the members the order of the
        // settings. These names are copied, unlike the fixed ones.
        for (const std::string& name : insects->getAllInsectsNames()) {
            const auto record = typeStatistics.find(name);
            if (record != typeStatistics.end()) {
                session.AddMember(text(name, allocator), rapidjson::Value(record->second.eaten),
                                  allocator);
            }
        }
    }
    // The member is present only for a session that was stopped early; otherwise it is left out
    // rather than written with a negative value.
    if (forceStopped) {
        add(PLAYER_LEFT, rapidjson::Value(rapidjson::StringRef(YES)));
    }
    return session;
}

// Entries follow the order of the addInsect calls, one for each call, including insects that were
// not eaten.
rapidjson::Value GameSessionStatistics::getInsectsJsonValue(
    rapidjson::Document::AllocatorType& allocator) const {
    rapidjson::Value list(rapidjson::kArrayType);
    for (const GameSessionInsectStatistic& insect : insectStatistics) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember(rapidjson::StringRef(NAME), text(insect.name, allocator), allocator);
        entry.AddMember(rapidjson::StringRef(TYPE), text(insect.type, allocator), allocator);
        entry.AddMember(rapidjson::StringRef(EATEN), rapidjson::Value(insect.eaten), allocator);
        entry.AddMember(rapidjson::StringRef(FLIGHT_TIME), rapidjson::Value(insect.flightTime),
                        allocator);
        entry.AddMember(rapidjson::StringRef(FLIGHT_IN_ZONE),
                        rapidjson::Value(insect.percentInZone), allocator);
        // PushBack moves the entry into the list and leaves it null, which is why a new object is
        // made on each pass.
        list.PushBack(entry, allocator);
    }
    rapidjson::Value insects(rapidjson::kObjectType);
    insects.AddMember(rapidjson::StringRef(SESSION_NUMBER), rapidjson::Value(0u), allocator);
    insects.AddMember(rapidjson::StringRef(LEVEL), rapidjson::Value(level), allocator);
    insects.AddMember("Insects", list, allocator);
    return insects;
}
