#pragma once

#include <cstddef>
#include <cstdint>

// The goals an achievement card lists: at most six consecutive goals (1-based numbers) around the
// current one, the first six while the current goal is among the first two, the last six near the
// end.
struct AchievementGoalWindow {
    static constexpr uint16_t kRows = 6;

    uint16_t first = 1;
    uint16_t last = kRows;

    bool contains(uint16_t goal) const { return goal >= first && goal <= last; }

    static AchievementGoalWindow around(size_t goals, uint16_t currentGoal);
};
