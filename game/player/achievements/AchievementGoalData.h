#pragma once

#include <cstdint>
#include <string>

// One goal of an achievement: the progress value that reaches it and the nectar it pays.
struct AchievementGoalData {
    int16_t index = 0;        // 1 for the first goal of the list
    std::string title;        // in the language chosen at start
    std::string description;  // in the language chosen at start
    double goal = 0.0;
    uint16_t reward = 0;
};
