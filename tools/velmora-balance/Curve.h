#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/velmora-balance/Economy.h"
#include "tools/velmora-balance/SessionRecord.h"

namespace balance {

// One level of one pass, from its sessions.
struct CurvePoint {
    Grades grades = Grades::New;
    LevelFacts facts;
    int sessions = 0;
    double winPercent = 0;
    double meanTimeWins = 0;
    double meanTimeAll = 0;
    double meanStarsWins = 0;
    int losses[5] = {};  // wasp, time-out, hunger, left, stuck
    double meanEaten = 0;
};

// One level of the economy, over the players that reached it.
struct EconomyPoint {
    unsigned level = 0;
    unsigned recommendedGrade = 0;
    int players = 0;
    double medianAttempts = 0;
    int worstAttempts = 0;
    int stuck = 0;
    int left = 0;
    double nectarPerWin = 0;
    double nectarPerStar = 0;
    double gradeUpPrice = 0;  // nectar of one usual grade-up from the best case
    double medianGradeSum = 0;
};

std::vector<CurvePoint> curveOf(const std::vector<SessionRecord>& sessions,
                                const std::vector<LevelFacts>& facts);
std::vector<EconomyPoint> economyOf(const std::vector<EconomyPlayer>& players,
                                    const std::vector<LevelFacts>& facts, double gradeUpPrice);

// The printed tables and the files; the CSV rows carry the table's figures as printed.
std::string curveTable(const std::vector<CurvePoint>& curve, Grades grades);
std::string economyTable(const std::vector<EconomyPoint>& economy, int players);
std::string curveCsv(const std::vector<CurvePoint>& curve);
std::string economyCsv(const std::vector<EconomyPoint>& economy);
// The chart (CurveChart.cpp): both passes, the block lines, the levels without wasps, the 35 %
// floor, the last level's band, and the economy's median grade at the first attempt against R.
std::string curveSvg(const std::vector<CurvePoint>& curve, const std::vector<EconomyPoint>& economy,
                     const std::vector<LevelFacts>& facts);

// The targets of the tuned pack: one line per miss.
std::vector<std::string> curveMisses(const std::vector<CurvePoint>& curve);
std::vector<std::string> economyMisses(const std::vector<EconomyPoint>& economy,
                                       const std::vector<EconomyPlayer>& players);

}  // namespace balance
