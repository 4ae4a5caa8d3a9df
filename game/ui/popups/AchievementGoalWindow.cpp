/*
 * Picks the run of goal numbers to list on a card from the goal count and the current goal.
 */
#include "game/ui/popups/AchievementGoalWindow.h"

AchievementGoalWindow AchievementGoalWindow::around(size_t goals, uint16_t currentGoal) {
    const long total = static_cast<long>(goals);
    const long reached = static_cast<long>(currentGoal) - 1;
    // Up to six goals always give 1 to 6, so the last number can exceed the count. The signed type
    // keeps a current goal of 0 from wrapping.
    if (total <= kRows || reached < 2) {
        return {};
    }
    // Of 10 goals, current goal 5 has 4 reached and 10 - 4 = 6, giving 3 to 8; current goal 8
    // leaves 3, giving the last six, 5 to 10.
    if (total - reached > 4) {
        return {static_cast<uint16_t>(currentGoal - 2), static_cast<uint16_t>(currentGoal + 3)};
    }
    return {static_cast<uint16_t>(total - kRows + 1), static_cast<uint16_t>(total)};
}
