#pragma once

#include <string>
#include <vector>

#include "tools/velmora-balance/SessionRecord.h"

namespace balance {

// What one economy player met on one level.
struct EconomyLevel {
    unsigned level = 0;
    int attempts = 0;
    bool won = false;
    bool stuck = false;        // ten losses in a row
    int left = 0;              // sessions left at the first-case offer
    int nectarEarned = 0;      // over the level's sessions, the results report's included
    unsigned newStars = 0;     // of the win
    long gradeSumAtFirst = 0;  // the usual grades capped by the level, at the first attempt
    int gradeUpsBought = 0;    // usual grade-ups from cases bought before the level's sessions
};

// One economy player: the levels it reached, in order.
struct EconomyPlayer {
    unsigned player = 0;
    std::vector<EconomyLevel> levels;
    std::string problem;  // a stuck session or an unanswered pop-up; empty when none

    std::string toText() const;
    static bool fromText(const std::string& text, EconomyPlayer& player);
};

}  // namespace balance
