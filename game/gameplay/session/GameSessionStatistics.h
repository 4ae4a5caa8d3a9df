#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

class Insect;

// Per insect name: what the session's eaten insects of that name were worth.
struct GameSessionInsectTypeStatistic {
    explicit GameSessionInsectTypeStatistic(std::string name = {}) : name(std::move(name)) {}
    std::string name;
    int calories = 0;
    int scores = 0;
    int eaten = 0;
};

// One insect that took part in the session.
struct GameSessionInsectStatistic {
    GameSessionInsectStatistic(std::string name, std::string type, float flightTime,
                               float timeInZone, bool eaten);
    std::string name;
    std::string type;  // "Usual", "Agressive", "FreeBonus" or "PaidBonus"
    float flightTime = 0;
    float percentInZone = 0;  // 0 for an insect that never flew
    bool eaten = false;
};

// The figures of one session. The gameplay layer fills the totals when it saves the session;
// the spawner records each insect as it leaves.
class GameSessionStatistics {
public:
    GameSessionStatistics();

    void setLevel(unsigned value) { level = value; }
    void setTime(float seconds) { time = seconds; }
    void setScores(long value) { scores = static_cast<int32_t>(value); }
    void setForceStopped(bool stopped) { forceStopped = stopped; }
    void addInsect(const Insect* insect, bool eaten);

    unsigned getLevel() const { return level; }
    int32_t getScores() const { return scores; }
    uint32_t getCalories() const { return calories; }
    // Whole seconds.
    unsigned getTime() const;
    // Tenths of a second, rounded down.
    float getExactTime() const;
    float getRecievedNectarByBonus() const { return nectarByBonus; }
    int getNumberInsectsEaten() const { return allEaten; }
    int getNumberUsualInsectsEaten() const { return usualEaten; }
    int getNumberBonusInsectsEaten() const { return bonusEaten; }
    int getNumberWaspsEaten() const { return waspsEaten; }
    std::map<std::string, GameSessionInsectTypeStatistic> getEatenInsects() const {
        return typeStatistics;
    }
    const std::vector<GameSessionInsectStatistic>& getInsectStatistics() const {
        return insectStatistics;
    }
    // The session summary and the insect list as JSON objects; their member names are Russian
    // words in Windows-1251 bytes.
    rapidjson::Value getSessionsJsonValue(rapidjson::Document::AllocatorType& allocator) const;
    rapidjson::Value getInsectsJsonValue(rapidjson::Document::AllocatorType& allocator) const;

    std::string startDateTime;
    float time = 0;
    bool timeOver = false;
    bool died = false;
    bool levelUpped = false;
    int32_t scores = 0;
    uint32_t calories = 0;
    int usualEaten = 0;
    int bonusEaten = 0;
    int waspsEaten = 0;
    int allEaten = 0;
    bool forceStopped = false;
    unsigned level = 0;
    float maxReachedSatiety = 0;
    float startingSatiety = 0;
    float nectarByBonus = 0;
    float satietySpeed = 0;
    bool sprint = false;
    unsigned throws = 0;
    unsigned misses = 0;
    unsigned multiAte = 0;
    unsigned throwZonePercent = 0;
    std::map<std::string, GameSessionInsectTypeStatistic> typeStatistics;
    std::vector<GameSessionInsectStatistic> insectStatistics;
};
