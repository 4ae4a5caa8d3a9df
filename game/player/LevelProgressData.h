#pragma once

#include <rapidjson/document.h>

#include <cstdint>

// The player's record of one level, an element of "LevelsProgress" in the player file.
struct LevelProgressData {
    enum LevelState : int32_t {
        Locked = 0,     // cannot be entered
        Opened = 1,     // reachable, not completed
        Completed = 2,  // won at least once
        Current = 3,    // the newest opened level: the player's frontier
    };

    LevelProgressData() = default;
    explicit LevelProgressData(uint32_t level) : level(level) {}
    LevelProgressData(uint32_t level, LevelState state)
        : level(level), completedNumber(state == Completed ? 1 : 0), state(state) {}

    // Records are the same record when they are of the same level.
    bool operator==(const LevelProgressData& other) const { return level == other.level; }

    // A missing member reads as its default; a state outside 0 to 3 reads as Locked.
    static LevelProgressData fromJson(const rapidjson::Value& value);
    // Whether fromJson reads every member of the record as it stands (an object whose known
    // members have their types and a known state).
    static bool isFullyReadable(const rapidjson::Value& value);
    // The ten members in the file's order.
    rapidjson::Value toJson(rapidjson::Document::AllocatorType& allocator) const;

    uint32_t fbRank = 0;  // rank on the level's friends' leaderboard
    uint32_t level = 0;
    int32_t bestScore = -1;        // -1: none
    int32_t bestTime = -1;         // whole seconds; -1: none
    int32_t scoreOfBestTime = -1;  // -1: none
    int32_t completedNumber = 0;   // 1 when built completed; nothing counts it up
    LevelState state = Locked;
    bool played = false;
    uint32_t eatenFreeBee = 0;
    uint32_t recievedStars = 0;  // 0 to 3
};
